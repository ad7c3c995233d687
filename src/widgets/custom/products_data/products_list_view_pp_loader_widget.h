#pragma once

#include <QWidget>

class VDShownLoop;

// The placeholder the price pages show while their rows are computed: 20 rows of 7 shimmering
// cells (60 and 270 wide, then flexible columns weighted 4, 1, 1, 1, 1).
class ProductsListViewPPLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int rows = 20;
    static constexpr int cellHeight = 46;

    explicit ProductsListViewPPLoaderWidget(QWidget *parent = nullptr);
    // The x positions and widths of the seven columns for a given width.
    [[nodiscard]] static QList<QPair<int, int>> columnSpans(int width);
    [[nodiscard]] QSize sizeHint() const override;

    // Whether the pulse runs: only while the placeholder is shown.
    [[nodiscard]] bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VDShownLoop *m_pulse;
};

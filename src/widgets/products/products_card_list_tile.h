#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// A category or series card of the catalog home and card pages as a list row: the image in a
// 140 box, the title and the subtitle beside it.
class ProductsCardListTile final : public QWidget {
    Q_OBJECT
public:
    ProductsCardListTile(QWidget *image, const QString &title, const std::optional<QString> &subtitle,
                         std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const QString &title, const std::optional<QString> &subtitle, int width);
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QLabel *m_subtitle = nullptr;
    bool m_hovered = false;
};

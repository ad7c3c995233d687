#pragma once

#include <QColor>
#include <QWidget>

class VDShownLoop;

// An animated loading placeholder: a rounded block of the loader colour with a lighter band
// sweeping across it.
class VDShimmerBox final : public QWidget {
    Q_OBJECT
public:
    explicit VDShimmerBox(qreal radius, QWidget *parent = nullptr);

    [[nodiscard]] qreal radius() const { return m_radius; }

    // Whether the sweep runs: only while the placeholder is shown.
    [[nodiscard]] bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    VDShownLoop *m_sweep;
};

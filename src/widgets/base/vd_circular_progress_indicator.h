#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An endless circular progress indicator: an arc that turns and grows and shrinks.
class VDCircularProgressIndicator final : public QWidget {
    Q_OBJECT
public:
    VDCircularProgressIndicator(int diameter, qreal strokeWidth, QColor color, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {m_diameter, m_diameter}; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] qreal strokeWidth() const { return m_strokeWidth; }
    // Whether the arc is turning: only while the indicator is shown.
    [[nodiscard]] bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    qreal m_strokeWidth;
    QColor m_color;
    QVariantAnimation *m_animation;
    qreal m_phase = 0;
};

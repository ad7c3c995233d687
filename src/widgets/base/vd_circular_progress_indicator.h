#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class VDShownLoop;

// A circular progress indicator: an arc that turns and grows and shrinks while the amount is
// unknown, or a ring filled clockwise from the top to a known fraction.
class VDCircularProgressIndicator final : public QWidget {
    Q_OBJECT
public:
    VDCircularProgressIndicator(int diameter, qreal strokeWidth, QColor color, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {m_diameter, m_diameter}; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] qreal strokeWidth() const { return m_strokeWidth; }
    // Whether the arc is turning: only while the indicator is shown.
    [[nodiscard]] bool isAnimating() const;
    // The fraction done (clamped to 0..1), or none to turn endlessly.
    void setProgress(std::optional<qreal> fraction);
    [[nodiscard]] std::optional<qreal> progress() const { return m_progress; }
    // A dot of that colour in the middle of the ring; an invalid colour draws none.
    void setCenterDot(QColor color, qreal diameter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_diameter;
    qreal m_strokeWidth;
    QColor m_color;
    VDShownLoop *m_loop;
    std::optional<qreal> m_progress;
    QColor m_dotColor;
    qreal m_dotDiameter = 0;
};

#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class GlowRingPainter;

struct WidgetGlowParams {
    int glowCount = 2;
    QColor glowColor;
    qreal glowBorderRadius = 0;
    int durationMs = 1000;
    std::optional<int> startDelayMs;
    bool animate = true;
    QEasingCurve curve = standardCurve();
    qreal glowRadiusFactor = 0.4;

    // The cubic curve (0.4, 0.0, 0.2, 1.0) most glows grow along.
    [[nodiscard]] static QEasingCurve standardCurve();
};

// Pulsing rings of colour that grow out of its child's edges and fade away, to draw the eye to
// a control. The rings follow the child's rectangle with the given corner radius and are drawn
// behind it, past its edges, in a layer of their own.
class WidgetGlow final : public QWidget {
    Q_OBJECT
public:
    WidgetGlow(QWidget *child, WidgetGlowParams params, QWidget *parent = nullptr);
    ~WidgetGlow() override;

    void setAnimate(bool animate);
    void setDuration(int durationMs);
    void setGlowColor(const QColor &color);
    [[nodiscard]] const WidgetGlowParams &params() const { return m_params; }
    // The animation's value, 0 to 1; it rests at 0.
    [[nodiscard]] qreal value() const { return m_value; }
    [[nodiscard]] bool isRunning() const;
    // The rings' rectangles (innermost first) and their fill at the current value, in the
    // child's coordinates.
    [[nodiscard]] QList<QRectF> ringRects() const;
    [[nodiscard]] QColor ringColor() const;

    [[nodiscard]] static QList<QRectF> ringRects(const QSizeF &child, int count, qreal factor, qreal t);
    [[nodiscard]] static QColor ringColor(const QColor &glowColor, qreal value);

protected:
    bool event(QEvent *event) override;

private:
    void start();
    void stop();
    void syncHalo();
    void setValue(qreal value);

    QPointer<QWidget> m_child;
    WidgetGlowParams m_params;
    QVariantAnimation *m_controller;
    QPointer<GlowRingPainter> m_halo;
    qreal m_value = 0;
    bool m_stopping = false;
};

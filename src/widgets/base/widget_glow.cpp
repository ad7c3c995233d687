/*
 * Wraps a child widget and draws rings that grow out of it and fade. An animation runs a value
 * from 0 to 1; each tick stores it and calls syncHalo, which turns it into ring rectangles and a
 * colour for a separate layer. That layer is a sibling in the same parent, because a widget can't
 * paint outside its own bounds. The wrapper's event handler therefore has to keep it in step with
 * moves, resizes, visibility and a new parent.
 */
#include "widget_glow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

// The rings' layer: a sibling just under the glowing widget, larger than it by the widest ring,
// repainted only on the animation's ticks and real changes of its settings. It reuses one path.
class GlowRingPainter final : public QWidget {
public:
    explicit GlowRingPainter(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void setRings(const QList<QRectF> &rings, const QColor &color, qreal radius, const QPointF &origin)
    {
        if (rings == m_rings && color == m_color && radius == m_radius && origin == m_origin)
            return;
        m_rings = rings;
        m_color = color;
        m_radius = radius;
        m_origin = origin;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_rings.isEmpty() || m_color.alpha() == 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        m_path.clear();
        // With the default odd-even rule, the overlap of two nested rings would become a hole.
        m_path.setFillRule(Qt::WindingFill);
        // Rings 1 to i are filled at every step, so the inner ones look denser.
        for (const QRectF &ring : std::as_const(m_rings)) {
            // The path keeps growing, so with three rings the area of ring 1 is painted three
            // times, the band out to ring 2 twice and the outermost band once.
            m_path.addRoundedRect(ring.translated(m_origin), m_radius, m_radius);
            painter.drawPath(m_path);
        }
    }

private:
    QList<QRectF> m_rings;
    QColor m_color;
    qreal m_radius = 0;
    QPointF m_origin;
    QPainterPath m_path;
};

QEasingCurve WidgetGlowParams::standardCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

WidgetGlow::WidgetGlow(QWidget *child, WidgetGlowParams params, QWidget *parent)
    : QWidget(parent), m_child(child), m_params(std::move(params)), m_controller(new QVariantAnimation(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setDuration(m_params.durationMs);
    m_controller->setLoopCount(-1);
    connect(m_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setValue(v.toReal()); });
    syncHalo();
    if (m_params.animate)
        start();
}

WidgetGlow::~WidgetGlow()
{
    // The layer is a child of the host, not of this widget, so it would otherwise outlive the
    // glow.
    delete m_halo;
}

bool WidgetGlow::isRunning() const
{
    return m_controller->state() == QAbstractAnimation::Running;
}

void WidgetGlow::setValue(qreal value)
{
    m_value = value;
    syncHalo();
}

void WidgetGlow::start()
{
    m_stopping = false;
    auto run = [this] {
        // Checked when the run begins, since the glow may have been switched off during the start
        // delay.
        if (!m_params.animate)
            return;
        // stop() leaves the controller set for a single shrinking run, so range, duration and loop
        // count are all set again here.
        m_controller->stop();
        m_controller->setStartValue(0.0);
        m_controller->setEndValue(1.0);
        m_controller->setDuration(m_params.durationMs);
        m_controller->setLoopCount(-1);
        m_controller->start();
    };
    if (m_params.startDelayMs)
        QTimer::singleShot(*m_params.startDelayMs, this, run); // never fires once we are gone
    else
        run();
}

void WidgetGlow::stop()
{
    // The rings shrink back to the child, then the animation stops.
    m_stopping = true;
    const qreal from = m_value;
    m_controller->stop();
    if (from <= 0) {
        setValue(0);
        return;
    }
    m_controller->setLoopCount(1);
    m_controller->setStartValue(from);
    m_controller->setEndValue(0.0);
    // The way back takes a share of the cycle equal to the value reached: with 2000 ms and a value
    // of 0.25 it lasts 500 ms. At least 1 ms keeps a tiny value from giving a zero duration.
    m_controller->setDuration(std::max(1, static_cast<int>(std::lround(m_params.durationMs * from))));
    m_controller->start();
}

void WidgetGlow::setAnimate(bool animate)
{
    if (animate == m_params.animate)
        return;
    m_params.animate = animate;
    if (animate)
        start();
    else
        stop();
}

void WidgetGlow::setDuration(int durationMs)
{
    m_params.durationMs = durationMs;
    // A shrinking run keeps its own shortened duration; the stored one is applied by the next
    // start().
    if (!m_stopping)
        m_controller->setDuration(durationMs);
}

void WidgetGlow::setGlowColor(const QColor &color)
{
    m_params.glowColor = color;
    syncHalo();
}

// Rectangles are relative to the child's top-left corner and grow equally on all sides, by a step
// taken from its shorter side. For a 100 by 40 child, factor 0.5, ring 2 and t = 1, d is 40,
// giving (-20, -20) with size 140 by 80. At t = 0 every ring equals the child.
QList<QRectF> WidgetGlow::ringRects(const QSizeF &child, int count, qreal factor, qreal t)
{
    QList<QRectF> rings;
    const qreal s = std::min(child.width(), child.height());
    for (int i = 1; i <= count; ++i) {
        const qreal d = s * factor * i * t;
        rings.append(QRectF(-d / 2.0, -d / 2.0, child.width() + d, child.height() + d));
    }
    return rings;
}

QColor WidgetGlow::ringColor(const QColor &glowColor, qreal value)
{
    // The opacity scales the colour's own alpha: a transparent colour (an idle glow's) stays
    // transparent instead of turning into translucent black.
    const qreal opacity = 0.3 * (1.0 - value);
    QColor c = glowColor;
    // The factors make 0.45 of the colour's alpha at the start of a cycle and 0 at its end: an
    // opaque colour goes from 115 through 57 halfway to 0.
    c.setAlpha(static_cast<int>(std::lround(1.5 * opacity * glowColor.alpha())));
    return c;
}

QList<QRectF> WidgetGlow::ringRects() const
{
    // The curve shapes only the growth; the fade in ringColor() uses the raw value.
    return ringRects(QSizeF(size()), m_params.glowCount, m_params.glowRadiusFactor,
                     m_params.curve.valueForProgress(m_value));
}

QColor WidgetGlow::ringColor() const
{
    return ringColor(m_params.glowColor, m_value);
}

void WidgetGlow::syncHalo()
{
    QWidget *host = parentWidget();
    if (!host) {
        delete m_halo;
        return;
    }
    if (m_halo && m_halo->parentWidget() != host) {
        // stackUnder() needs both widgets under one parent, so a layer left in the former host is
        // replaced. m_halo has to read as null after this delete, as the next test decides whether
        // to create a new one.
        delete m_halo;
    }
    if (!m_halo)
        m_halo = new GlowRingPainter(host);
    // Room for the widest ring at the end of a cycle.
    const qreal reach = std::min(width(), height()) * m_params.glowRadiusFactor * m_params.glowCount / 2.0 + 2;
    const int pad = static_cast<int>(std::ceil(reach));
    m_halo->setGeometry(geometry().adjusted(-pad, -pad, pad, pad));
    m_halo->setVisible(isVisible());
    m_halo->stackUnder(this);
    // The layer starts pad pixels above and to the left of this widget, so (pad, pad) is the
    // widget's corner in the layer's coordinates.
    m_halo->setRings(ringRects(), ringColor(), m_params.glowBorderRadius, QPointF(pad, pad));
}

bool WidgetGlow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: syncHalo(); break;
    default: break;
    }
    return QWidget::event(event);
}

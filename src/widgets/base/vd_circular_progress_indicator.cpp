#include "vd_circular_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

VDCircularProgressIndicator::VDCircularProgressIndicator(int diameter, qreal strokeWidth, QColor color, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_strokeWidth(strokeWidth), m_color(color),
      m_animation(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(1400);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toDouble();
        update();
    });
}

// The arc turns only while it is on screen: a hidden indicator (its page left, the load over)
// costs no frames.
bool VDCircularProgressIndicator::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void VDCircularProgressIndicator::setProgress(std::optional<qreal> fraction)
{
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    if (fraction == m_progress)
        return;
    m_progress = fraction;
    if (m_progress)
        m_animation->stop();
    else if (isVisible())
        m_animation->start();
    update();
}

void VDCircularProgressIndicator::setCenterDot(QColor color, qreal diameter)
{
    m_dotColor = color;
    m_dotDiameter = diameter;
    update();
}

void VDCircularProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_progress)
        m_animation->start();
}

void VDCircularProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_animation->stop();
}

void VDCircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_strokeWidth, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    const qreal inset = m_strokeWidth / 2.0;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_dotColor.isValid() && m_dotDiameter > 0) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dotColor);
        painter.drawEllipse(QRectF(rect()).center(), m_dotDiameter / 2, m_dotDiameter / 2);
        painter.restore();
    }
    if (m_progress) {
        // Clockwise from the top.
        painter.drawArc(arc, 90 * 16, -qRound(*m_progress * 360.0 * 16.0));
        return;
    }
    // The arc's start turns a full circle per cycle; its length breathes between 30 and 270 degrees.
    const qreal start = -m_phase * 360.0 * 16.0;
    const qreal span = (30.0 + 240.0 * (0.5 - 0.5 * std::cos(m_phase * 2.0 * M_PI))) * 16.0;
    painter.drawArc(arc, qRound(start + 90 * 16), qRound(span));
}

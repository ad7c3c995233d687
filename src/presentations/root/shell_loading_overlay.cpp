/*
 * Draws a translucent cover with a turning arc while it is visible. Showing starts a timer that
 * advances the angle and repaints, and hiding stops it, so a hidden overlay costs no ticks.
 */
#include "shell_loading_overlay.h"

#include "presentations/root/shell_styles.h"

#include <QPainter>

using namespace ShellStyles;

ShellLoadingOverlay::ShellLoadingOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingOverlay"));
    // Mouse events the overlay does not accept stop here and do not go on to its parent.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus); // keys go nowhere else while it shows
    hide();
}

void ShellLoadingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), withOpacity(backgroundColor(), 0.85));
    const int d = 48;
    const QRectF ring(width() / 2.0 - d / 2.0, height() / 2.0 - d / 2.0, d, d);
    painter.setPen(QPen(withOpacity(accentColor(), 0.2), 5));
    painter.drawEllipse(ring);
    painter.setPen(QPen(accentColor(), 5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree, counter-clockwise, so the negated angle turns the arc
    // clockwise; 90 * 16 is a quarter circle.
    painter.drawArc(ring, -m_angle * 16, 90 * 16);
}

void ShellLoadingOverlay::timerEvent(QTimerEvent *)
{
    // At 12 degrees every 30 ms, a turn takes 30 ticks, about 900 ms; 348 wraps to 0.
    m_angle = (m_angle + 12) % 360;
    update();
}

void ShellLoadingOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_timer)
        m_timer = startTimer(30);
    setFocus();
}

void ShellLoadingOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_timer)
        killTimer(m_timer);
    // Zero marks the timer as stopped, which lets the next show start a new one.
    m_timer = 0;
}

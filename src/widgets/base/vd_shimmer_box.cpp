/*
 * Paints a rounded block with a gradient centred by the phase of a VDShownLoop, which also
 * repaints the box at each step, so painting only reads the current phase.
 */
#include "vd_shimmer_box.h"

#include "constants/app_styles.h"
#include "widgets/base/vd_shown_loop.h"

#include <QLinearGradient>
#include <QPainter>

VDShimmerBox::VDShimmerBox(qreal radius, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_sweep(new VDShownLoop(this, 1500))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool VDShimmerBox::isAnimating() const
{
    return m_sweep->isRunning();
}

void VDShimmerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = styles().colors().loaderBaseColor;
    const QColor highlight = styles().colors().loaderHighlightColor;
    // The band runs from beyond the left edge to beyond the right one.
    const qreal w = width();
    // A box 100 wide has its band at -80 to -20 at phase 0 and at 120 to 180 at phase 1, so the
    // jump back to the start is not seen.
    const qreal centre = -w * 0.5 + m_sweep->phase() * w * 2.0;
    QLinearGradient gradient(centre - w * 0.3, 0, centre + w * 0.3, 0);
    gradient.setColorAt(0, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(1, base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // A radius above half the shorter side would distort the corners.
    const qreal r = std::min(m_radius, std::min(width(), height()) / 2.0);
    painter.drawRoundedRect(QRectF(rect()), r, r);
}

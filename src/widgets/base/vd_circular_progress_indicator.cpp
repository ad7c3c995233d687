/*
 * Paints an arc in one of two modes, chosen by whether m_progress holds a value. Without one, the
 * angles come from the phase of a repeating loop; with one, the arc is fixed by the fraction and
 * the loop is told it is not wanted. An optional dot is painted first in both modes.
 */
#include "vd_circular_progress_indicator.h"

#include "widgets/base/vd_shown_loop.h"
#include "widgets/base/shared/vd_value.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

VDCircularProgressIndicator::VDCircularProgressIndicator(int diameter, qreal strokeWidth, QColor color, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_strokeWidth(strokeWidth), m_color(color),
      m_loop(new VDShownLoop(this, 1400))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool VDCircularProgressIndicator::isAnimating() const
{
    return m_loop->isRunning();
}

void VDCircularProgressIndicator::setProgress(std::optional<qreal> fraction)
{
    // Clamping comes before the comparison, so going from 1.0 to 1.2 counts as no change and
    // causes no repaint.
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    if (!VDValue::replaced(m_progress, fraction))
        return;
    m_loop->setWanted(!m_progress);
    update();
}

void VDCircularProgressIndicator::setCenterDot(QColor color, qreal diameter)
{
    m_dotColor = color;
    m_dotDiameter = diameter;
    update();
}

void VDCircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_strokeWidth, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    // The pen is centred on its path, so a stroke of 4 needs the arc moved in by 2 to stay inside
    // the widget.
    const qreal inset = m_strokeWidth / 2.0;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_dotColor.isValid() && m_dotDiameter > 0) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dotColor);
        painter.drawEllipse(QRectF(rect()).center(), m_dotDiameter / 2, m_dotDiameter / 2);
        painter.restore();
    }
    // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise: 0.25
    // gives -1440, a quarter turn.
    if (m_progress) {
        // Clockwise from the top.
        painter.drawArc(arc, 90 * 16, -qRound(*m_progress * 360.0 * 16.0));
        return;
    }
    // The arc's start turns a full circle per cycle; its length breathes between 30 and 270 degrees.
    const qreal phase = m_loop->phase();
    const qreal start = -phase * 360.0 * 16.0;
    // Phase 0 gives 30 degrees, 0.25 gives 150 and 0.5 gives 270; phase 1 is back at 30, so cycles
    // join without a jump.
    const qreal span = (30.0 + 240.0 * (0.5 - 0.5 * std::cos(phase * 2.0 * M_PI))) * 16.0;
    painter.drawArc(arc, qRound(start + 90 * 16), qRound(span));
}

/*
 * Paints a switch in fixed natural coordinates and scales the painter to the widget's box. A click
 * does not change the state: it passes the opposite value to the callback, and the picture changes
 * when the owner calls setValue. The base button's checked state plays no part.
 */
#include "vd_switch_base.h"

#include "constants/app_styles.h"
#include "widgets/base/shared/vd_value.h"

#include <QPainter>

#include <cmath>

namespace {
// The track inside the natural box, and the thumb's radius by state.
constexpr qreal trackWidth = 52;
constexpr qreal trackHeight = 32;
constexpr qreal onThumbRadius = 12;
constexpr qreal offThumbRadius = 8;
} // namespace

// Reads the colours at each call, so a switch made later gets the colours current at that time.
VDSwitchStyle VDSwitchStyle::defaults()
{
    VDSwitchStyle s;
    s.onThumb = styles().colors().darkBlueColor;
    s.offThumb = AppColors::withOpacity(styles().colors().textColor, 0.6);
    s.onTrack = AppColors::withOpacity(styles().colors().accentColor, 0.6);
    s.offTrack = AppColors::withOpacity(styles().colors().textColor, 0.05);
    s.onOutline = styles().colors().darkBlueColor;
    s.offOutline = AppColors::withOpacity(styles().colors().textColor, 0.5);
    return s;
}

VDSwitchBase::VDSwitchBase(bool value, std::optional<qreal> width, std::function<void(bool)> onChanged, QWidget *parent,
                           VDSwitchStyle style)
    : QAbstractButton(parent), m_value(value), m_width(width), m_onChanged(std::move(onChanged)),
      m_style(std::move(style))
{
    setEnabled(static_cast<bool>(m_onChanged));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Taken once, which is enough because the width is set only in the constructor.
    setFixedSize(sizeHint());
    // If the owner refuses the new value and does not call setValue, the switch stays as it was
    // and the next click offers the same value again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onChanged)
            m_onChanged(!m_value);
    });
}

void VDSwitchBase::setValue(bool value)
{
    if (!VDValue::replaced(m_value, value))
        return;
    update();
}

// A width of 30 gives 0.5, and so a box of 30 × 20.
qreal VDSwitchBase::scale() const
{
    return m_width ? *m_width / naturalWidth : 1.0;
}

QSize VDSwitchBase::sizeHint() const
{
    return {static_cast<int>(std::lround(naturalWidth * scale())),
            static_cast<int>(std::lround(naturalHeight * scale()))};
}

void VDSwitchBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.38);
    // Uses the real size, not scale(), so a box of other proportions still shows an undistorted
    // switch in its middle: in 120 × 40 the factor is 1 and the drawing moves 30 to the right.
    const qreal k = std::min(width() / naturalWidth, height() / naturalHeight);
    painter.translate((width() - naturalWidth * k) / 2.0, (height() - naturalHeight * k) / 2.0);
    painter.scale(k, k);
    const QRectF track((naturalWidth - trackWidth) / 2.0, (naturalHeight - trackHeight) / 2.0, trackWidth, trackHeight);
    const qreal outline = m_value ? m_style.onOutlineWidth : m_style.offOutlineWidth;
    painter.setPen(QPen(m_value ? m_style.onOutline : m_style.offOutline, outline));
    painter.setBrush(m_value ? m_style.onTrack : m_style.offTrack);
    // A pen is centred on its path, so the path is drawn in by half the outline to keep the stroke
    // inside the track: a 1.6 outline leaves 50.4 × 30.4 of the 52 × 32.
    const QRectF inner = track.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
    painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    // The thumb sits at the end for on, at the start for off; mirrored right to left.
    const bool atRight = m_value != (layoutDirection() == Qt::RightToLeft);
    const qreal radius = m_value ? onThumbRadius : offThumbRadius;
    // The track spans 4 to 56 across the natural box, so the thumb's centre is at 20 on the left
    // and at 40 on the right. Both radii share these centres.
    const qreal cx = atRight ? track.right() - trackHeight / 2 : track.left() + trackHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_value ? m_style.onThumb : m_style.offThumb);
    painter.drawEllipse(QPointF(cx, track.center().y()), radius, radius);
}

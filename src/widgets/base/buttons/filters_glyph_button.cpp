/*
 * Paints a round filter glyph button with one look for idle and one for active. resolveLook()
 * picks the colours, the base class paints its fills from them, and paintContent() then adds the
 * glyph.
 */
#include "filters_glyph_button.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QPainter>

FiltersGlyphButton::FiltersGlyphButton(qreal iconSize, QWidget *parent) : VDButtonBase(parent), m_iconSize(iconSize)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(34, 34);
}

void FiltersGlyphButton::setActive(bool active)
{
    m_active = active;
    update();
}

VDButtonLook FiltersGlyphButton::resolveLook(const VDButtonState &state) const
{
    // Fields left unset stay invalid colours, which the base does not paint, so the idle look has
    // neither background nor border.
    VDButtonLook look;
    const QColor red = styles().colors().errorColor;
    if (m_active) {
        look.background = AppColors::withOpacity(red, 0.15);
        look.border = AppColors::withOpacity(red, 0.75);
        look.borderWidth = 0.75;
        look.icon = AppColors::withOpacity(red, 0.85);
    } else {
        look.icon = styles().colors().mutedTextColor;
    }
    if (state.hovered || state.pressed)
        look.tint = AppColors::withOpacity(look.icon, 0.08);
    return look;
}

void FiltersGlyphButton::paintContent(QPainter &p, const QRect &r, const VDButtonLook &look)
{
    // The base has painted by now, so the page colour covers its fill and the pill is drawn again
    // on top.
    if (m_active) {
        p.setRenderHint(QPainter::Antialiasing);
        VDKitPainters::fillEllipse(p, QRectF(r), styles().colors().backgroundColor);
        p.setBrush(look.background);
        p.setPen(QPen(look.border, look.borderWidth));
        // The 0.5 inset exceeds half the 0.75 pen, so the stroke stays inside the widget.
        p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setFont(VDKitPalette::iconFont(m_iconSize));
    p.setPen(look.icon);
    p.drawText(r, Qt::AlignCenter, styles().icons().filter.glyph());
}

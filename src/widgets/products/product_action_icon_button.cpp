/*
 * Paints one glyph of the icon font and reports clicks to the callback given at construction. The
 * setters store the glyph, colour, active flag or rotation and request a repaint; resolveLook()
 * then turns the flags into colours and paintContent() draws with them.
 */
#include "product_action_icon_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_value.h"

#include <QPainter>

ProductActionIconButton::ProductActionIconButton(const QString &glyph, const QColor &color, const QString &tooltip,
                                                 std::function<void()> onPressed, int iconSize, QWidget *parent)
    : VDButtonBase(parent), m_glyph(glyph), m_color(color), m_iconSize(iconSize)
{
    setToolTip(PlainLabel::toolTip(tooltip));
    setFocusPolicy(Qt::NoFocus);
    // An empty callback is not connected, since calling an empty std::function would throw.
    if (onPressed)
        connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

void ProductActionIconButton::setGlyph(const QString &glyph, const QColor &color)
{
    m_glyph = glyph;
    m_color = color;
    update();
}

void ProductActionIconButton::setHeart(bool filled, const QColor &outline)
{
    const AppIcons &icons = styles().icons();
    setGlyph(filled ? icons.heartFilled.glyph() : icons.heart.glyph(), filled ? styles().colors().errorColor : outline);
}

void ProductActionIconButton::setActive(bool active)
{
    // The repaint is skipped when the flag did not change.
    if (!VDValue::replaced(m_active, active))
        return;
    update();
}

void ProductActionIconButton::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

QSize ProductActionIconButton::sizeHint() const
{
    // Leaves 7 pixels on each side of the glyph: the default icon size of 22 gives a 36 by 36
    // button.
    const int side = m_iconSize + 14;
    return {side, side};
}

VDButtonLook ProductActionIconButton::resolveLook(const VDButtonState &state) const
{
    const AppColors &colors = styles().colors();
    VDButtonLook look;
    // The active background is separate from the tint, so an active button still reacts to the
    // pointer. Pressed is tested first and wins over hovered.
    look.background = m_active ? AppColors::withOpacity(colors.accentColor, 0.175) : QColor(Qt::transparent);
    if (state.pressed)
        look.tint = AppColors::withOpacity(colors.mutedTextColor, 0.2);
    else if (state.hovered)
        look.tint = AppColors::withOpacity(colors.mutedTextColor, 0.12);
    look.foreground = m_color;
    look.icon = m_color;
    return look;
}

void ProductActionIconButton::paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look)
{
    painter.save();
    painter.setFont(AppFonts::iconFont(m_iconSize));
    painter.setPen(look.icon);
    if (m_rotation != 0) {
        // Moving the origin to the centre and back makes the glyph turn in place while `rect`
        // keeps its coordinates; restore() undoes the transform for later painting.
        painter.translate(rect.center());
        painter.rotate(m_rotation);
        painter.translate(-rect.center());
    }
    painter.drawText(rect, Qt::AlignCenter, m_glyph);
    painter.restore();
}

/*
 * Draws a flat button with no fill or tint, whose text colour is fixed or computed from the state,
 * with an underline on hover. The setters store a value and repaint, and resolveLook reads the
 * values at paint time. The cursor for the disabled state is set here, separately from the enabled
 * one.
 */
#include "widgets/base/buttons/vd_tertiary_text_button.h"

#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"

#include <QEvent>

VDTertiaryTextButton::VDTertiaryTextButton(const QString &text, QWidget *parent)
    : VDTextButton(text, parent), m_color(styles().colors().mutedTextColor)
{
    setCorners(VDButtonCorners::None, 0);
    setEnabledCursor(Qt::ArrowCursor);
    // The base constructor has already disabled the button, but virtual calls made there do not
    // reach this class's changeEvent, so the first cursor is set by hand.
    updateDisabledCursor();
}

void VDTertiaryTextButton::setColor(const QColor &color)
{
    m_color = color.isValid() ? color : styles().colors().mutedTextColor;
    update();
}

// An empty function brings back the colour from setColor.
void VDTertiaryTextButton::setColorProperty(std::function<QColor(const VDButtonState &)> colorProperty)
{
    m_colorProperty = std::move(colorProperty);
    update();
}

void VDTertiaryTextButton::setUnderlineOnHover(bool underline)
{
    m_underlineOnHover = underline;
    update();
}

void VDTertiaryTextButton::setDisabledCursor(Qt::CursorShape shape)
{
    m_disabledCursor = shape;
    updateDisabledCursor();
}

void VDTertiaryTextButton::changeEvent(QEvent *event)
{
    // The base handler runs first so that the disabled cursor set afterwards stands.
    VDTextButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateDisabledCursor();
}

void VDTertiaryTextButton::updateDisabledCursor()
{
    if (!isEnabled())
        setCursor(m_disabledCursor);
}

VDButtonLook VDTertiaryTextButton::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    look.background = QColor(Qt::transparent);
    look.tint = QColor(Qt::transparent);
    look.foreground = m_colorProperty ? m_colorProperty(state) : m_color;
    // The function is called twice for one look, so it should give the same answer for the same
    // state. Without it the transparent icon colour makes paintContent use the text colour for a
    // glyph.
    look.icon = m_colorProperty ? m_colorProperty(state) : QColor(Qt::transparent);
    look.underline = m_underlineOnHover && state.hovered;
    // Follows setColor even when a colour function decides the text.
    look.underlineColor = m_color;
    look.underlineWidth = 1.5;
    return look;
}

qreal VDTertiaryTextButton::letterSpacing() const
{
    return fontWeight() ? 0.1 : 0.25;
}

/*
 * Gives the filled and outlined buttons their colours, corners, density and letter spacing, while
 * measuring and drawing stay in VDTextButton. A style holds plain colours that resolveLook turns
 * into a look for the current state, adding a hover, focus or press tint from vdStandardTint.
 * Corners depend on the type and the trailing component, so they are set again whenever either
 * changes. The density and padding overrides feed the base class's size hint.
 */
#include "widgets/base/buttons/vd_buttons.h"

#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"

// The order of the tests is the priority: a focused button under the pointer keeps 0.1 and does
// not drop to the 0.08 of hover. The invalid colour returned for a disabled or idle button stands
// for no tint.
QColor vdStandardTint(const QColor &base, const VDButtonState &state)
{
    if (!state.enabled)
        return {};
    if (state.pressed)
        return AppColors::withOpacity(base, 0.1);
    if (state.focused)
        return AppColors::withOpacity(base, 0.1);
    if (state.hovered)
        return AppColors::withOpacity(base, 0.08);
    return {};
}

// Filled by position in the struct's field order: foreground, background, disabledForeground,
// disabledBackground. Reordering the fields would swap colours without an error. The colours are
// copied at the time of the call.
VDPrimaryTextButtonStyle VDPrimaryTextButtonStyle::defaults()
{
    return {styles().colors().backgroundColor, styles().colors().accentColor, styles().colors().backgroundColor,
            AppColors::withOpacity(styles().colors().mutedTextColor, 0.5)};
}

VDPrimaryTextButtonStyle VDPrimaryTextButtonStyle::success()
{
    VDPrimaryTextButtonStyle style = defaults();
    style.background = styles().colors().successColor;
    return style;
}

VDPrimaryTextButtonStyle VDPrimaryTextButtonStyle::danger()
{
    VDPrimaryTextButtonStyle style = defaults();
    style.background = styles().colors().errorColor;
    return style;
}

VDSecondaryTextButtonStyle VDSecondaryTextButtonStyle::defaults()
{
    // Background, overlay and borderColor stay invalid on purpose: resolveLook then derives them
    // from the foreground, so changing that one field recolours the whole button.
    VDSecondaryTextButtonStyle s;
    s.foreground = AppColors::withOpacity(styles().colors().textColor, 0.75);
    s.disabledForeground = styles().colors().backgroundColor;
    s.disabledBackground = AppColors::withOpacity(styles().colors().mutedTextColor, 0.25);
    return s;
}

// ---- primary

VDPrimaryTextButton::VDPrimaryTextButton(const QString &text, QWidget *parent) : VDTextButton(text, parent)
{
    updateShape();
}

void VDPrimaryTextButton::setType(VDPrimaryButtonTypeEnum type)
{
    m_type = type;
    setSizePolicy(QSizePolicy::Fixed,
                  type == VDPrimaryButtonTypeEnum::secondary ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    // Corners, minimum size, density and padding all depend on m_type, so it must be stored before
    // the shape and the layout are refreshed.
    updateShape();
    updateGeometry();
}

void VDPrimaryTextButton::setStyle(const VDPrimaryTextButtonStyle &style)
{
    m_style = style;
    update();
}

// Hides the base method, which is not virtual. The base call comes first because updateShape asks
// shownTrailing() which corners to round.
void VDPrimaryTextButton::setTrailing(QWidget *trailing, qreal gap)
{
    VDTextButton::setTrailing(trailing, gap);
    updateShape();
}

void VDPrimaryTextButton::updateShape()
{
    // The type is tested first, so an end segment keeps its End corners even with a trailing
    // component of its own.
    if (m_type == VDPrimaryButtonTypeEnum::secondary)
        setCorners(VDButtonCorners::End, 1000);
    else if (shownTrailing())
        setCorners(VDButtonCorners::Start, 1000);
    else
        setCorners(VDButtonCorners::All, 1000);
}

VDButtonLook VDPrimaryTextButton::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    look.background = state.enabled ? m_style.background : m_style.disabledBackground;
    look.foreground = state.enabled ? m_style.foreground : m_style.disabledForeground;
    look.icon = look.foreground;
    look.tint = vdStandardTint(m_style.foreground, state);
    return look;
}

// Tests whether a weight was set, not its value: setFontWeight(400) gives 0.125, while an unset
// weight gives 0.35 although labelFont also uses 400 for it.
qreal VDPrimaryTextButton::letterSpacing() const
{
    return fontWeight() ? 0.125 : 0.35;
}

VDVisualDensity VDPrimaryTextButton::defaultDensity() const
{
    // At 4 pixels a unit, -4 cuts the minimum width from 64 to 48 and 1 raises it to 68; -1 makes
    // the minimum height 36. A hidden trailing component still counts here, unlike in updateShape.
    const bool compact = m_type == VDPrimaryButtonTypeEnum::secondary || trailing();
    return {compact ? -4.0 : 1.0, -1.0};
}

QSize VDPrimaryTextButton::minimumButtonSize() const
{
    if (m_type == VDPrimaryButtonTypeEnum::secondary)
        return QSize(0, 0); // fills the height of the row it sits in
    return VDTextButton::minimumButtonSize();
}

QMargins VDPrimaryTextButton::basePadding() const
{
    if (m_type != VDPrimaryButtonTypeEnum::secondary)
        return VDTextButton::basePadding();
    // The sides get no padding, and top and bottom each get the sum of the given two: 8 and 8
    // become 16 and 16, before density takes 4 off each. Without a given padding all four are
    // zero.
    const QMargins given = givenPadding().value_or(QMargins());
    const int vertical = given.top() + given.bottom();
    return QMargins(0, vertical, 0, vertical);
}

// ---- secondary

VDSecondaryTextButton::VDSecondaryTextButton(const QString &text, QWidget *parent) : VDTextButton(text, parent)
{
    setCorners(VDButtonCorners::All, 1000);
}

void VDSecondaryTextButton::setStyle(const VDSecondaryTextButtonStyle &style)
{
    m_style = style;
    update();
}

// Null removes the end segment and rounds all the corners again.
void VDSecondaryTextButton::setTrailing(VDPrimaryTextButton *trailing, qreal gap)
{
    VDTextButton::setTrailing(trailing, gap);
    setCorners(trailing ? VDButtonCorners::Start : VDButtonCorners::All, 1000);
}

VDButtonLook VDSecondaryTextButton::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    const QColor background =
        m_style.background.isValid() ? m_style.background : VDKitPalette::withAlpha(m_style.foreground, 12);
    look.background = state.enabled ? background : m_style.disabledBackground;
    look.foreground = state.enabled ? m_style.foreground : m_style.disabledForeground;
    look.icon = look.foreground;
    // A valid overlay replaces the graded tints with one colour for hover, focus and press alike;
    // otherwise the tint comes from the foreground.
    look.tint = m_style.overlay.isValid()
                    ? (state.enabled && (state.hovered || state.focused || state.pressed) ? m_style.overlay : QColor())
                    : vdStandardTint(m_style.foreground, state);
    // The border ignores the state, so a disabled button keeps the border colour it has when
    // enabled.
    look.border = m_style.borderColor.isValid() ? m_style.borderColor : m_style.foreground;
    look.borderWidth = m_style.borderWidth;
    return look;
}

qreal VDSecondaryTextButton::letterSpacing() const
{
    return fontWeight() ? 0.125 : 0.35;
}

VDVisualDensity VDSecondaryTextButton::defaultDensity() const
{
    return {trailing() ? -4.0 : 1.0, -1.0};
}

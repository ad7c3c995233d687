/*
 * Builds flat icon buttons. make() only supplies the close icon and its tooltip text and forwards
 * the rest to withGlyph(), which creates the widget under `parent` and configures it, so a change
 * there reaches the close button too.
 */
#include "widgets/shared/close_glyph_button.h"

#include "constants/app_colors.h"
#include "constants/app_icon.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"

namespace CloseGlyphButton {

VDTertiaryTextButton *make(QWidget *parent, int iconSize, std::function<void()> onPressed,
                           const QColor AppColors::*colour, const QString &name)
{
    return withGlyph(parent, styles().icons().close, iconSize, Tr::buttonTooltipCloseWithEsc(), std::move(onPressed),
                     colour, name);
}

VDTertiaryTextButton *withGlyph(QWidget *parent, const AppIcon &icon, int iconSize, const QString &tooltip,
                                std::function<void()> onPressed, const QColor AppColors::*colour, const QString &name)
{
    auto *button = new VDTertiaryTextButton(QString(), parent);
    // An empty name leaves the object name untouched.
    if (!name.isEmpty())
        button->setObjectName(name);
    button->setIconGlyph(icon.glyph());
    button->setIconSize(iconSize);
    // With a null member pointer the button keeps its own colours, and the pointer must not be
    // dereferenced in the lambda.
    if (colour)
        button->setColorProperty([colour](const VDButtonState &) { return styles().colors().*colour; });
    button->setTooltipText(tooltip);
    button->setOnPressed(std::move(onPressed));
    return button;
}

} // namespace CloseGlyphButton

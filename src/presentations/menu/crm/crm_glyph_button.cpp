/*
 * Makes a button with empty text, so the glyph is all it shows.
 */
#include "crm_glyph_button.h"

#include "constants/app_colors.h"
#include "constants/app_icon.h"
#include "constants/app_styles.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"

VDTertiaryTextButton *crmGlyphButton(const AppIcon &icon, int iconSize, const QColor AppColors::*colour,
                                     const QString &tooltip, const QString &name, QWidget *parent)
{
    auto *button = new VDTertiaryTextButton(QString(), parent);
    button->setObjectName(name);
    button->setIconGlyph(icon.glyph());
    button->setIconSize(iconSize);
    // Captures the pointer to member and not a colour, since a captured colour would stay that of
    // the moment the button was made.
    button->setColorProperty([colour](const VDButtonState &) { return styles().colors().*colour; });
    button->setTooltipText(tooltip);
    return button;
}

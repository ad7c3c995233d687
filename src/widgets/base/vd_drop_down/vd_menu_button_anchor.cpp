/*
 * Makes a text button the anchor of a drop-down and fills the host with it.
 */
#include "vd_menu_button_anchor.h"

#include "constants/app_styles.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QVBoxLayout>

VDDropdownWidget *anchorMenuOnButton(VDSecondaryTextButton *button, QWidget *host)
{
    button->setIconGlyph(styles().icons().chevronDown.glyph());
    // The glyph trails the text.
    button->setLayoutDirection(host->layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    button->setOnPressed([] {}); // the menu opens on the press
    auto *menu = new VDDropdownWidget(button, host);
    // The host must come without a layout, as Qt refuses to install a second one on the same
    // widget.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu);
    return menu;
}

/*
 * Gives guide opener buttons one look; the icon is requested at the same size the button is told
 * to show, and connecting the click is left to the caller.
 */
#include "product_guide_button_look.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"

#include <QToolButton>

namespace ProductGuideButtonLook {

void apply(QToolButton *button, const AppIcon &icon, const QString &tooltip)
{
    button->setIcon(icon.icon(iconSize, styles().colors().mutedTextColor));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
}

} // namespace ProductGuideButtonLook

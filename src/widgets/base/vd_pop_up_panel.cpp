/*
 * Holds the common dressing of pop-up panels: borders merged into a text field's style, a rounded
 * frame with a shadow, and a scroll area with a thin bar. The frame and the scroll area refuse
 * focus, so a click on them does not take it from the field being typed in.
 */
#include "vd_pop_up_panel.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_value.h"
#include "constants/app_styles.h"
#include "widgets/base/vd_shadow_style.h"

#include <QFrame>
#include <QScrollArea>

void VDFieldBorders::applyTo(VDTextFieldStyle &style) const
{
    VDValue::takeGiven(style.enabledBorder, enabled);
    VDValue::takeGiven(style.focusedBorder, focused);
    VDValue::takeGiven(style.disabledBorder, disabled);
    VDValue::takeGiven(style.errorBorder, error);
}

namespace VDPopUpPanel {

void decorate(QFrame *panel, const QString &objectName)
{
    panel->setObjectName(objectName);
    panel->setFocusPolicy(Qt::NoFocus);
    // Bound to the object name so that widgets inside the panel do not pick up the background and
    // corners. The name must therefore be usable in a style sheet's # selector, without spaces for
    // instance.
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 14px; }")
                             .arg(objectName, AppColors::toCss(styles().colors().backgroundColor)));
    VDShadowStyle{20, 4, 0.25}.apply(panel);
}

QScrollArea *listScrollArea(QWidget *parent)
{
    QScrollArea *scroll = BareScrollArea::make(parent, BareScrollArea::Trait::noSideways);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The nested selector reaches the content widget inside the viewport, so the panel's colour
    // shows through the list. Zero-height line controls remove the bar's arrow buttons.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { width: 4px; background: transparent; margin: 3px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 2px; min-height: 18px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().mutedTextColor, 0.6))));
    return scroll;
}

} // namespace VDPopUpPanel

/*
 * Changes a widget's visibility only when its hidden flag differs; null is ignored.
 */
#include "widget_visibility.h"

#include <QWidget>

namespace WidgetVisibility {

void setShown(QWidget *widget, bool shown)
{
    if (widget && widget->isHidden() == shown)
        widget->setVisible(shown);
}

} // namespace WidgetVisibility

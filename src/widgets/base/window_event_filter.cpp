/*
 * Moves a widget's event filter to its present window, remembering that window in the caller's
 * pointer; repeated calls change nothing.
 */
#include "window_event_filter.h"

#include <QWidget>

namespace WindowEventFilter {

void follow(QWidget *widget, QPointer<QWidget> &watched)
{
    if (watched == widget->window())
        return;
    if (watched)
        watched->removeEventFilter(widget);
    watched = widget->window();
    watched->installEventFilter(widget);
}

} // namespace WindowEventFilter

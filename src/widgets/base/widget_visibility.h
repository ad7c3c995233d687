#pragma once

class QWidget;

namespace WidgetVisibility {

// Shows or hides `widget` when that changes whether it is hidden. A child never hidden under a
// parent that is not on screen yet shows with that parent: showing it explicitly as well would
// polish it and lay it out at once, at the size it has before the window's layout gives it one,
// and the window's first show would lay it out again.
void setShown(QWidget *widget, bool shown);

} // namespace WidgetVisibility

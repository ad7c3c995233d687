#pragma once

#include <QPointer>

class QWidget;

namespace WindowEventFilter {

// Keeps `widget`'s event filter on its current window: when the window changed since `watched`,
// the filter leaves the old window and goes onto the new one. For a widget that follows its
// window's events from its showEvent.
void follow(QWidget *widget, QPointer<QWidget> &watched);

} // namespace WindowEventFilter

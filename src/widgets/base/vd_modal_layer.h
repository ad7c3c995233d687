#pragma once

class QWidget;

// What is open over a window and takes its keyboard: a modal dialog (the kit's backdrop and the
// dialogs hosted on it) or a full-window layer inside the window marked as modal (an editor over
// a dimmed page). While one is shown, the app's own keys leave the page under it alone.
namespace VDModalLayer {

// Marks `layer` as modal for as long as it exists; it counts while it is visible. While it is
// shown, Tab and Shift+Tab cycle through its own widgets and never reach the window under it.
void mark(QWidget *layer);
// Whether a modal dialog or a marked layer is shown.
[[nodiscard]] bool isOpen();

} // namespace VDModalLayer

#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <functional>

class QWidget;

// What the host needs of the operating system. One implementation per platform folder.
namespace HostPlatform {

// Attaches to the parent's console, or opens one under a debugger.
void setUpConsole();
// Makes the main thread a single-threaded COM apartment, before the application object exists.
void enterComApartment();
// Leaves the apartment entered above, once the event loop has ended.
void leaveComApartment();
// The process's arguments without the program path, each as UTF-8; an argument that
// cannot be converted becomes an empty text.
QList<QByteArray> commandLineArgumentsUtf8(int argc, char **argv);
// Places the hidden window: `logical` in logical pixels, scaled for the monitor it opens on.
void placeHiddenWindow(QWidget *window, QRect logical);
// Gives the window the program file's icon where the platform keeps one there.
void applyProgramIcon(QWidget *window);
// Whether the desktop asks applications for a dark appearance.
bool prefersDarkMode();
// Gives the window's title bar the desktop's light or dark look where the platform allows.
void applyTitleBarTheme(QWidget *window);
// From now on, for as long as the window lives, answers what the desktop tells the window where
// the platform's toolkit does not: a move to a monitor of another DPI, the title bar's look, and a
// change of the installed fonts (`fontsChanged` is then called).
void followWindowMessages(QWidget *window, std::function<void()> fontsChanged);

} // namespace HostPlatform

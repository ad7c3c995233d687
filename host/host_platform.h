#pragma once

#include <QByteArray>
#include <QList>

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
// Gives the window the program file's icon where the platform keeps one there.
void applyProgramIcon(QWidget *window);
// Whether the desktop asks applications for a dark appearance.
bool prefersDarkMode();
// Gives the window's title bar the desktop's light or dark look where the platform allows.
void applyTitleBarTheme(QWidget *window);
// From now on gives the title bar that look again whenever the desktop changes it, for as long as
// the window lives.
void followTitleBarTheme(QWidget *window);

} // namespace HostPlatform

#pragma once

#include <QByteArray>
#include <QList>

class QWidget;

// What the host needs of the operating system. One implementation per platform folder.
namespace HostPlatform {

// Attaches to the parent's console, or opens one under a debugger.
void setUpConsole();
// The process's arguments without the program path, each as UTF-8; an argument that
// cannot be converted becomes an empty text.
QList<QByteArray> commandLineArgumentsUtf8(int argc, char **argv);
// Whether the desktop asks applications for a dark appearance.
bool prefersDarkMode();
// Gives the window's title bar the desktop's light or dark look where the platform allows.
void applyTitleBarTheme(QWidget *window);

} // namespace HostPlatform

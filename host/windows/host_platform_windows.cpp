// The host's platform services on Windows, on top of the Win32 helpers beside this file.
#include "host_platform.h"

#include "command_line_utf8.h"
#include "win32_console.h"
#include "win32_title_bar.h"

#include <QWidget>

#include <objbase.h>

namespace HostPlatform {

void setUpConsole()
{
    AttachOrCreateConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

QList<QByteArray> commandLineArgumentsUtf8(int, char **)
{
    QList<QByteArray> result;
    for (const std::string &a : CommandLineArgumentsUtf8())
        result.append(QByteArray::fromStdString(a));
    return result;
}

bool prefersDarkMode()
{
    DWORD light = 1;
    return ReadAppsUseLightTheme(&light) && light == 0;
}

void applyTitleBarTheme(QWidget *window)
{
    if (window)
        ApplyTitleBarTheme(reinterpret_cast<HWND>(window->winId()));
}

} // namespace HostPlatform

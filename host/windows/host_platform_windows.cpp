// The host's platform services on Windows, on top of the Win32 helpers beside this file.
#include "host_platform.h"

#include "command_line_utf8.h"
#include "win32_console.h"
#include "win32_theme_event_filter.h"
#include "win32_title_bar.h"

#include <QWidget>

#include <objbase.h>

namespace {
// Whether enterComApartment's call has to be balanced: it does when it succeeded, also when the
// thread already was such an apartment (S_FALSE), and not when it was another kind.
bool g_comEntered = false;
} // namespace

namespace HostPlatform {

void setUpConsole()
{
    AttachOrCreateConsole();
}

void enterComApartment()
{
    g_comEntered = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void leaveComApartment()
{
    if (!g_comEntered)
        return;
    g_comEntered = false;
    ::CoUninitialize();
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

void followTitleBarTheme(QWidget *window)
{
    if (window)
        new Win32ThemeEventFilter(window);
}

} // namespace HostPlatform

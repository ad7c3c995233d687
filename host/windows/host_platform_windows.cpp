// The host's platform services on Windows, on top of the Win32 helpers beside this file.
#include "host_platform.h"

#include "command_line_utf8.h"
#include "win32_console.h"
#include "win32_theme_event_filter.h"
#include "win32_title_bar.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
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

void applyProgramIcon(QWidget *window)
{
    // Qt's window class looks for an icon of another name; the program's is group 101.
    constexpr int kProgramIcon = 101;
    constexpr int kIconSize = 64;
    if (!window)
        return;
    const auto icon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, kIconSize, kIconSize, 0));
    if (!icon)
        return;
    window->setWindowIcon(QIcon(QPixmap::fromImage(QImage::fromHICON(icon))));
    ::DestroyIcon(icon);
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

// The host's platform services on Windows: thin Qt calls of the Win32 functions beside this file,
// which hold every rule (and which the Windows test program runs under Wine).
#include "host_platform.h"

#include "command_line_utf8.h"
#include "win32_com_apartment.h"
#include "win32_console.h"
#include "win32_host_frame.h"
#include "win32_host_window_filter.h"
#include "win32_program_icon.h"
#include "win32_title_bar.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {
HWND nativeWindow(QWidget *window)
{
    // Makes the native window when there is none yet; it stays hidden.
    return reinterpret_cast<HWND>(window->winId());
}
} // namespace

namespace HostPlatform {

void setUpConsole()
{
    AttachOrCreateConsole();
}

void enterComApartment()
{
    EnterComApartment();
}

void leaveComApartment()
{
    LeaveComApartment();
}

QList<QByteArray> commandLineArgumentsUtf8(int, char **)
{
    QList<QByteArray> result;
    for (const std::string &a : CommandLineArgumentsUtf8())
        result.append(QByteArray::fromStdString(a));
    return result;
}

void placeHiddenWindow(QWidget *window, QRect logical)
{
    if (!window)
        return;
    // Qt's geometry first, so that it counts as placed and sized and keeps the place once shown;
    // then the outer frame at the monitor's scale, which Qt takes over from the native window.
    window->setGeometry(logical);
    PlaceHiddenWindow(nativeWindow(window), HostRect{logical.x(), logical.y(), logical.width(), logical.height()});
}

void applyProgramIcon(QWidget *window)
{
    // Qt's window class looks for an icon of another name.
    if (!window)
        return;
    const HICON icon = LoadProgramIcon();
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
        ApplyTitleBarTheme(nativeWindow(window));
}

void followWindowMessages(QWidget *window, std::function<void()> fontsChanged)
{
    if (window)
        new Win32HostWindowFilter(window, HostWindowHooks{std::move(fontsChanged)});
}

} // namespace HostPlatform

// The Win32 half of the host on its own, without Qt: the console, the COM apartment, the command
// line, the app library beside the program, a hidden window of the program's class and icon at the
// monitor's scale, and the title bar following the desktop's mode. Built with the cross compiler
// and the program's resources so the bundle check sees what a Windows build carries; on Windows it
// starts, hands its window to data\libapp.dll and exits 0 once that window is closed; 1 when the
// window or the app's view on it cannot be made. With VTX_PROBE_REPORT set it notes what it did
// (probe_report.h).
#include "command_line_utf8.h"
#include "dpi_scaling.h"
#include "probe_report.h"
#include "win32_console.h"
#include "win32_title_bar.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t kWindowClass[] = L"VANTORIX_DESK_WINDOW";
using AppEntryPoint = int (*)(void *window, int argc, const char *const *argv);
// Optional: told when the desktop's fonts change, as the engine reloads its system fonts.
using AppFontsChanged = void (*)();
AppFontsChanged g_fontsChanged = nullptr;

void reportTitleBar(const TitleBarRequest &request)
{
    if (request.asked)
        ProbeReport(std::string("title bar dark ") + (request.dark ? "on" : "off") + " answer "
                    + ProbeHex(static_cast<unsigned long>(request.result)));
}

std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The monitor's DPI where Windows 8.1 and later tell it, else the screen's (older Windows scale
// every monitor alike).
unsigned monitorDpi(HMONITOR monitor)
{
    using GetDpiForMonitorCall = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    constexpr int kEffectiveDpi = 0;
    unsigned dpi = 0;
    if (const HMODULE shcore = ::LoadLibraryW(L"shcore.dll")) {
        const FARPROC found = ::GetProcAddress(shcore, "GetDpiForMonitor");
        UINT x = 0;
        UINT y = 0;
        if (const auto call = reinterpret_cast<GetDpiForMonitorCall>(reinterpret_cast<void *>(found));
            call && SUCCEEDED(call(monitor, kEffectiveDpi, &x, &y)))
            dpi = x;
        ::FreeLibrary(shcore);
    }
    if (dpi == 0) {
        const HDC screen = ::GetDC(nullptr);
        dpi = unsigned(::GetDeviceCaps(screen, LOGPIXELSX));
        ::ReleaseDC(nullptr, screen);
    }
    return dpi == 0 ? 96 : dpi;
}

LRESULT CALLBACK probeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    reportTitleBar(FollowTitleBarThemeMessage(window, message, lParam));
    switch (message) {
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    case WM_DPICHANGED: {
        // Windows' suggestion for the new monitor, without activating or restacking the window.
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_FONTCHANGE:
        if (g_fontsChanged)
            g_fontsChanged();
        break;
    default: break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND createHiddenWindow(HINSTANCE instance, HostRect logical)
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = probeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(101));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassW(&windowClass);

    const HMONITOR monitor = ::MonitorFromPoint(POINT{logical.x, logical.y}, MONITOR_DEFAULTTONEAREST);
    const HostRect scaled = scaleForDpi(logical, monitorDpi(monitor));
    ProbeReport("create " + std::to_string(scaled.x) + " " + std::to_string(scaled.y) + " "
                + std::to_string(scaled.width) + " " + std::to_string(scaled.height) + " largest "
                + std::to_string(::GetSystemMetrics(SM_CXMAXTRACK)) + " "
                + std::to_string(::GetSystemMetrics(SM_CYMAXTRACK)));
    const HWND window = ::CreateWindowExW(0, kWindowClass, L"vantorixdesk", WS_OVERLAPPEDWINDOW, scaled.x, scaled.y,
                                          scaled.width, scaled.height, nullptr, nullptr, instance, nullptr);
    if (window != nullptr)
        reportTitleBar(ApplyTitleBarTheme(window));
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const ConsoleSource console = AttachOrCreateConsole();
    ProbeReport(std::string("console ")
                + (console == ConsoleSource::parent     ? "parent"
                   : console == ConsoleSource::debugger ? "debugger"
                                                        : "none"));
    const bool comEntered = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    const std::vector<std::string> arguments = CommandLineArgumentsUtf8();

    int exitCode = 1;
    const std::wstring library = programFolder() + L"data\\libapp.dll";
    const HMODULE app = ::LoadLibraryW(library.c_str());
    const FARPROC found = app ? ::GetProcAddress(app, "vtx_app_main") : nullptr;
    const auto entry = reinterpret_cast<AppEntryPoint>(reinterpret_cast<void *>(found));
    if (app)
        g_fontsChanged =
            reinterpret_cast<AppFontsChanged>(reinterpret_cast<void *>(::GetProcAddress(app, "vtx_app_fonts_changed")));
    if (entry == nullptr) {
        std::fprintf(stderr, "Cannot load the app: data\\libapp.dll (error %lu)\n", ::GetLastError());
    } else if (const HWND window = createHiddenWindow(instance, HostRect{10, 10, 1280, 720})) {
        std::vector<const char *> argv;
        for (const std::string &a : arguments)
            argv.push_back(a.c_str());
        if (entry(window, int(argv.size()), argv.data()) == 0) {
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            ProbeReport("loop ended");
            exitCode = 0;
        } else {
            ::DestroyWindow(window);
        }
    }
    if (comEntered)
        ::CoUninitialize();
    ProbeReport("apartment after the loop " + ProbeApartment());
    ProbeReport("exit " + std::to_string(exitCode));
    return exitCode;
}

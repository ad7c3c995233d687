// The Windows test program: the host's start-up (HostStartUp) with the host's own Win32 step
// functions, around a bare window that only feeds the host window's functions (frame, messages,
// title bar, icon) what Windows sends it. Built with the cross compiler and the program's resources
// so the bundle check sees what a Windows build carries. Under Wine it hands its window to the
// stand-in app library data\libapp.dll, which drives the window and closes it, and exits 0 once the
// loop has ended; 1 when the library or its view on the window cannot be made. With
// VTX_PROBE_REPORT set it notes what the host's functions did (probe_report.h).
#include "command_line_utf8.h"
#include "host_start_up.h"
#include "probe_report.h"
#include "win32_com_apartment.h"
#include "win32_console.h"
#include "win32_host_frame.h"
#include "win32_host_messages.h"
#include "win32_program_icon.h"
#include "win32_title_bar.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t kProbeClass[] = L"VTX_WINDOWS_PROBE";
using AppEntryPoint = int (*)(void *window, int argc, const char *const *argv);
using AppFontsChanged = void (*)();
AppFontsChanged g_fontsChanged = nullptr;

void reportTitleBar(const TitleBarRequest &request)
{
    if (request.asked)
        ProbeReport(std::string("title bar dark ") + (request.dark ? "on" : "off") + " answer "
                    + ProbeHex(static_cast<unsigned long>(request.result)));
}

void reportReaction(const HostWindowReaction &reaction)
{
    switch (reaction.rule) {
    case HostWindowReaction::Rule::none: break;
    case HostWindowReaction::Rule::suggestedFrame: ProbeReport("rule suggested frame"); break;
    case HostWindowReaction::Rule::fontsChanged: ProbeReport("rule fonts changed"); break;
    case HostWindowReaction::Rule::titleBar: reportTitleBar(reaction.titleBar); break;
    }
}

LRESULT CALLBACK probeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const HostWindowHooks hooks{[] {
        if (g_fontsChanged)
            g_fontsChanged();
    }};
    reportReaction(FollowHostWindowMessage(window, message, wParam, lParam, hooks));
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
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

AppEntryPoint loadApp()
{
    const std::wstring library = programFolder() + L"data\\libapp.dll";
    const HMODULE app = ::LoadLibraryW(library.c_str());
    if (app == nullptr)
        return nullptr;
    g_fontsChanged =
        reinterpret_cast<AppFontsChanged>(reinterpret_cast<void *>(::GetProcAddress(app, "vtx_app_fonts_changed")));
    return reinterpret_cast<AppEntryPoint>(reinterpret_cast<void *>(::GetProcAddress(app, "vtx_app_main")));
}

HWND makeBareWindow(HINSTANCE instance)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = probeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kProbeClass;
    ::RegisterClassW(&windowClass);
    std::wstring title;
    for (const char *c = HostStartUp::kWindowTitle; *c != '\0'; ++c)
        title += wchar_t(*c);
    return ::CreateWindowExW(0, kProbeClass, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

bool createWindow(HINSTANCE instance, const std::vector<std::string> &arguments)
{
    const AppEntryPoint entry = loadApp();
    if (entry == nullptr) {
        std::fprintf(stderr, "Cannot load the app: data\\libapp.dll (error %lu)\n", ::GetLastError());
        return false;
    }
    const HWND window = makeBareWindow(instance);
    if (window == nullptr)
        return false;
    const HostRect frame = PlaceHiddenWindow(window, HostRect{HostStartUp::kWindowX, HostStartUp::kWindowY,
                                                              HostStartUp::kWindowWidth, HostStartUp::kWindowHeight});
    ProbeReport("create " + std::to_string(frame.x) + " " + std::to_string(frame.y) + " " + std::to_string(frame.width)
                + " " + std::to_string(frame.height) + " largest " + std::to_string(::GetSystemMetrics(SM_CXMAXTRACK))
                + " " + std::to_string(::GetSystemMetrics(SM_CYMAXTRACK)));
    reportTitleBar(ApplyTitleBarTheme(window));
    // Kept until the process ends, as the window may use it until then.
    if (const HICON icon = LoadProgramIcon())
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));

    std::vector<const char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(a.c_str());
    if (entry(window, int(argv.size()), argv.data()) != 0) {
        ::DestroyWindow(window);
        return false;
    }
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    HostStartUp startUp;
    startUp.setUpConsole = [] {
        const ConsoleSource console = AttachOrCreateConsole();
        ProbeReport(std::string("console ")
                    + (console == ConsoleSource::parent     ? "parent"
                       : console == ConsoleSource::debugger ? "debugger"
                                                            : "none"));
    };
    startUp.enterComApartment = EnterComApartment;
    startUp.arguments = CommandLineArgumentsUtf8;
    startUp.createWindow = [instance](const std::vector<std::string> &arguments) {
        return createWindow(instance, arguments);
    };
    startUp.runLoop = [] {
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ProbeReport("loop ended");
    };
    startUp.leaveComApartment = [] {
        LeaveComApartment();
        ProbeReport("apartment after the loop " + ProbeApartment());
    };
    const int exitCode = startUp.run();
    ProbeReport("exit " + std::to_string(exitCode));
    return exitCode;
}

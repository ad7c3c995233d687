// The probe's stand-in for the app library. It notes what the host handed it (the arguments, the
// apartment of the thread, the window as created), then drives the window as Windows would (a
// switch of the app mode, a move to a monitor of another DPI, a font change), and closes it so
// that the probe's message loop runs to its end. With VTX_PROBE_APP_FAILS=1 it refuses the window,
// as an app whose view cannot be made.
#include "probe_report.h"

#include <string>

namespace {

constexpr const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

std::string hex(const char *text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string result;
    for (const char *c = text; *c != '\0'; ++c) {
        result += digits[(static_cast<unsigned char>(*c) >> 4) & 0xf];
        result += digits[static_cast<unsigned char>(*c) & 0xf];
    }
    return result;
}

std::string utf8(const wchar_t *text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size > 1 ? size - 1 : 0), '\0');
    if (size > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size - 1, nullptr, nullptr);
    return result;
}

void reportRect(const char *what, HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ProbeReport(std::string(what) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
                + std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top));
}

void setAppMode(DWORD light)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_DWORD, &light, sizeof(light));
}

} // namespace

extern "C" __declspec(dllexport) void vtx_app_fonts_changed()
{
    ProbeReport("fonts reloaded");
}

extern "C" __declspec(dllexport) int vtx_app_main(void *handle, int argc, const char *const *argv)
{
    const auto window = static_cast<HWND>(handle);
    ProbeReport("arguments " + std::to_string(argc));
    for (int i = 0; i < argc; ++i)
        ProbeReport("argument " + hex(argv[i]));
    ProbeReport("apartment " + ProbeApartment());

    wchar_t variable[8] = {};
    if (::GetEnvironmentVariableW(L"VTX_PROBE_APP_FAILS", variable, 8) > 0 && variable[0] == L'1')
        return 1;

    ProbeReport(std::string("visible ") + (::IsWindowVisible(window) ? "yes" : "no"));
    reportRect("window", window);
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    ProbeReport("title " + utf8(text));
    const auto classIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON));
    const HICON programIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101));
    ProbeReport(std::string("icon 101 ") + (classIcon != nullptr && classIcon == programIcon ? "yes" : "no"));

    // The app mode switched to dark, then another setting, then light through a colorisation change.
    setAppMode(0);
    ProbeReport("mode dark");
    ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    ProbeReport("setting other");
    ::SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    setAppMode(1);
    ProbeReport("mode light");
    ::SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);

    RECT suggested{40, 50, 40 + 1500, 50 + 900};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    reportRect("moved", window);
    ProbeReport(std::string("visible ") + (::IsWindowVisible(window) ? "yes" : "no"));
    ::SendMessageW(window, WM_FONTCHANGE, 0, 0);

    return ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

// The probe's stand-in for the app library. It notes what the host handed it (the arguments, the
// apartment of the thread, the window as created), then drives the window as Windows would (a
// switch of the app mode, a move to a monitor of another DPI, a font change) and as Qt's Windows
// platform would after the host's rules (it applies the suggested rectangle once more), and closes
// it so that the probe's message loop runs to its end. With VTX_PROBE_APP_FAILS=1 it refuses the
// window, as an app whose view cannot be made.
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

// The width and height of the window's large icon, e.g. "64 64"; "none" without one.
std::string iconSize(HWND window)
{
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info))
        return "none";
    const bool colour = info.hbmColor != nullptr;
    BITMAP bitmap{};
    ::GetObjectW(colour ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    // A monochrome icon's mask holds its two halves one above the other.
    const LONG height = colour ? bitmap.bmHeight : bitmap.bmHeight / 2;
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return std::to_string(bitmap.bmWidth) + " " + std::to_string(height);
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
    ProbeReport("icon " + iconSize(window));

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
    ProbeReport("toolkit applies the suggestion");
    ::SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    reportRect("after the toolkit", window);
    ProbeReport(std::string("visible ") + (::IsWindowVisible(window) ? "yes" : "no"));
    ProbeReport("fonts installed");
    ::SendMessageW(window, WM_FONTCHANGE, 0, 0);

    return ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

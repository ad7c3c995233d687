/*
 * Carries the user's app theme from the registry to a window's title bar. The value is read anew
 * each time, so following a change takes no more than another call.
 */
#include "win32_title_bar.h"

#include <dwmapi.h>

namespace {
constexpr const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr DWORD kUseImmersiveDarkMode = 20;
} // namespace

bool ReadAppsUseLightTheme(DWORD *value)
{
    DWORD size = sizeof(DWORD);
    return ::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, value, &size)
           == ERROR_SUCCESS;
}

TitleBarRequest ApplyTitleBarTheme(HWND window)
{
    DWORD light = 1;
    if (!ReadAppsUseLightTheme(&light))
        return {};
    // The setting says light and the attribute asks for dark, so 0 becomes TRUE and any other
    // number FALSE.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    const HRESULT result = ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
    return {true, dark == TRUE, result};
}

#include "win32_title_bar.h"

#include "theme_messages.h"

#include <dwmapi.h>

namespace {
constexpr const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr DWORD kUseImmersiveDarkMode = 20;
static_assert(ThemeMessages::kSettingChange == WM_SETTINGCHANGE);
static_assert(ThemeMessages::kColorizationColorChanged == WM_DWMCOLORIZATIONCOLORCHANGED);
static_assert(sizeof(wchar_t) == sizeof(char16_t));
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
    const BOOL dark = light == 0 ? TRUE : FALSE;
    const HRESULT result = ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
    return {true, dark == TRUE, result};
}

TitleBarRequest FollowTitleBarThemeMessage(HWND window, UINT message, LPARAM lParam)
{
    // A setting change's second parameter names the setting (or is none); other messages' is no text.
    const auto *setting = message == WM_SETTINGCHANGE ? reinterpret_cast<const char16_t *>(lParam) : nullptr;
    if (!ThemeMessages::changesTitleBarTheme(message, setting))
        return {};
    return ApplyTitleBarTheme(window);
}

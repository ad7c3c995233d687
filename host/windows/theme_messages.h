#pragma once

// Which window messages mean the title bar's light or dark look may have to change. Free of Qt and
// of the Windows headers, so that it is the same code on both sides of the host.
namespace ThemeMessages {

// The message numbers as Windows sends them.
constexpr unsigned kSettingChange = 0x001A;            // WM_SETTINGCHANGE
constexpr unsigned kColorizationColorChanged = 0x0320; // WM_DWMCOLORIZATIONCOLORCHANGED

// True for a colorisation change, and for a setting change that names "ImmersiveColorSet" (the
// switch between the light and the dark app mode). `setting` is the setting change's name, a
// null-terminated UTF-16 text or none.
bool changesTitleBarTheme(unsigned message, const char16_t *setting);

} // namespace ThemeMessages

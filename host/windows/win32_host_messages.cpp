/*
 * Maps one window message to at most one reaction: a new frame, the fonts hook or the title bar.
 * The answer tells the caller which rule ran, and stays at none for other messages.
 */
#include "win32_host_messages.h"

#include "theme_messages.h"

namespace {
// theme_messages.h repeats these numbers without the Windows headers; the build stops here if the
// two ever differ.
static_assert(ThemeMessages::kSettingChange == WM_SETTINGCHANGE);
static_assert(ThemeMessages::kColorizationColorChanged == WM_DWMCOLORIZATIONCOLORCHANGED);
// The setting's name arrives as wchar_t text and is read as char16_t below, so both must have the
// same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
} // namespace

HostWindowReaction FollowHostWindowMessage(HWND window, UINT message, WPARAM, LPARAM lParam,
                                           const HostWindowHooks &hooks)
{
    HostWindowReaction reaction;
    if (message == WM_DPICHANGED) {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        if (suggested == nullptr)
            return reaction;
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        reaction.rule = HostWindowReaction::Rule::suggestedFrame;
        return reaction;
    }
    if (message == WM_FONTCHANGE) {
        // Calling an empty std::function would throw; the rule is reported with or without a hook.
        if (hooks.fontsChanged)
            hooks.fontsChanged();
        reaction.rule = HostWindowReaction::Rule::fontsChanged;
        return reaction;
    }
    // A setting change's second parameter names the setting (or is none); other messages' is no text.
    const auto *setting = message == WM_SETTINGCHANGE ? reinterpret_cast<const char16_t *>(lParam) : nullptr;
    if (ThemeMessages::changesTitleBarTheme(message, setting)) {
        reaction.rule = HostWindowReaction::Rule::titleBar;
        reaction.titleBar = ApplyTitleBarTheme(window);
    }
    return reaction;
}

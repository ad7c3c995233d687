#pragma once

#include "win32_title_bar.h"

#include <windows.h>

#include <functional>

// The host window's rules for the messages Windows sends it: one function for the shipped host's
// native event filter and for the Windows test program's bare window. No message is consumed: each
// still goes on to the toolkit (or the default handling) afterwards.

// What the app is told of.
struct HostWindowHooks {
    // The desktop's fonts changed: the app reads the system's fonts again.
    std::function<void()> fontsChanged;
};

// Which rule one message set off.
struct HostWindowReaction {
    enum class Rule {
        none,
        suggestedFrame, // moved to the monitor of another DPI: Windows' rectangle taken
        fontsChanged,   // the hook told
        titleBar,       // the title bar's look applied again
    };
    Rule rule = Rule::none;
    TitleBarRequest titleBar; // what was asked, for Rule::titleBar
};

// WM_DPICHANGED: the window takes the rectangle Windows suggests for the new monitor, without
// activating or restacking it. WM_FONTCHANGE: the hook. A colorisation change or a setting change
// naming "ImmersiveColorSet": the title bar takes the app mode again. Anything else: nothing.
HostWindowReaction FollowHostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           const HostWindowHooks &hooks);

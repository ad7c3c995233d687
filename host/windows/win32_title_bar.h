#pragma once

#include <windows.h>

// Turns the dark title bar on when the user's app theme is dark ("AppsUseLightTheme" = 0).
void ApplyTitleBarTheme(HWND window);
// Reads "AppsUseLightTheme"; false when the value is missing or not a DWORD.
bool ReadAppsUseLightTheme(DWORD *value);
// For a message to a top-level window: when it reports a colorisation or app-mode change, applies
// the title bar's look again and returns true. The message still gets its usual handling.
bool FollowTitleBarThemeMessage(HWND window, UINT message, LPARAM lParam);

#pragma once

#include <windows.h>

// Turns the dark title bar on when the user's app theme is dark ("AppsUseLightTheme" = 0).
void ApplyTitleBarTheme(HWND window);
// Reads "AppsUseLightTheme"; false when the value is missing or not a DWORD.
bool ReadAppsUseLightTheme(DWORD *value);

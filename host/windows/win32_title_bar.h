#pragma once

#include <windows.h>

// What ApplyTitleBarTheme asked of the window manager.
struct TitleBarRequest {
    bool asked = false; // false: the setting was missing, the title bar keeps its look
    bool dark = false;
    HRESULT result = S_OK; // the window manager's answer, otherwise ignored
};

// Turns the dark title bar on when the user's app theme is dark ("AppsUseLightTheme" = 0), and off
// when it is light.
TitleBarRequest ApplyTitleBarTheme(HWND window);
// Reads "AppsUseLightTheme"; false when the value is missing or not a DWORD.
bool ReadAppsUseLightTheme(DWORD *value);

#pragma once

#include "dpi_scaling.h"

#include <windows.h>

// The main window's frame on the monitor it opens on.

// The effective DPI of the monitor nearest to a point: where Windows 8.1 and later tell it per
// monitor, else the screen's (older Windows scale every monitor alike); 96 when neither answers.
unsigned MonitorDpiAt(POINT point);
// `logical` (96-DPI units) scaled for the monitor nearest its unscaled origin, fractions dropped.
HostRect HostFrameForMonitor(HostRect logical);
// Gives a window that frame (its outer rectangle) without showing, activating or restacking it, and
// answers the frame it asked for.
HostRect PlaceHiddenWindow(HWND window, HostRect logical);

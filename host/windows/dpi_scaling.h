#pragma once

// A window's place and size in logical pixels (96 per inch) or, scaled, in the monitor's pixels.
// Free of Qt: the Win32 side of the host uses it as it stands.
struct HostRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const HostRect &, const HostRect &) = default;
};

// Each value times dpi / 96, the fraction dropped (toward zero).
HostRect scaleForDpi(HostRect logical, unsigned dpi);

/*
 * Works out where the hidden main window goes: the DPI of the monitor nearest the logical origin,
 * the rectangle scaled by it, then one SetWindowPos call.
 */
#include "win32_host_frame.h"

unsigned MonitorDpiAt(POINT point)
{
    using GetDpiForMonitorCall = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    constexpr int kEffectiveDpi = 0;
    const HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    unsigned dpi = 0;
    // Looked up at run time, so the program still starts on a Windows without this library or
    // function; dpi then stays 0 and the screen's value is used.
    if (const HMODULE shcore = ::LoadLibraryW(L"shcore.dll")) {
        const FARPROC found = ::GetProcAddress(shcore, "GetDpiForMonitor");
        UINT x = 0;
        UINT y = 0;
        if (const auto call = reinterpret_cast<GetDpiForMonitorCall>(reinterpret_cast<void *>(found));
            call && SUCCEEDED(call(monitor, kEffectiveDpi, &x, &y)))
            dpi = x;
        ::FreeLibrary(shcore);
    }
    if (dpi == 0) {
        const HDC screen = ::GetDC(nullptr);
        dpi = unsigned(::GetDeviceCaps(screen, LOGPIXELSX));
        ::ReleaseDC(nullptr, screen);
    }
    return dpi == 0 ? 96 : dpi;
}

HostRect HostFrameForMonitor(HostRect logical)
{
    // At 144 DPI the origin 10, 10 becomes 15, 15 and 1280 x 720 becomes 1920 x 1080.
    return scaleForDpi(logical, MonitorDpiAt(POINT{logical.x, logical.y}));
}

HostRect PlaceHiddenWindow(HWND window, HostRect logical)
{
    const HostRect frame = HostFrameForMonitor(logical);
    ::SetWindowPos(window, nullptr, frame.x, frame.y, frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
    return frame;
}

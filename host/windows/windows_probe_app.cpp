// The probe's stand-in for the app library: it takes the window and closes it at once, so that a
// start of the probe on Windows runs its message loop to the end.
#include <windows.h>

extern "C" __declspec(dllexport) int vtx_app_main(void *window, int argc, const char *const *argv)
{
    (void)argc;
    (void)argv;
    return ::PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0) ? 0 : 1;
}

/*
 * Pairs a successful CoInitializeEx with one CoUninitialize through a flag that both functions
 * share.
 */
#include "win32_com_apartment.h"

#include <windows.h>
#include <objbase.h>

namespace {
bool g_comEntered = false;
} // namespace

void EnterComApartment()
{
    g_comEntered = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void LeaveComApartment()
{
    if (!g_comEntered)
        return;
    g_comEntered = false;
    ::CoUninitialize();
}

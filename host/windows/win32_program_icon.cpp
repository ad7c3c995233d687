/*
 * Loads the icon from the running program's own resources, without LR_SHARED, so the handle is the
 * caller's alone.
 */
#include "win32_program_icon.h"

HICON LoadProgramIcon()
{
    constexpr int kProgramIcon = 101;
    constexpr int kIconSize = 64;
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, kIconSize, kIconSize, 0));
}

#pragma once

#include <windows.h>

// The program file's icon, group 101, at 64 x 64 pixels; none when the program carries none. The
// caller destroys it.
HICON LoadProgramIcon();

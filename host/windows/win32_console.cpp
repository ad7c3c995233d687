/*
 * Finds the process a console: the parent's first, a new one only under a debugger, else none.
 */
#include "win32_console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

void CreateDebugConsole()
{
    // Fails when the process already has a console; the streams then keep their targets.
    if (::AllocConsole() == 0)
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

ConsoleSource AttachOrCreateConsole()
{
    if (::AttachConsole(ATTACH_PARENT_PROCESS) != 0)
        return ConsoleSource::parent;
    if (!::IsDebuggerPresent())
        return ConsoleSource::none;
    CreateDebugConsole();
    return ConsoleSource::debugger;
}

// Starts one Windows command line as it stands and answers with its exit code: the tests' way to
// give a program a command line that the Unix side cannot spell (an unpaired surrogate, quotes
// exactly placed), and a parent with a console or without one. A console program; its arguments
// are "console" or "no-console", then the command line as UTF-16 code units, each four hexadecimal
// digits. The program starts without a console of its own either way, as a GUI program does on
// Windows (Wine would otherwise hand it the parent's).
#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3 || std::wcslen(argv[2]) % 4 != 0)
        return 120;
    const bool console = std::wstring(argv[1]) == L"console";
    std::wstring commandLine;
    for (const wchar_t *unit = argv[2]; *unit != L'\0'; unit += 4)
        commandLine += wchar_t(std::wcstoul(std::wstring(unit, 4).c_str(), nullptr, 16));
    if (console)
        ::AllocConsole(); // no-op when Wine gave one already
    else
        ::FreeConsole();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                          &startup, &process))
        return 121;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 122;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return int(code);
}

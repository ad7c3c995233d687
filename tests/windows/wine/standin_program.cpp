// Stands in for the running app during a self-update. Started with
//   --handover <program> <command line> <working folder> [NAME=value ...]
// (the app's hand-over, as the library makes it), it starts the command processor as the app does:
// the program's quoted path and the command line as it stands, in that folder, with those variables
// added to its own environment, no window, standard handles on the null device. Then it keeps
// running until something ends it. Started without arguments (by the script, after the installer),
// it notes that and exits.
#include "standin_log.h"

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t **arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count < 5 || std::wstring(arguments[1]) != L"--handover") {
        standinLog("program started again");
        return 0;
    }
    std::wstring commandLine = L"\"" + std::wstring(arguments[2]) + L"\" " + arguments[3];
    const std::wstring folder = arguments[4];
    for (int i = 5; i < count; ++i) {
        const std::wstring entry = arguments[i];
        const size_t equals = entry.find(L'=');
        ::SetEnvironmentVariableW(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str());
    }
    ::LocalFree(arguments);

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE nul = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, folder.c_str(), &startup, &process)) {
        standinLog("program could not start the script");
        return 2;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    standinLog("program handed over");
    // Runs on until the script ends it.
    for (;;)
        ::Sleep(1000);
}

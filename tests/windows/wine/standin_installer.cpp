// Stands in for the downloaded installer: notes its arguments and whether the app still runs,
// takes a moment (so that a script that does not wait for it is caught), notes its end and exits
// with the code in VTX_STANDIN_INSTALLER_EXIT (0 without it).
#include "standin_log.h"

#include <tlhelp32.h>

namespace {

bool processRuns(const wchar_t *imageName)
{
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found; more = ::Process32NextW(snapshot, &entry))
        found = ::lstrcmpiW(entry.szExeFile, imageName) == 0;
    ::CloseHandle(snapshot);
    return found;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The command line after the program's own (quoted) path.
    std::wstring line = ::GetCommandLineW();
    const size_t end = line.front() == L'"' ? line.find(L'"', 1) : line.find(L' ');
    line = end == std::wstring::npos ? std::wstring() : line.substr(end + 1);
    while (!line.empty() && line.front() == L' ')
        line.erase(0, 1);
    standinLog("installer arguments " + standinUtf8(line));
    standinLog(std::string("installer sees the program ") + (processRuns(L"vantorixdesk.exe") ? "running" : "ended"));
    ::Sleep(1500);
    standinLog("installer done");
    const std::wstring code = standinEnvironment(L"VTX_STANDIN_INSTALLER_EXIT");
    return code.empty() ? 0 : _wtoi(code.c_str());
}

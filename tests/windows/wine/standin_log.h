#pragma once

// One line appended to the log named by VTX_STANDIN_LOG, opened and closed for each line so that
// the stand-ins, started one after another by the script, write in the order they ran.
#include <windows.h>

#include <string>

inline std::string standinUtf8(const std::wstring &text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

inline std::wstring standinEnvironment(const wchar_t *name)
{
    wchar_t value[4096];
    const DWORD length = ::GetEnvironmentVariableW(name, value, DWORD(std::size(value)));
    return length > 0 && length < std::size(value) ? std::wstring(value, length) : std::wstring();
}

inline void standinLog(const std::string &line)
{
    const std::wstring path = standinEnvironment(L"VTX_STANDIN_LOG");
    if (path.empty())
        return;
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

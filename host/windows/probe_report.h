#pragma once

// The probe's account of a start, for the tests that run it under Wine: one line appended per
// event to the file named by VTX_PROBE_REPORT (nothing without it). The probe and its stand-in app
// library both write; each line is opened, written and closed on its own.
#include <windows.h>

#include <cstdio>
#include <string>

inline void ProbeReport(const std::string &line)
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = ::GetEnvironmentVariableW(L"VTX_PROBE_REPORT", path, DWORD(std::size(path)));
    if (length == 0 || length >= std::size(path))
        return;
    const HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

// The apartment the calling thread is in: "single-threaded", "multi-threaded" or "none".
inline std::string ProbeApartment()
{
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    if (FAILED(::CoGetApartmentType(&type, &qualifier)))
        return "none";
    return type == APTTYPE_STA || type == APTTYPE_MAINSTA ? "single-threaded" : "multi-threaded";
}

inline std::string ProbeHex(unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", value);
    return text;
}

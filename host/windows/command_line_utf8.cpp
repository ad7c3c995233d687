#include "command_line_utf8.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <limits>

std::string ToUtf8(const wchar_t *text)
{
    if (text == nullptr)
        return std::string();
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    const int length = size - 1;
    if (length <= 0 || static_cast<size_t>(length) > std::string().max_size())
        return std::string();
    // The characters without their terminator: with -1 the terminator would be written as well, and
    // a buffer of exactly the text's length would be too small for it.
    const std::size_t characters = std::wcslen(text);
    if (characters > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::string();
    std::string result(static_cast<size_t>(length), '\0');
    const int converted = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(characters),
                                                result.data(), length, nullptr, nullptr);
    if (converted == 0)
        return std::string();
    return result;
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    int count = 0;
    wchar_t **split = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (split == nullptr)
        return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(ToUtf8(split[i]));
    ::LocalFree(split);
    return arguments;
}

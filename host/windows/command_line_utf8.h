#pragma once

#include <string>
#include <vector>

// The process's arguments without the program path, as UTF-8.
std::vector<std::string> CommandLineArgumentsUtf8();
// Strict conversion; an empty text for none or for text that cannot be converted.
std::string ToUtf8(const wchar_t *text);

#pragma once

#include <QString>

// SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits; no salt.
[[nodiscard]] QString hashPassword(const QString &text);

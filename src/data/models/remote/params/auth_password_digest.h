#pragma once

#include <QString>

// The form in which every password travels to the account endpoints: the lower-case hex
// SHA-256 of its UTF-8 bytes, without salt, as the back-end expects it.
namespace AuthPasswordDigest {
[[nodiscard]] QString of(const QString &password);
}

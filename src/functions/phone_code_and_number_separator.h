#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct PhoneCodeAndNumber final {
    std::optional<QString> number;
    std::optional<QString> phoneCode;

    bool operator==(const PhoneCodeAndNumber &other) const = default;
};

// Splits a stored phone text into national number and country phone code. `phoneCodes` are the
// countries' phone codes ("+971") in the country list's order; the first one that prefixes the
// text wins, with or without its "+" (without it only when the bare code has two digits or more).
[[nodiscard]] PhoneCodeAndNumber phoneCodeAndNumberSeparator(const std::optional<QString> &phone,
                                                             const QStringList &phoneCodes);

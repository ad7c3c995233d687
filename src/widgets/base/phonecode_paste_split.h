#pragma once

#include "data/models/remote/country_remote_model.h"

#include <QList>
#include <QString>

#include <optional>

// What a pasted phone text becomes in the phone-code field: the dialling code found (as the
// country's own `phonecode` text) and the number.
struct PhonecodePasteSplit {
    std::optional<QString> phoneCode;
    QString number;

    // Spaces are removed first. Only a text that begins with "+" or "00" is split; the longest
    // dialling code that begins it wins ("+1868" over "+1"), the first country in list order among
    // codes of equal length. Anything else comes back whole as the number, without a code.
    [[nodiscard]] static PhonecodePasteSplit split(const QString &pasted, const QList<CountryRemoteModel> &countries);

    friend bool operator==(const PhonecodePasteSplit &, const PhonecodePasteSplit &) = default;
};

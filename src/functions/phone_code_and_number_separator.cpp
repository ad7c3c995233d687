/*
 * Cuts the first listed code that prefixes the text, not the longest: with "+1" listed before
 * "+1242", "+12425550100" gives "+1" and "2425550100".
 */
#include "functions/phone_code_and_number_separator.h"

PhoneCodeAndNumber phoneCodeAndNumberSeparator(const std::optional<QString> &phone, const QStringList &phoneCodes)
{
    if (!phone)
        return {};
    const QString text = phone->trimmed();
    // A text under ten characters is kept whole, even if it starts with a code: "+97150123" has
    // nine.
    if (text.size() < 10)
        return {text, std::nullopt};
    for (const QString &code : phoneCodes) {
        const QString bare = code.startsWith(QLatin1Char('+')) ? code.mid(1) : code;
        // An empty code would prefix every text.
        const bool withPlus = !code.isEmpty() && text.startsWith(code);
        const bool withoutPlus = bare.size() >= 2 && text.startsWith(bare);
        if (!withPlus && !withoutPlus)
            continue;
        const QString prefix = withPlus ? code : bare;
        // The code is returned as listed, also when the text lacked the plus: "971501234567" gives
        // "501234567" and "+971".
        return {text.mid(prefix.size()).trimmed(), code};
    }
    return {text, std::nullopt};
}

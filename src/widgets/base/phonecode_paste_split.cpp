/*
 * Splits a pasted phone text by prefix: the text and the countries' codes pass through
 * internationalForm so that "0049" and "+49" compare alike, while the result carries the winning
 * country's own spelling.
 */
#include "phonecode_paste_split.h"

namespace {

// "+49", "49" and "0049" all read as "+49"; empty when nothing is left.
QString internationalForm(QString code)
{
    code.remove(QLatin1Char(' '));
    if (code.startsWith(QLatin1String("00")))
        code = code.mid(2);
    else if (code.startsWith(QLatin1Char('+')))
        code = code.mid(1);
    return code.isEmpty() ? QString() : QLatin1Char('+') + code;
}

} // namespace

PhonecodePasteSplit PhonecodePasteSplit::split(const QString &pasted, const QList<CountryRemoteModel> &countries)
{
    QString text = pasted;
    text.remove(QLatin1Char(' '));
    if (!text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1String("00")))
        return {std::nullopt, text};
    const QString international = internationalForm(text);
    const CountryRemoteModel *best = nullptr;
    qsizetype bestLength = 0;
    for (const auto &country : countries) {
        const QString code = internationalForm(country.phonecode);
        // The strict comparison skips empty codes and keeps the earlier country on a tie.
        // "0049301" becomes "+49301", "+49" matches with length 3, and "301" is left as the
        // number.
        if (code.size() > bestLength && international.startsWith(code)) {
            best = &country;
            bestLength = code.size();
        }
    }
    if (!best)
        return {std::nullopt, text};
    return {best->phonecode, international.mid(bestLength)};
}

/*
 * Filters the text of an amount field down to digits and groups them by thousands. formatValue
 * drops the old commas and whatever else the pattern refuses and moves the caret to match;
 * formatPattern reads the rest as a double and writes it back with commas. The base class calls
 * them in that order and uses isUserInput to tell typed characters from inserted ones.
 */
#include "functions/formatters/thousands_formatter.h"

#include <memory>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace {
// The default decimal format of the app's number locale, en_US: "," by thousands, up to three decimals.
icu::NumberFormat *sharedFormat()
{
    static std::unique_ptr<icu::NumberFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createInstance(icu::Locale("en_US"), status));
        if (U_FAILURE(status))
            f.reset();
        return f;
    }();
    return format.get();
}
} // namespace

ThousandsFormatter::ThousandsFormatter(bool allowFraction, bool isCurrency)
    : m_allowFraction(allowFraction), m_isCurrency(isCurrency), m_decimalSeparator(QLatin1Char('.'))
{
    // With fractions the pattern takes a run of digits and at most one separator right after it,
    // so a separator with no digit before it, as in ".5", is dropped.
    const QString separator = QRegularExpression::escape(QString(m_decimalSeparator));
    m_decimalRegex =
        QRegularExpression(allowFraction ? QStringLiteral("[0-9]+([%1])?").arg(separator) : QStringLiteral("\\d+"));
}

QString ThousandsFormatter::formatNumber(double value)
{
    icu::NumberFormat *format = sharedFormat();
    if (!format)
        return QString::number(value);
    icu::UnicodeString out;
    format->format(value, out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

TextEditingValue ThousandsFormatter::formatValue(const TextEditingValue &oldValue, const TextEditingValue &newValue)
{
    // Keep only what the pattern allows; the caret stays behind the same kept character.
    QString kept;
    int caret = 0;
    auto matches = m_decimalRegex.globalMatch(newValue.text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int start = static_cast<int>(match.capturedStart());
        const int length = static_cast<int>(match.capturedLength());
        // Adds how much of this run lies before the caret. For "1,2345" with the caret at 3, the
        // run "1" adds 1 and "2345", starting at 2, adds 1: kept is "12345" with the caret at 2.
        caret += qBound(0, newValue.selectionExtent - start, length);
        kept += match.captured(0);
    }
    // One decimal separator only: a second one is refused, the field keeps its value.
    if (m_allowFraction && kept.count(m_decimalSeparator) > 1) {
        QString previous;
        auto old = m_decimalRegex.globalMatch(oldValue.text);
        while (old.hasNext())
            previous += old.next().captured(0);
        return TextEditingValue::collapsed(previous.count(m_decimalSeparator) > 1 ? QString() : previous,
                                           qMin<int>(oldValue.selectionExtent, previous.size()));
    }
    return TextEditingValue::collapsed(kept, caret);
}

QString ThousandsFormatter::formatPattern(const QString &givenDigits)
{
    // A cleared field stays empty instead of showing 0.
    if (givenDigits.isEmpty())
        return {};
    QString digits = givenDigits;
    if (m_isCurrency) {
        digits.remove(QLatin1Char('$'));
        digits.remove(QChar(0x20B9));
        digits.remove(QChar(0x00A5));
    }
    bool ok = false;
    if (!m_allowFraction) {
        const double value = digits.toDouble(&ok);
        return formatNumber(ok ? value : 0);
    }
    QString readable = digits;
    if (m_decimalSeparator != QLatin1Char('.')) {
        const qsizetype at = readable.indexOf(m_decimalSeparator);
        if (at >= 0)
            readable[at] = QLatin1Char('.');
    }
    const double value = readable.toDouble(&ok);
    const QString written = formatNumber(ok ? value : 0);
    // The double loses a trailing "." or ".0", so they are put back: otherwise "12." would turn
    // into "12" at once and "12.05" could not be typed digit by digit.
    if (digits.endsWith(m_decimalSeparator))
        return written + m_decimalSeparator;
    if (digits.endsWith(QString(m_decimalSeparator) + QLatin1Char('0')))
        return written + m_decimalSeparator + QLatin1Char('0');
    return written;
}

bool ThousandsFormatter::isUserInput(QChar character) const
{
    return character == m_decimalSeparator || m_decimalRegex.match(QString(character)).hasMatch();
}

/*
 * Turns number texts into grouped display texts through ICU. formatText sends a quantity through a
 * 64-bit integer and an amount through a double; both fetch their DecimalFormat from a per-thread
 * cache and hand back the given text when it cannot be read or no format could be made. The
 * overload taking a double writes two fixed decimals first and then joins the same path.
 */
#include "functions/format_text.h"

#include "functions/text_conversions.h"

#include <QHash>

#include <memory>
#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {
// Copies the UTF-16 units as they are; both libraries use that encoding, so nothing is converted.
icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

std::unique_ptr<icu::DecimalFormat> makeFormat(const QString &pattern, const QString &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(locale.toLatin1().constData());
    auto *symbols = new icu::DecimalFormatSymbols(icuLocale, status);
    if (U_FAILURE(status)) {
        delete symbols;
        return nullptr;
    }
    // The format adopts the symbols.
    auto format = std::make_unique<icu::DecimalFormat>(toIcu(pattern), symbols, status);
    if (U_FAILURE(status))
        return nullptr;
    // ICU rounds halves to even by default; half up turns 0.125 with two decimals into 0.13
    // instead of 0.12.
    format->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    return format;
}

// The formats made so far on this thread, by pattern and locale (none where one could not be
// made): making one reads the locale's symbols, many times the work of formatting a number with it.
const icu::DecimalFormat *sharedFormat(const QString &pattern, const QString &locale)
{
    thread_local QHash<QString, std::shared_ptr<icu::DecimalFormat>> formats;
    // The newline keeps pattern and locale apart in the key. A null format is stored as well, so a
    // failed pair is not tried again on this thread.
    const QString key = pattern + QLatin1Char('\n') + locale;
    const auto found = formats.constFind(key);
    if (found != formats.constEnd())
        return found->get();
    std::shared_ptr<icu::DecimalFormat> format(makeFormat(pattern, locale).release());
    formats.insert(key, format);
    return format.get();
}

QString formatQuantity(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    // The pattern groups the last three digits and then by twos: 1234567 gives "12,34,567".
    const icu::DecimalFormat *format = sharedFormat(QStringLiteral("#,##,##0"), QStringLiteral("en_US"));
    if (!format)
        return text;
    icu::UnicodeString out;
    format->format(static_cast<int64_t>(value), out);
    return fromIcu(out);
}

QString formatAmount(const QString &text, int decimalRange, const QString &locale)
{
    // A decimalRange of 2 gives "#,##0.00". The comma and the point are pattern signs here; the
    // locale's own separators are what gets written and parsed.
    QString pattern = QStringLiteral("#,##0");
    if (decimalRange > 0)
        pattern += QLatin1Char('.') + QString(decimalRange, QLatin1Char('0'));
    const icu::DecimalFormat *format = sharedFormat(pattern, locale);
    if (!format)
        return text;
    const icu::UnicodeString grouping =
        format->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    icu::UnicodeString input = toIcu(text.trimmed());
    if (!grouping.isEmpty())
        input.findAndReplace(grouping, icu::UnicodeString());
    if (input.isEmpty())
        return text;
    icu::Formattable number;
    icu::ParsePosition position(0);
    // parse stops at the first character it cannot use, "12abc" at index 2, without reporting an
    // error, so the index reached has to be compared with the length.
    format->parse(input, number, position);
    // The whole text must be the number.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const double value = number.getDouble(status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString out;
    format->format(value, out);
    return fromIcu(out);
}
} // namespace

QString formatText(const QString &text, const FormatTextOptions &options)
{
    if (text == QLatin1String("N/A"))
        return text;
    if (options.isQuantity)
        return formatQuantity(text);
    return formatAmount(text, qMax(0, options.decimalRange), options.locale);
}

QString formatAmount(double value)
{
    const QString fixed = QString::number(value, 'f', 2);
    return formatText(fixed, FormatTextOptions{TextConversions::getDecimalRange(fixed)});
}

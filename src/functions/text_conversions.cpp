/*
 * Stateless conversions between the texts of fields or requests and the values behind them:
 * numbers, currencies, colours, periods and web addresses. Input that cannot be converted raises
 * no error but gives a fallback: no value, usd or an empty text. Commas have to be removed before
 * finiteNumber reads an amount, as it takes no group separators. Both address checks try one
 * shared pattern first and turn to QUrl only when it does not match.
 */
#include "functions/text_conversions.h"

#include "constants/app_colors.h"
#include "l10n/app_localizations.h"
#include "l10n/timeago_formatter.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

QString TextConversions::removeCommaDilimitter(const QString &text)
{
    QString result = text;
    return result.remove(QLatin1Char(','));
}

bool TextConversions::toBool(const QString &text)
{
    return text == QLatin1String("1");
}

std::optional<double> TextConversions::finiteNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QString> TextConversions::presentText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Trimmed for the test only: " abc " comes back with its spaces. The word "null" counts as
    // absent in lower case only.
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("null"))
        return std::nullopt;
    return text;
}

QColor TextConversions::withColorOpacity(const QColor &color, double opacity)
{
    return AppColors::withOpacity(color, opacity);
}

QString TextConversions::getTimelineString(GraphAnalysisTimelineFilterEnum value)
{
    switch (value) {
    case GraphAnalysisTimelineFilterEnum::ytd: return QStringLiteral("YTD");
    case GraphAnalysisTimelineFilterEnum::m1: return QStringLiteral("1M");
    case GraphAnalysisTimelineFilterEnum::m3: return QStringLiteral("3M");
    case GraphAnalysisTimelineFilterEnum::m6: return QStringLiteral("6M");
    case GraphAnalysisTimelineFilterEnum::q1: return QStringLiteral("Q1");
    case GraphAnalysisTimelineFilterEnum::q2: return QStringLiteral("Q2");
    case GraphAnalysisTimelineFilterEnum::q3: return QStringLiteral("Q3");
    case GraphAnalysisTimelineFilterEnum::q4: return QStringLiteral("Q4");
    case GraphAnalysisTimelineFilterEnum::y1: return QStringLiteral("1Y");
    case GraphAnalysisTimelineFilterEnum::y3: return QStringLiteral("3Y");
    case GraphAnalysisTimelineFilterEnum::y5: return QStringLiteral("5Y");
    }
    return {};
}

QString TextConversions::timeAgo(const QDateTime &date)
{
    // The language is read at each call, so a text made before a language change has to be asked
    // for again.
    return TimeagoFormatter::format(date, AppLocalizations::currentLanguageCode());
}

bool TextConversions::hasWebAddressForm(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^((((H|h)(T|t)|(F|f))(T|t)(P|p)((S|s)?))\\://)?(www.|[a-zA-Z0-9].)[a-zA-Z0-9\\-\\.]+\\.[a-zA-Z]{2,6}"
        "(\\:[0-9]{1,5})*(/($|[a-zA-Z0-9\\.\\,\\;\\?\\'\\\\\\+&amp;%\\$#\\=~_\\-]+))*$"));
    return form.match(text).hasMatch();
}

bool TextConversions::isValidURL(const QString &text)
{
    if (hasWebAddressForm(text))
        return true;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && (!url.host().isEmpty() || !url.path().isEmpty());
}

bool TextConversions::isValidWebsite(const QString &text)
{
    if (hasWebAddressForm(text))
        return true;
    const QUrl url(text, QUrl::StrictMode);
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                     QStringLiteral("ftps")};
    return url.isValid() && schemes.contains(url.scheme().toLower()) && !url.host().isEmpty();
}

int TextConversions::getDecimalRange(const QString &text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // Has to come before the trailing-zero test below, which would give 1 for "5.0". So "5" and
    // "5.00" give 0, "5.5" and "5.50" give 1, "5.25" gives 2.
    if (dot < 0 || text.endsWith(QLatin1String(".00")) || text.endsWith(QLatin1String(".0")))
        return 0;
    const QString fraction = text.mid(dot + 1);
    if (fraction.size() == 1 || fraction.endsWith(QLatin1Char('0')))
        return 1;
    return 2;
}

VDCurrencyEnum TextConversions::getCurrencyEnum(const std::optional<QString> &text)
{
    if (!text)
        return VDCurrencyEnum::usd;
    const QString t = text->toLower();
    if (t == QLatin1String("usd") || t == QLatin1String("$"))
        return VDCurrencyEnum::usd;
    // The sign is not ASCII: QLatin1String would read its UTF-8 bytes as separate characters and
    // never match.
    if (t == QLatin1String("rmb") || t == QStringLiteral("¥"))
        return VDCurrencyEnum::rmb;
    if (t == QLatin1String("inr") || t == QStringLiteral("₹"))
        return VDCurrencyEnum::inr;
    if (t == QLatin1String("aed"))
        return VDCurrencyEnum::aed;
    return VDCurrencyEnum::usd;
}

QString TextConversions::currencySymbol(VDCurrencyEnum currency)
{
    switch (currency) {
    case VDCurrencyEnum::usd: return QStringLiteral("$");
    case VDCurrencyEnum::aed: return {};
    case VDCurrencyEnum::rmb: return QStringLiteral("¥");
    case VDCurrencyEnum::inr: return QStringLiteral("₹");
    }
    return {};
}

/*
 * Formats dates through QLocale, in the default locale or a fixed US English one, and picks the
 * English ordinal endings.
 */
#include "app_date_format.h"

#include "l10n/app_localizations.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace AppDateFormat {

QString format(const QDate &date, const QString &pattern)
{
    // A new QLocale takes the default in force at this call, so a language change shows at the
    // next one.
    return QLocale().toString(date, pattern);
}

QString format(const QDateTime &dateTime, const QString &pattern)
{
    return QLocale().toString(dateTime, pattern);
}

QString formatEnUs(const QDate &date, const QString &pattern)
{
    static const QLocale enUs(QLocale::English, QLocale::UnitedStates);
    return enUs.toString(date, pattern);
}

QString ordinalSuffix(int day)
{
    return ordinalSuffix(day, AppLocalizations::currentLanguageCode());
}

QString ordinalSuffix(int day, const QString &languageCode)
{
    if (languageCode != QLatin1String("en"))
        return {};
    // Tested before the last digit, which would make 12 "12nd"; 22 does get "nd".
    if (day >= 11 && day <= 13)
        return QStringLiteral("th");
    switch (day % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

} // namespace AppDateFormat

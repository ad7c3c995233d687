#pragma once

#include <QString>

class QDate;
class QDateTime;

// The one rule for the dates the app shows: the screen gives the pattern ("MMM dd, yyyy"), and
// the names in it (months, weekdays, AM and PM) and its digits are those of the date
// formatter's default locale, the interface language, which the catalog sets with the language.
// Only a screen that names "en_US" for a part of a date (the weekday beside a matrix group's
// dates) writes that part in English. Amounts and quantities do not follow this locale: their
// texts are written in "en_US" (formatText).
namespace AppDateFormat {

[[nodiscard]] QString format(const QDate &date, const QString &pattern);
[[nodiscard]] QString format(const QDateTime &dateTime, const QString &pattern);
// The same pattern in "en_US", for the parts a screen names that locale for.
[[nodiscard]] QString formatEnUs(const QDate &date, const QString &pattern);
// The English ordinal ending of a day of the month ("st", "nd", "rd", "th"; "th" for 11 to 13)
// while the interface is English; nothing in the other languages, whose day stands alone.
[[nodiscard]] QString ordinalSuffix(int day);
[[nodiscard]] QString ordinalSuffix(int day, const QString &languageCode);

} // namespace AppDateFormat

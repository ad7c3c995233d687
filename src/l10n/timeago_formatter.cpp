/*
 * Turns the time between a date and a clock into a short phrase. Message sets live in one registry
 * keyed by language code; formatting picks the set of the code, or the long English one, measures
 * the elapsed milliseconds, lets a table of steps choose the unit and its text, and joins that
 * with the set's "ago" words. The registry has no lock, so registration and formatting belong on
 * the same thread.
 */
#include "l10n/timeago_formatter.h"

#include "l10n/timeago_lookup_messages.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QtDebug>

#include <cmath>
#include <optional>

namespace {

// The formatter's own messages, for a code that has no registered set.
constexpr TimeagoLookupMessages kLongEnglish{
    u"",         u"ago",   u"",        u"from now",      u"a moment",  u"a minute",     u"%1 minutes", u"about an hour",
    u"%1 hours", u"a day", u"%1 days", u"about a month", u"%1 months", u"about a year", u"%1 years",   u" "};

// Built on first use, so a set can be registered at any point of start-up without depending on the
// order of static initialisation.
QHash<QString, std::shared_ptr<const TimeagoLookupMessages>> &registry()
{
    static QHash<QString, std::shared_ptr<const TimeagoLookupMessages>> sets;
    return sets;
}

// Nearest whole number, a half away from zero.
qint64 nearest(double value)
{
    return static_cast<qint64>(std::round(value));
}

QString text(const char16_t *message)
{
    return QString::fromUtf16(message);
}

// The message with its count in place of "%1".
QString counted(const char16_t *message, qint64 count)
{
    return text(message).replace(QStringLiteral("%1"), QString::number(count));
}

// Expects a non-negative time, which format() ensures. The units stay fractions until a count is
// shown, so rounding never affects which step is chosen. A month is taken as 30 days and a year as
// 365.
QString message(const TimeagoLookupMessages &m, qint64 elapsedMs)
{
    const double seconds = double(elapsedMs) / 1000.0;
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60.0;
    const double days = hours / 24.0;
    const double months = days / 30.0;
    const double years = days / 365.0;
    // The first step whose amount is below its bound gives the message, with the step's count
    // when it has one; past the last, the years are counted.
    struct Step {
        double amount;
        double below;
        const char16_t *message;
        std::optional<double> count;
    };
    // The order matters, because a row relies on the earlier ones having failed. 100 seconds pass
    // both second rows and reach the minutes as 1.67, shown as 2; 80 minutes miss the 45 bound and
    // give the single hour. Rounding can reach the bound itself: 23.6 hours are still below 24 and
    // show as 24 hours.
    const Step steps[] = {
        {seconds, 45, m.lessThanOneMinute, seconds},
        {seconds, 90, m.aboutAMinute, std::nullopt},
        {minutes, 45, m.minutes, minutes},
        {minutes, 90, m.aboutAnHour, std::nullopt},
        {hours, 24, m.hours, hours},
        {hours, 48, m.aDay, std::nullopt},
        {days, 30, m.days, days},
        {days, 60, m.aboutAMonth, std::nullopt},
        {days, 365, m.months, months},
        {years, 2, m.aboutAYear, std::nullopt},
    };
    for (const Step &step : steps) {
        if (step.amount < step.below)
            return step.count ? counted(step.message, nearest(*step.count)) : text(step.message);
    }
    // Reached from 730 days on, so the count is at least 2; 913 days are 2.501 years and show as
    // 3.
    return counted(m.years, nearest(years));
}

} // namespace

void TimeagoFormatter::setLocaleMessages(const QString &languageCode,
                                         std::shared_ptr<const TimeagoLookupMessages> messages)
{
    // A null set is ignored and leaves the earlier one in place, so format() can use what it finds
    // without a null check.
    if (messages)
        registry().insert(languageCode, std::move(messages));
}

bool TimeagoFormatter::hasLocaleMessages(const QString &languageCode)
{
    return registry().contains(languageCode);
}

QString TimeagoFormatter::format(const QDateTime &date, const QString &languageCode, const QDateTime &clock)
{
    const TimeagoLookupMessages *messages = &kLongEnglish;
    if (const auto it = registry().constFind(languageCode); it != registry().constEnd()) {
        messages = it->get();
    } else {
        // Remembers the codes already reported, so a list that formats many dates logs one warning
        // per code.
        static QSet<QString> reported;
        if (!reported.contains(languageCode)) {
            reported.insert(languageCode);
            qWarning().noquote() << "No relative-time messages for" << languageCode << "- using English";
        }
    }
    const QDateTime now = clock.isValid() ? clock : QDateTime::currentDateTime();
    const qint64 elapsedMs = std::max<qint64>(0, now.toMSecsSinceEpoch() - date.toMSecsSinceEpoch());

    QStringList parts;
    // Empty parts are dropped before joining, so a set without a prefix gets no separator at its
    // start.
    for (const QString &part : {text(messages->prefixAgo), message(*messages, elapsedMs), text(messages->suffixAgo)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(text(messages->wordSeparator));
}

QString TimeagoFormatter::format(const QDateTime &date, const QString &languageCode)
{
    return format(date, languageCode, QDateTime::currentDateTime());
}

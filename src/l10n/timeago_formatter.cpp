#include "l10n/timeago_formatter.h"

#include "l10n/timeago_lookup_messages.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QtDebug>

#include <cmath>

namespace {

// The formatter's own messages, for a code that has no registered set.
class LongEnglishMessages final : public TimeagoLookupMessages {
public:
    QString prefixAgo() const override { return {}; }
    QString suffixAgo() const override { return QStringLiteral("ago"); }
    QString prefixFromNow() const override { return {}; }
    QString suffixFromNow() const override { return QStringLiteral("from now"); }
    QString lessThanOneMinute(qint64) const override { return QStringLiteral("a moment"); }
    QString aboutAMinute() const override { return QStringLiteral("a minute"); }
    QString minutes(qint64 n) const override { return QStringLiteral("%1 minutes").arg(n); }
    QString aboutAnHour() const override { return QStringLiteral("about an hour"); }
    QString hours(qint64 n) const override { return QStringLiteral("%1 hours").arg(n); }
    QString aDay() const override { return QStringLiteral("a day"); }
    QString days(qint64 n) const override { return QStringLiteral("%1 days").arg(n); }
    QString aboutAMonth() const override { return QStringLiteral("about a month"); }
    QString months(qint64 n) const override { return QStringLiteral("%1 months").arg(n); }
    QString aboutAYear() const override { return QStringLiteral("about a year"); }
    QString years(qint64 n) const override { return QStringLiteral("%1 years").arg(n); }
    QString wordSeparator() const override { return QStringLiteral(" "); }
};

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

QString message(const TimeagoLookupMessages &m, qint64 elapsedMs)
{
    const double seconds = double(elapsedMs) / 1000.0;
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60.0;
    const double days = hours / 24.0;
    const double months = days / 30.0;
    const double years = days / 365.0;
    if (seconds < 45)
        return m.lessThanOneMinute(nearest(seconds));
    if (seconds < 90)
        return m.aboutAMinute();
    if (minutes < 45)
        return m.minutes(nearest(minutes));
    if (minutes < 90)
        return m.aboutAnHour();
    if (hours < 24)
        return m.hours(nearest(hours));
    if (hours < 48)
        return m.aDay();
    if (days < 30)
        return m.days(nearest(days));
    if (days < 60)
        return m.aboutAMonth();
    if (days < 365)
        return m.months(nearest(months));
    if (years < 2)
        return m.aboutAYear();
    return m.years(nearest(years));
}

} // namespace

void TimeagoFormatter::setLocaleMessages(const QString &languageCode,
                                         std::shared_ptr<const TimeagoLookupMessages> messages)
{
    if (messages)
        registry().insert(languageCode, std::move(messages));
}

bool TimeagoFormatter::hasLocaleMessages(const QString &languageCode)
{
    return registry().contains(languageCode);
}

QString TimeagoFormatter::format(const QDateTime &date, const QString &languageCode, const QDateTime &clock)
{
    static const LongEnglishMessages fallback;
    const TimeagoLookupMessages *messages = &fallback;
    if (const auto it = registry().constFind(languageCode); it != registry().constEnd()) {
        messages = it->get();
    } else {
        static QSet<QString> reported;
        if (!reported.contains(languageCode)) {
            reported.insert(languageCode);
            qWarning().noquote() << "No relative-time messages for" << languageCode << "- using English";
        }
    }
    const QDateTime now = clock.isValid() ? clock : QDateTime::currentDateTime();
    const qint64 elapsedMs = std::max<qint64>(0, now.toMSecsSinceEpoch() - date.toMSecsSinceEpoch());

    QStringList parts;
    for (const QString &part : {messages->prefixAgo(), message(*messages, elapsedMs), messages->suffixAgo()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(messages->wordSeparator());
}

QString TimeagoFormatter::format(const QDateTime &date, const QString &languageCode)
{
    return format(date, languageCode, QDateTime::currentDateTime());
}

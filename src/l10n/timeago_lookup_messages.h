#pragma once

#include <QString>

// One language's messages for the relative-time formatter. The messages that take a count
// put it at their start; the fixed ones ("about a minute") take none.
class TimeagoLookupMessages {
public:
    virtual ~TimeagoLookupMessages() = default;

    [[nodiscard]] virtual QString prefixAgo() const = 0;
    [[nodiscard]] virtual QString suffixAgo() const = 0;
    // Times in the future; the app formats past times only, so these are never shown.
    [[nodiscard]] virtual QString prefixFromNow() const = 0;
    [[nodiscard]] virtual QString suffixFromNow() const = 0;
    [[nodiscard]] virtual QString lessThanOneMinute(qint64 seconds) const = 0;
    [[nodiscard]] virtual QString aboutAMinute() const = 0;
    [[nodiscard]] virtual QString minutes(qint64 minutes) const = 0;
    [[nodiscard]] virtual QString aboutAnHour() const = 0;
    [[nodiscard]] virtual QString hours(qint64 hours) const = 0;
    [[nodiscard]] virtual QString aDay() const = 0;
    [[nodiscard]] virtual QString days(qint64 days) const = 0;
    [[nodiscard]] virtual QString aboutAMonth() const = 0;
    [[nodiscard]] virtual QString months(qint64 months) const = 0;
    [[nodiscard]] virtual QString aboutAYear() const = 0;
    [[nodiscard]] virtual QString years(qint64 years) const = 0;
    [[nodiscard]] virtual QString wordSeparator() const = 0;
};

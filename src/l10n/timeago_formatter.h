#pragma once

#include <QString>

#include <memory>

class QDateTime;
class TimeagoLookupMessages;

// The relative-time formatter: message sets registered by language code, and the text of how
// long ago a date was ("5m ago", "vor 5 Min"). UI thread only.
class TimeagoFormatter final {
public:
    TimeagoFormatter() = delete;

    // Registers `messages` under `languageCode`, replacing the set held under that code.
    static void setLocaleMessages(const QString &languageCode, std::shared_ptr<const TimeagoLookupMessages> messages);
    [[nodiscard]] static bool hasLocaleMessages(const QString &languageCode);

    // How long before `clock` (now when invalid) `date` was, with the set of `languageCode`.
    // A code without a set gives long English messages. A date after `clock` counts as now.
    [[nodiscard]] static QString format(const QDateTime &date, const QString &languageCode, const QDateTime &clock);
    [[nodiscard]] static QString format(const QDateTime &date, const QString &languageCode);
};

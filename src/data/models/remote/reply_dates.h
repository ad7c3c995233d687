#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// The date reads of one reply (the rules of ReplyReader::date and requiredDate). Every local
// date costs the system a time-zone lookup, and a list reply repeats its dates (a label's
// creation date on every row that carries it, rows locked or followed up at the same moment):
// read `oncePerText`, a text read again gives the instant it gave the first time. Held only
// while one reply is read, so a change of the zone between replies shows.
class ReplyDates {
public:
    enum class Reading { eachTime, oncePerText };

    explicit ReplyDates(Reading reading = Reading::oncePerText) : m_reading(reading) {}

    // ReplyReader::parseDate of the text.
    [[nodiscard]] std::optional<QDateTime> parse(const QString &text);
    // ReplyReader::date of the member.
    [[nodiscard]] std::optional<QDateTime> date(const QJsonObject &object, const QString &key);
    // ReplyReader::requiredDate of the member.
    [[nodiscard]] QDateTime requiredDate(const QJsonObject &object, const QString &key, const char *record);

private:
    Reading m_reading;
    QHash<QString, std::optional<QDateTime>> m_read;
};

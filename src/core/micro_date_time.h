#pragma once

#include <QDateTime>

#include <compare>

// A date-time to the microsecond: a QDateTime (which holds milliseconds) and the microseconds
// within its last millisecond. It stands wherever a QDateTime does; turning it into a plain
// QDateTime drops the microseconds. Stored records hold their instants in this type so that an
// instant read from the store is written back unchanged.
class MicroDateTime : public QDateTime {
public:
    MicroDateTime() = default;
    // The instant of `value`, with no microseconds beyond its milliseconds.
    MicroDateTime(const QDateTime &value) : QDateTime(value) {} // NOLINT: stands in for a QDateTime

    // The instant `micros` microseconds after 1970-01-01 00:00:00 UTC, in local time.
    [[nodiscard]] static MicroDateTime fromMicrosSinceEpoch(qint64 micros);
    // Microseconds since 1970-01-01 00:00:00 UTC; 0 for an invalid value.
    [[nodiscard]] qint64 toMicrosSinceEpoch() const;
    // The microseconds within the millisecond, 0 to 999.
    [[nodiscard]] int microsecondsOfMillisecond() const { return m_micros; }

    // Compared by instant to the microsecond; a plain QDateTime counts as having none beyond its
    // milliseconds. Invalid values come before every valid one, as with QDateTime.
    friend bool operator==(const MicroDateTime &a, const MicroDateTime &b) { return order(a, b) == 0; }
    friend bool operator==(const MicroDateTime &a, const QDateTime &b) { return order(a, MicroDateTime(b)) == 0; }
    friend std::strong_ordering operator<=>(const MicroDateTime &a, const MicroDateTime &b) { return order(a, b); }
    friend std::strong_ordering operator<=>(const MicroDateTime &a, const QDateTime &b)
    {
        return order(a, MicroDateTime(b));
    }

private:
    static std::strong_ordering order(const MicroDateTime &a, const MicroDateTime &b)
    {
        if (a.isValid() != b.isValid())
            return a.isValid() ? std::strong_ordering::greater : std::strong_ordering::less;
        return a.toMicrosSinceEpoch() <=> b.toMicrosSinceEpoch();
    }

    int m_micros = 0;
};

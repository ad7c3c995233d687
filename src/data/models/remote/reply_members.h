#pragma once

#include "data/models/remote/reply_reader.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <QVarLengthArray>

#include <initializer_list>

// The members of one reply object under the keys a kind of record reads, taken in one walk over
// the object. A record read key by key searches its object once for every key; a list reply's
// rows read this way each walk their object once. A key the object lacks gives an undefined
// value, as QJsonObject::value does, so every read keeps its rule.
class ReplyMembers final {
public:
    // The keys one kind of record reads, each at its place (its index in the list).
    class Keys final {
    public:
        Keys(std::initializer_list<const char *> keys);
        [[nodiscard]] int placeOf(const QString &key) const { return m_places.value(key, -1); }
        [[nodiscard]] const QString &key(int place) const { return m_keys.at(place); }
        [[nodiscard]] int size() const { return int(m_keys.size()); }

    private:
        QStringList m_keys;
        QHash<QString, int> m_places;
    };

    ReplyMembers(const QJsonObject &object, const Keys &keys);

    // The member at that place of the keys.
    [[nodiscard]] ReplyReader::Member operator[](int place) const { return {m_values.at(place), m_keys.key(place)}; }

private:
    const Keys &m_keys;
    QVarLengthArray<QJsonValue, 24> m_values;
};

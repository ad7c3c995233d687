#pragma once

#include <QHashFunctions>
#include <QString>

// A recently quoted or ordered customer in memory: the customer's id and type.
struct RecentCustomerEntry {
    QString id;
    QString type;
    bool operator==(const RecentCustomerEntry &) const = default;
};

inline size_t qHash(const RecentCustomerEntry &entry, size_t seed = 0)
{
    return qHashMulti(seed, entry.id, entry.type);
}

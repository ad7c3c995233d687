#include "notification_local_repository.h"

#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <algorithm>

namespace {

bool belongsTo(const NotificationLocalModel &record, const NotificationLocalRepository::User &user)
{
    return record.partnerId == user.partnerId && record.userId == user.userId && record.role == user.role;
}

// Inside a transaction: the user's records, oldest first.
QList<NotificationLocalModel> userRecords(ObjectCollection<NotificationLocalModel> &collection,
                                          const NotificationLocalRepository::User &user)
{
    QList<NotificationLocalModel> records = collection.findAll();
    records.removeIf([&user](const NotificationLocalModel &r) { return !belongsTo(r, user); });
    std::stable_sort(records.begin(), records.end(), [](const auto &a, const auto &b) {
        return a.createdAt < b.createdAt;
    });
    return records;
}

} // namespace

QList<NotificationLocalModel> NotificationLocalRepository::loadNotifications(const User &user) const
{
    auto store = AppDatabase::instance();
    return store->writeTxn([&] {
        auto collection = store->collection<NotificationLocalModel>();
        return userRecords(collection, user);
    });
}

QList<NotificationLocalModel> NotificationLocalRepository::saveNotifications(QList<NotificationLocalModel> records,
                                                                             const User &user) const
{
    auto store = AppDatabase::instance();
    store->writeTxn([&] {
        auto collection = store->collection<NotificationLocalModel>();
        QStringList held;
        for (const auto &r : userRecords(collection, user))
            held << r.notificationId;
        for (auto &record : records) {
            if (held.contains(record.notificationId))
                continue;
            NotificationLocalModel stored = record;
            stored.partnerId = user.partnerId;
            stored.userId = user.userId;
            stored.role = user.role;
            stored.id = ObjectStore::autoIncrement;
            collection.put(stored);
            record = stored;
            held << record.notificationId;
        }
    });
    return records;
}

void NotificationLocalRepository::deleteNotifications(const QList<qint64> &ids) const
{
    if (ids.isEmpty())
        return;
    auto store = AppDatabase::instance();
    store->writeTxn([&] { store->collection<NotificationLocalModel>().removeAll(ids); });
}

QList<qint64> NotificationLocalRepository::deleteMissing(const QStringList &keepIds, const User &user) const
{
    auto store = AppDatabase::instance();
    return store->writeTxn([&] {
        auto collection = store->collection<NotificationLocalModel>();
        QList<qint64> stale;
        for (const auto &r : userRecords(collection, user)) {
            if (!keepIds.contains(r.notificationId))
                stale << r.id;
        }
        collection.removeAll(stale);
        return stale;
    });
}

void NotificationLocalRepository::clearAll(const User &user) const
{
    auto store = AppDatabase::instance();
    store->writeTxn([&] {
        auto collection = store->collection<NotificationLocalModel>();
        QList<qint64> ids;
        for (const auto &r : userRecords(collection, user))
            ids << r.id;
        collection.removeAll(ids);
    });
}

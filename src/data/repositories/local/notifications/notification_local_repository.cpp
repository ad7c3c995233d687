/*
 * Every operation wraps its work in a lambda over the store and hands it to StoreQueue, as a read
 * or a write, against the database open at the time of the call. A user's records are found by
 * loading the whole collection and filtering it in memory; loading, saving, pruning and clearing
 * share that one helper, so they agree on whose record is whose. Deleting by id alone skips it.
 */
#include "notification_local_repository.h"

#include "data/store/app_database.h"
#include "data/store/store_queue.h"

#include <algorithm>

namespace {

bool belongsTo(const NotificationLocalModel &record, const NotificationLocalRepository::User &user)
{
    // An unset field of the user is no wildcard: a record that has a value there is not the
    // user's.
    return record.partnerId == user.partnerId && record.userId == user.userId && record.role == user.role;
}

// The user's records, oldest first.
QList<NotificationLocalModel> userRecords(ObjectCollection<NotificationLocalModel> collection,
                                          const NotificationLocalRepository::User &user)
{
    QList<NotificationLocalModel> records = collection.findAll();
    records.removeIf([&user](const NotificationLocalModel &r) { return !belongsTo(r, user); });
    // Stable, so records with the same createdAt keep the order in which the collection gave them.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto &a, const auto &b) { return a.createdAt < b.createdAt; });
    return records;
}

} // namespace

QCoro::Task<QList<NotificationLocalModel>> NotificationLocalRepository::loadNotifications(User user) const
{
    const auto work = [user](ObjectStore &store) {
        return userRecords(store.collection<NotificationLocalModel>(), user);
    };
    co_return co_await StoreQueue::read<NotificationLocalModel>(AppDatabase::instance(), work);
}

QCoro::Task<QList<NotificationLocalModel>>
NotificationLocalRepository::saveNotifications(QList<NotificationLocalModel> records, User user) const
{
    // What the user holds is read in the transaction that inserts.
    const auto work = [records, user](ObjectStore &store) mutable {
        auto collection = store.collection<NotificationLocalModel>();
        QStringList held;
        for (const auto &r : userRecords(collection, user))
            held << r.notificationId;
        for (auto &record : records) {
            // A record already held goes back to the caller as it came, without the stored one's
            // id.
            if (held.contains(record.notificationId))
                continue;
            NotificationLocalModel stored = record;
            // The user's own fields replace whatever the record carried; otherwise userRecords
            // would not find it next time and it would be inserted again.
            stored.partnerId = user.partnerId;
            stored.userId = user.userId;
            stored.role = user.role;
            // Drops an id the incoming record may carry, so that the put inserts and cannot
            // replace another record.
            stored.id = ObjectStore::autoIncrement;
            collection.put(stored);
            record = stored;
            // Covers repeats within the incoming list: with n1 held and n1, n2, n2 given, only the
            // first n2 is stored.
            held << record.notificationId;
        }
        return records;
    };
    co_return co_await StoreQueue::write<NotificationLocalModel>(AppDatabase::instance(), work);
}

QCoro::Task<void> NotificationLocalRepository::deleteNotifications(QList<qint64> ids) const
{
    // Nothing to delete, so no database is asked for and no transaction is queued.
    if (ids.isEmpty())
        co_return;
    // The ids are not checked against a user; the caller must pass ids of records it may delete.
    const auto work = [ids](ObjectStore &store) { store.collection<NotificationLocalModel>().removeAll(ids); };
    co_await StoreQueue::write<NotificationLocalModel>(AppDatabase::instance(), work);
}

QCoro::Task<QList<qint64>> NotificationLocalRepository::deleteMissing(QStringList keepIds, User user) const
{
    const auto work = [keepIds, user](ObjectStore &store) {
        auto collection = store.collection<NotificationLocalModel>();
        QList<qint64> stale;
        // Compares notification ids but collects record ids: with a, b, c held and a, c to keep,
        // the record id of b is returned. An empty keepIds deletes everything the user holds.
        for (const auto &r : userRecords(collection, user)) {
            if (!keepIds.contains(r.notificationId))
                stale << r.id;
        }
        collection.removeAll(stale);
        return stale;
    };
    co_return co_await StoreQueue::write<NotificationLocalModel>(AppDatabase::instance(), work);
}

QCoro::Task<void> NotificationLocalRepository::clearAll(User user) const
{
    const auto work = [user](ObjectStore &store) {
        auto collection = store.collection<NotificationLocalModel>();
        QList<qint64> ids;
        for (const auto &r : userRecords(collection, user))
            ids << r.id;
        collection.removeAll(ids);
    };
    co_await StoreQueue::write<NotificationLocalModel>(AppDatabase::instance(), work);
}

#pragma once

#include <QList>
#include <QMap>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Letting go of a large list of records (a reply's rows, their groupings) on a worker instead of
// the UI thread. Freeing a hundred thousand small records takes the UI thread long, and the many
// small blocks it leaves behind are merged by the allocator at the next large allocation there (a
// network reply's buffer growing) in one long stall. Only plain records (QString, QList,
// QByteArray, shared pointers to such records) may go this way: never a QObject, a widget's font
// or anything else bound to the UI thread. A small list is freed where it is let go.
//
// Each call takes over the caller's reference: the caller touches the value no more. When another
// holder still shares it, nothing is freed and the reference is simply dropped here.
namespace WorkerRelease {

// Entries (records, or records of all buckets) from which a list is freed on a worker.
inline constexpr qsizetype largeEntries = 4096;

// Runs `job` once on a worker of the app's worker pool and destroys it there.
void onWorker(std::function<void()> job);

template<class T>
qsizetype entries(const T &)
{
    return 0;
}
template<class T>
qsizetype entries(const QList<T> &list)
{
    qsizetype count = list.size();
    if constexpr (requires(const T &item) { item.records.size(); })
        for (const T &item : list)
            count += item.records.size();
    return count;
}

template<class K, class V>
qsizetype entries(const QMap<K, V> &map)
{
    qsizetype count = 0;
    for (const V &value : map)
        count += entries(value);
    return count;
}

template<class T>
qsizetype entries(const std::optional<T> &value)
{
    return value ? entries(*value) : 0;
}

// Frees `list` on a worker when it is large and this is its last reference.
template<class T>
void release(QList<T> &&list)
{
    QList<T> taken = std::move(list);
    if (!taken.isDetached() || entries(taken) < largeEntries)
        return;
    onWorker([taken = std::move(taken)]() mutable { QList<T>().swap(taken); });
}

// Frees what `last` points to on a worker when it is large and `last` is its last reference.
template<class T>
void release(std::shared_ptr<T> &&last)
{
    std::shared_ptr<T> taken = std::move(last);
    if (!taken || taken.use_count() != 1 || entries(*taken) < largeEntries)
        return;
    onWorker([taken = std::move(taken)]() mutable { taken.reset(); });
}

// Frees `map` (of lists) on a worker when it is large and this is its last reference.
template<class K, class V>
void release(QMap<K, V> &&map)
{
    QMap<K, V> taken = std::move(map);
    if (!taken.isDetached() || entries(taken) < largeEntries)
        return;
    onWorker([taken = std::move(taken)]() mutable { QMap<K, V>().swap(taken); });
}

// Puts `next` in a bindable property and frees the value it held as release() does.
template<class Property, class T>
void replaceIn(Property &property, T next)
{
    T old = property.value();
    property = std::move(next);
    release(std::move(old));
}

} // namespace WorkerRelease

#pragma once

#include "core/worker_release.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QAbstractListModel>
#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// The rows of a list page: per section a head (with the bucket's span, or none for the flat list)
// and its records numbered from 0, or placeholder rows while a result is pending; under the
// records of a paged list one tail row while the next page loads (a placeholder) or after it
// failed (Retry). The rows read the source's records themselves, so a status changed in place
// shows at the next paint. A row holds no count of its own on its record: the model shares the
// lists the records were handed over in and the rows point into them, so rows made or dropped
// for thousands of records touch none of the records.
// What the page and the rows' delegates read of a row without knowing its record type.
class ListPageRows : public QAbstractListModel {
public:
    enum class Kind { header, record, loader, retry };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] virtual Kind kindOf(int index) const = 0;
    // A header's or record's bucket; none in the flat list and for loader rows.
    [[nodiscard]] virtual std::optional<DateRange> rangeOf(int index) const = 0;
    // The header row of the row's section.
    [[nodiscard]] virtual int headerRowOf(int index) const = 0;
    // Only placeholder rows, that many.
    virtual void setLoaders(int count) = 0;
    [[nodiscard]] virtual int recordCount() const = 0;
    // The rows under the records: none, placeholders (that many) or one Retry row.
    virtual void setTail(std::optional<Kind> tail, int rows = 1) = 0;
    // That record row leaves; the records after it move up and are numbered one less.
    virtual void removeRecordRow(int index) = 0;
    // Whether a flat list starts with a head row (its column captions); a page that shows its
    // own header above the list has none. Taken at the next rows set.
    void setFlatHead(bool head) { m_flatHead = head; }
    [[nodiscard]] bool hasFlatHead() const { return m_flatHead; }

private:
    bool m_flatHead = true;
};

template<typename Ref>
class ListPageRowsModel : public ListPageRows {
public:
    using Kind = ListPageRows::Kind;
    // A row's record, read in place in a list the model shares; none for other rows. It reads as
    // the record (->, *, a test for none) and gives the record's Ref where one is asked for.
    class Record final {
    public:
        Record() = default;
        Record(const Ref *ref) : m_ref(ref) {} // NOLINT: a row's place in a shared list
        Record(std::nullptr_t) {}              // NOLINT: no record
        operator const Ref &() const { return m_ref ? *m_ref : none(); }
        explicit operator bool() const { return m_ref && *m_ref; }
        auto *operator->() const { return m_ref->get(); }
        auto &operator*() const { return **m_ref; }
        // The same record, or none on both sides.
        bool operator==(const Record &other) const { return get() == other.get(); }
        bool operator==(const Ref &other) const { return get() == other.get(); }

    private:
        [[nodiscard]] const auto *get() const { return m_ref ? m_ref->get() : nullptr; }
        static const Ref &none()
        {
            static const Ref empty;
            return empty;
        }
        const Ref *m_ref = nullptr;
    };
    struct Row {
        Kind kind = Kind::record;
        std::optional<DateRange> range;
        Record record;
        int number = 0;
        // The header row of this row's section.
        int headerRow = 0;
    };

    using ListPageRows::ListPageRows;

    // The list is shared with the caller, not copied.
    void setFlat(QList<Ref> records)
    {
        QList<Row> rows;
        rows.reserve(records.size() + 1);
        if (!records.isEmpty() && hasFlatHead())
            rows.append({Kind::header, std::nullopt, nullptr, 0, 0});
        const Ref *shared = records.constData();
        for (int i = 0; i < records.size(); ++i)
            rows.append({Kind::record, std::nullopt, shared + i, i, 0});
        Pools pools;
        pools.push_back(std::move(records));
        replaceRows(std::move(rows), std::move(pools));
    }
    // Sections without records are left out, header included.
    void setGrouped(const DateGrouped<Ref> &grouped)
    {
        QList<Row> rows;
        Pools pools;
        qsizetype count = 0;
        for (const auto &bucket : grouped)
            count += bucket.records.isEmpty() ? 0 : bucket.records.size() + 1;
        rows.reserve(count);
        for (const auto &bucket : grouped) {
            if (bucket.records.isEmpty())
                continue;
            const int header = int(rows.size());
            rows.append({Kind::header, bucket.range, nullptr, 0, header});
            const Ref *shared = bucket.records.constData();
            for (int i = 0; i < bucket.records.size(); ++i)
                rows.append({Kind::record, bucket.range, shared + i, i, header});
            pools.push_back(bucket.records);
        }
        replaceRows(std::move(rows), std::move(pools));
    }
    // The records of `pool` at `picks`, in that order: flat without `grouped`, else each under
    // the span of its bucket in `grouped` (bucketOf(pick), rising along the picks), as setShown
    // gives them. The pool is shared, not copied. False, and the rows untouched, when there are
    // no picks.
    template<class BucketOf>
    bool setPicked(const QList<Ref> &pool, const QList<int> &picks, const DateGrouped<Ref> *grouped,
                   const BucketOf &bucketOf)
    {
        if (picks.isEmpty())
            return false;
        QList<Row> rows;
        rows.reserve(picks.size() + 1);
        const Ref *shared = pool.constData();
        if (!grouped) {
            if (hasFlatHead())
                rows.append({Kind::header, std::nullopt, nullptr, 0, 0});
            for (int i = 0; i < picks.size(); ++i)
                rows.append({Kind::record, std::nullopt, shared + picks.at(i), i, 0});
        } else {
            int bucket = -1;
            int header = 0;
            int number = 0;
            for (const int pick : picks) {
                if (const int at = bucketOf(pick); at != bucket) {
                    bucket = at;
                    header = int(rows.size());
                    number = 0;
                    rows.append({Kind::header, grouped->at(bucket).range, nullptr, 0, header});
                }
                rows.append({Kind::record, grouped->at(bucket).range, shared + pick, number++, header});
            }
        }
        Pools pools;
        pools.push_back(pool);
        replaceRows(std::move(rows), std::move(pools));
        return true;
    }
    // A flat or grouped result, keeping the records that pass `keep` (all without a test) and
    // leaving out the buckets emptied; false, and the rows untouched, when no record is left.
    using Shown = std::variant<QList<Ref>, DateGrouped<Ref>>;
    bool setShown(Shown shown, const std::function<bool(const Ref &)> &keep)
    {
        if (!narrow(shown, keep))
            return false;
        if (auto *flat = std::get_if<QList<Ref>>(&shown))
            setFlat(std::move(*flat));
        else
            setGrouped(std::get<DateGrouped<Ref>>(shown));
        return true;
    }
    // A later page's records under the shown ones, narrowed the same way: a flat page continues
    // the flat list, a bucket of the last section's span continues that section. The tail row
    // goes.
    void appendShown(Shown shown, const std::function<bool(const Ref &)> &keep)
    {
        setTail(std::nullopt);
        if (!narrow(shown, keep))
            return;
        QList<Row> added;
        const auto addRecords = [this, &added](const std::optional<DateRange> &range, const QList<Ref> &records) {
            m_pools.push_back(records);
            const Ref *shared = records.constData();
            const int start = int(m_rows.size() + added.size());
            const Row *last = added.isEmpty() ? (m_rows.isEmpty() ? nullptr : &m_rows.last()) : &added.last();
            int header = start;
            int number = 0;
            if (last && last->kind == Kind::record && last->range == range) {
                header = last->headerRow;
                number = last->number + 1;
            } else if (!range && !hasFlatHead()) {
                header = 0;
            } else {
                added.append({Kind::header, range, nullptr, 0, header});
            }
            for (qsizetype i = 0; i < records.size(); ++i)
                added.append({Kind::record, range, shared + i, number++, header});
        };
        if (auto *flat = std::get_if<QList<Ref>>(&shown))
            addRecords(std::nullopt, *flat);
        else
            for (const auto &bucket : std::get<DateGrouped<Ref>>(shown))
                addRecords(bucket.range, bucket.records);
        insertRows(std::move(added));
    }
    void setTail(std::optional<Kind> tail, int rows = 1) override
    {
        const int drop = std::min(m_tail, int(m_rows.size()));
        if (drop > 0) {
            const int first = int(m_rows.size()) - drop;
            this->beginRemoveRows({}, first, int(m_rows.size()) - 1);
            m_rows.remove(first, drop);
            this->endRemoveRows();
        }
        m_tail = 0;
        if (!tail)
            return;
        const int count = *tail == Kind::loader ? std::max(1, rows) : 1;
        const int header = m_rows.isEmpty() ? 0 : m_rows.last().headerRow;
        QList<Row> added;
        for (int i = 0; i < count; ++i)
            added.append({*tail, std::nullopt, nullptr, i, header});
        m_tail = count;
        insertRows(std::move(added));
    }
    void removeRecordRow(int index) override
    {
        if (!isRecord(index))
            return;
        const Row removed = m_rows.at(index);
        this->beginRemoveRows({}, index, index);
        m_rows.removeAt(index);
        for (int i = index; i < m_rows.size(); ++i) {
            Row &row = m_rows[i];
            if (row.headerRow > index)
                --row.headerRow;
            if (row.kind == Kind::record && row.headerRow == removed.headerRow)
                --row.number;
        }
        this->endRemoveRows();
        // A head left without records goes too.
        const int head = removed.headerRow;
        if (head >= 0 && head < m_rows.size() && m_rows.at(head).kind == Kind::header
            && (head + 1 >= m_rows.size() || m_rows.at(head + 1).headerRow != head
                || m_rows.at(head + 1).kind != Kind::record)) {
            this->beginRemoveRows({}, head, head);
            m_rows.removeAt(head);
            for (int i = head; i < m_rows.size(); ++i)
                if (m_rows[i].headerRow > head)
                    --m_rows[i].headerRow;
            this->endRemoveRows();
        }
    }
    void setLoaders(int count) override
    {
        m_tail = 0;
        QList<Row> rows;
        for (int i = 0; i < count; ++i)
            rows.append({Kind::loader, std::nullopt, nullptr, i, 0});
        replaceRows(std::move(rows));
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex &, int) const override { return {}; }
    [[nodiscard]] const Row &row(int index) const { return m_rows.at(index); }
    [[nodiscard]] Kind kindOf(int index) const override { return m_rows.at(index).kind; }
    [[nodiscard]] std::optional<DateRange> rangeOf(int index) const override { return m_rows.at(index).range; }
    [[nodiscard]] int headerRowOf(int index) const override { return m_rows.at(index).headerRow; }
    [[nodiscard]] bool isRecord(int index) const
    {
        return index >= 0 && index < m_rows.size() && m_rows.at(index).kind == Kind::record && m_rows.at(index).record;
    }
    [[nodiscard]] int recordCount() const override
    {
        return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return r.kind == Kind::record; }));
    }

private:
    // Keeps the records that pass `keep` (all without a test) and leaves out the buckets emptied;
    // false when no record is left.
    static bool narrow(Shown &shown, const std::function<bool(const Ref &)> &keep)
    {
        if (auto *flat = std::get_if<QList<Ref>>(&shown)) {
            if (keep)
                flat->removeIf([&keep](const Ref &r) { return !keep(r); });
            return !flat->isEmpty();
        }
        auto &grouped = std::get<DateGrouped<Ref>>(shown);
        if (keep)
            for (auto &bucket : grouped)
                bucket.records.removeIf([&keep](const Ref &r) { return !keep(r); });
        grouped.removeIf([](const auto &bucket) { return bucket.records.isEmpty(); });
        return !grouped.isEmpty();
    }
    // The lists the rows' records are read in, each shared with whoever handed it over and
    // never changed here (a change would move its records away from the rows).
    using Pools = std::vector<QList<Ref>>;

    void replaceRows(QList<Row> rows, Pools pools = {})
    {
        this->beginResetModel();
        m_rows.swap(rows);
        m_pools.swap(pools);
        m_tail = 0;
        this->endResetModel();
        // The rows and records let go; a large list of them is freed on a worker.
        WorkerRelease::release(std::move(rows));
        for (QList<Ref> &pool : pools)
            WorkerRelease::release(std::move(pool));
    }
    void insertRows(QList<Row> rows)
    {
        if (rows.isEmpty())
            return;
        const int first = int(m_rows.size());
        this->beginInsertRows({}, first, first + int(rows.size()) - 1);
        m_rows.append(std::move(rows));
        this->endInsertRows();
    }
    QList<Row> m_rows;
    Pools m_pools;
    // How many rows at the end are the tail.
    int m_tail = 0;
};

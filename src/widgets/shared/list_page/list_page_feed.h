#pragma once

#include "list_page_rows_model.h"

#include "controllers/list_page/list_page_source.h"

#include <QCoroTask>

#include <algorithm>
#include <functional>
#include <memory>

class CoalescedChangeWatch;

// What a ListPage asks of its records without knowing their type: loads through the source, the
// loaded records it keeps, and the rows it shows of them. ListPageFeedOf<Ref> is the one
// implementation, over a ListPageSource<Ref> and a ListPageRowsModel<Ref>.
class ListPageFeed {
public:
    // One load's records, of the feed's record type, until the page keeps or drops them.
    struct Loaded {
        std::shared_ptr<void> rows;
        bool more = false;
        // The rows' searched texts when the source folded them while loading (ListPageLoad).
        std::shared_ptr<const QList<FoldedSearchTexts>> searchTexts;
    };

    virtual ~ListPageFeed() = default;

    [[nodiscard]] virtual ListPageRows *rows() const = 0;
    // Touches nothing of the feed once it waits: the page may be gone when it returns.
    [[nodiscard]] virtual QCoro::Task<Loaded> load(ListPageRequest request) = 0;
    // Keeps the first page's records in place of what was kept (without showing them).
    virtual void keep(const Loaded &loaded) = 0;
    // Adds a later page's records to what was kept and shows those that pass the search.
    virtual void append(const Loaded &loaded, const std::optional<QString> &query) = 0;
    virtual void drop() = 0;
    // The record of that row leaves what was kept and the rows: the next page starts one earlier.
    virtual void removeRow(int row) = 0;
    [[nodiscard]] virtual bool hasRecords() const = 0;
    // How many records were loaded, searched or not: where the next page starts.
    [[nodiscard]] virtual int loadedCount() const = 0;
    // Shows the kept records that pass the search (all for none); false when none is left.
    virtual bool show(const std::optional<QString> &query) = 0;
    [[nodiscard]] virtual bool searchesItself() const = 0;
    [[nodiscard]] virtual QBindable<std::optional<QString>> bindableSearchText() const = 0;
    virtual void watchRebuild(CoalescedChangeWatch &watch) const = 0;
    virtual void rebuild() const = 0;
};

template<class Ref>
class ListPageFeedOf final : public ListPageFeed {
public:
    using Rows = typename ListPageLoad<Ref>::Rows;

    // The controller the source is, looked up at every use (a controller made again after the
    // registry was cleared serves the same page); the model is the page's, which takes it over.
    using SourceOf = std::function<ListPageSource<Ref> &()>;

    ListPageFeedOf(SourceOf source, ListPageRowsModel<Ref> *model) : m_source(std::move(source)), m_model(model) {}

    [[nodiscard]] ListPageRows *rows() const override { return m_model; }
    [[nodiscard]] QCoro::Task<Loaded> load(ListPageRequest request) override
    {
        QCoro::Task<ListPageLoad<Ref>> loading = m_source().load(std::move(request));
        ListPageLoad<Ref> loaded = co_await std::move(loading);
        Loaded out;
        out.rows = std::make_shared<Rows>(std::move(loaded.rows));
        out.more = loaded.more;
        out.searchTexts = std::move(loaded.searchTexts);
        co_return out;
    }
    void keep(const Loaded &loaded) override
    {
        letGo();
        m_kept = *static_cast<const Rows *>(loaded.rows.get());
        m_hits.reset();
        m_folds = false;
        foldAll(*m_kept, loaded.searchTexts.get());
    }
    void append(const Loaded &loaded, const std::optional<QString> &query) override
    {
        const Rows &page = *static_cast<const Rows *>(loaded.rows.get());
        if (!m_kept)
            m_kept = page;
        else if (auto *flat = std::get_if<QList<Ref>>(&*m_kept); flat && std::holds_alternative<QList<Ref>>(page))
            flat->append(std::get<QList<Ref>>(page));
        else if (auto *grouped = std::get_if<DateGrouped<Ref>>(&*m_kept);
                 grouped && std::holds_alternative<DateGrouped<Ref>>(page))
            for (const DateBucket<Ref> &bucket : std::get<DateGrouped<Ref>>(page)) {
                if (!grouped->isEmpty() && grouped->last().range == bucket.range)
                    grouped->last().records += bucket.records;
                else
                    grouped->append(bucket);
            }
        m_hits.reset();
        if (m_kept->index() == page.index())
            foldAll(page, loaded.searchTexts.get());
        m_model->appendShown(page, testFor(query));
    }
    void drop() override
    {
        letGo();
        m_hits.reset();
    }
    void removeRow(int row) override
    {
        if (!m_model->isRecord(row))
            return;
        const Ref record = m_model->row(row).record;
        m_model->removeRecordRow(row);
        if (!m_kept)
            return;
        m_hits.reset();
        if (m_folds) {
            // Its entry goes with it; the others keep their buckets.
            const qsizetype at = m_records.indexOf(record);
            if (at >= 0) {
                m_entries.remove(at);
                m_records.remove(at);
            }
        }
        if (auto *flat = std::get_if<QList<Ref>>(&*m_kept)) {
            flat->removeOne(record);
            return;
        }
        for (DateBucket<Ref> &bucket : std::get<DateGrouped<Ref>>(*m_kept))
            if (bucket.records.removeOne(record))
                return;
    }
    [[nodiscard]] bool hasRecords() const override { return m_kept.has_value(); }
    [[nodiscard]] int loadedCount() const override
    {
        if (!m_kept)
            return 0;
        if (const auto *flat = std::get_if<QList<Ref>>(&*m_kept))
            return int(flat->size());
        int count = 0;
        for (const DateBucket<Ref> &bucket : std::get<DateGrouped<Ref>>(*m_kept))
            count += int(bucket.records.size());
        return count;
    }
    bool show(const std::optional<QString> &query) override
    {
        if (!m_kept)
            return false;
        if (!query || !m_folds) {
            m_hits.reset();
            return m_model->setShown(*m_kept, testFor(query));
        }
        return showFoldedHits(*query);
    }
    [[nodiscard]] bool searchesItself() const override { return !m_source().searchTest(QString()); }
    [[nodiscard]] QBindable<std::optional<QString>> bindableSearchText() const override
    {
        return m_source().bindableSearchText();
    }
    void watchRebuild(CoalescedChangeWatch &watch) const override { m_source().watchRebuild(watch); }
    void rebuild() const override { m_source().rebuild(); }

private:
    // A kept record's searched texts and its bucket (0 in a flat list), in the order of the kept
    // records, bucket after bucket; the record is the one at the same place in m_records.
    struct Entry {
        FoldedSearchTexts texts;
        int bucket = 0;
    };
    // The records the last folded search kept, by their entries.
    struct Hits {
        QString query;
        QList<int> entries;
    };

    // Lets the kept records and their entries go; large lists of them are freed on a worker.
    void letGo()
    {
        if (m_kept)
            std::visit([](auto &rows) { WorkerRelease::release(std::move(rows)); }, *m_kept);
        m_kept.reset();
        WorkerRelease::release(std::move(m_entries));
        WorkerRelease::release(std::move(m_records));
        m_entries.clear();
        m_records.clear();
    }
    [[nodiscard]] std::function<bool(const Ref &)> testFor(const std::optional<QString> &query) const
    {
        return query ? m_source().searchTest(*query) : std::function<bool(const Ref &)>();
    }
    // Folds the searched texts of records added to the kept ones (at their end), when the source
    // folds: whether it does is told by the first record. folded: the texts the source folded
    // while loading, one a record in the rows' order, taken as they are.
    void foldAll(const Rows &rows, const QList<FoldedSearchTexts> *folded = nullptr)
    {
        const qsizetype first = m_entries.size();
        foldEach(rows, folded);
        // The texts a keystroke scans lie side by side, the records' order kept.
        QList<FoldedSearchTexts *> added;
        added.reserve(m_entries.size() - first);
        for (qsizetype i = first; i < m_entries.size(); ++i)
            added.append(&m_entries[i].texts);
        if (!added.isEmpty())
            FoldedSearchTexts::pack(added);
    }
    void foldEach(const Rows &rows, const QList<FoldedSearchTexts> *folded)
    {
        const ListPageSource<Ref> &source = m_source();
        // Taken only where the page folds every record: from the first kept one on.
        const bool fromTheStart = m_folds || (m_entries.isEmpty() && &rows == &*m_kept);
        if (folded && fromTheStart && folded->size() == recordCount(rows)) {
            if (folded->isEmpty())
                return;
            m_folds = true;
            qsizetype next = 0;
            const auto take = [&](const Ref &record, int bucket) {
                m_entries.append({folded->at(next++), bucket});
                m_records.append(record);
                return true;
            };
            eachRecord(rows, take);
            return;
        }
        const auto add = [&](const Ref &record, int bucket) {
            if (m_entries.isEmpty() && !m_folds) {
                std::optional<FoldedSearchTexts> texts = source.searchTexts(record);
                if (!texts)
                    return false;
                m_folds = true;
                m_entries.append({std::move(*texts), bucket});
                m_records.append(record);
                return true;
            }
            m_entries.append({source.searchTexts(record).value_or(FoldedSearchTexts()), bucket});
            m_records.append(record);
            return true;
        };
        eachRecord(rows, add);
    }
    [[nodiscard]] static qsizetype recordCount(const Rows &rows)
    {
        if (const auto *flat = std::get_if<QList<Ref>>(&rows))
            return flat->size();
        qsizetype count = 0;
        for (const DateBucket<Ref> &span : std::get<DateGrouped<Ref>>(rows))
            count += span.records.size();
        return count;
    }
    // Hands each record of rows added to the kept ones to add, with its bucket, until add says
    // false.
    template<class Add>
    void eachRecord(const Rows &rows, Add &add)
    {
        if (const auto *flat = std::get_if<QList<Ref>>(&rows)) {
            m_entries.reserve(m_entries.size() + flat->size());
            m_records.reserve(m_records.size() + flat->size());
            for (const Ref &record : *flat)
                if (!add(record, 0))
                    return;
            return;
        }
        const auto &grouped = std::get<DateGrouped<Ref>>(rows);
        const auto &kept = std::get<DateGrouped<Ref>>(*m_kept);
        // A page's first bucket of the span the kept ones end with continues that bucket.
        int bucket = int(kept.size()) - int(grouped.size());
        for (const DateBucket<Ref> &span : grouped) {
            for (const Ref &record : span.records)
                if (!add(record, bucket))
                    return;
            ++bucket;
        }
    }
    // Shows the kept records that match the query (trimmed), by their folded texts: of those the
    // last search kept when the query only narrows it, else of all. The rows read the records in
    // the kept list itself; false when none matches.
    bool showFoldedHits(const QString &query)
    {
        const ListPageSource<Ref> &source = m_source();
        // Asked before the test is made (see searchNarrows).
        const bool narrows = m_hits && source.searchNarrows(m_hits->query, query);
        const typename ListPageSource<Ref>::FoldedTest test = source.foldedSearchTest(query);
        QList<int> hits;
        if (narrows) {
            hits.reserve(m_hits->entries.size());
            for (int index : std::as_const(m_hits->entries))
                if (test(m_records.at(index), m_entries.at(index).texts))
                    hits.append(index);
        } else {
            hits.reserve(m_entries.size());
            for (int index = 0; index < m_entries.size(); ++index)
                if (test(m_records.at(index), m_entries.at(index).texts))
                    hits.append(index);
        }
        const auto *grouped = std::get_if<DateGrouped<Ref>>(&*m_kept);
        const bool any =
            m_model->setPicked(m_records, hits, grouped, [this](int index) { return m_entries.at(index).bucket; });
        m_hits = Hits{query, std::move(hits)};
        return any;
    }

    SourceOf m_source;
    ListPageRowsModel<Ref> *m_model;
    std::optional<Rows> m_kept;
    QList<Entry> m_entries;
    // The kept records in the entries' order, shared with the rows that show them.
    QList<Ref> m_records;
    bool m_folds = false;
    std::optional<Hits> m_hits;
};

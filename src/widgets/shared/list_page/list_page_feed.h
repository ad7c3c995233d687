#pragma once

#include "list_page_rows_model.h"

#include "controllers/list_page/list_page_source.h"

#include <QCoroTask>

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
        co_return out;
    }
    void keep(const Loaded &loaded) override { m_kept = *static_cast<const Rows *>(loaded.rows.get()); }
    void append(const Loaded &loaded, const std::optional<QString> &query) override
    {
        const Rows &page = *static_cast<const Rows *>(loaded.rows.get());
        if (!m_kept)
            m_kept = page;
        else if (auto *flat = std::get_if<QList<Ref>>(&*m_kept); flat && std::holds_alternative<QList<Ref>>(page))
            flat->append(std::get<QList<Ref>>(page));
        else if (auto *grouped = std::get_if<DateGrouped<Ref>>(&*m_kept); grouped && std::holds_alternative<DateGrouped<Ref>>(page))
            for (const DateBucket<Ref> &bucket : std::get<DateGrouped<Ref>>(page)) {
                if (!grouped->isEmpty() && grouped->last().range == bucket.range)
                    grouped->last().records += bucket.records;
                else
                    grouped->append(bucket);
            }
        m_model->appendShown(page, testFor(query));
    }
    void drop() override { m_kept.reset(); }
    void removeRow(int row) override
    {
        if (!m_model->isRecord(row))
            return;
        const Ref record = m_model->row(row).record;
        m_model->removeRecordRow(row);
        if (!m_kept)
            return;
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
    bool show(const std::optional<QString> &query) override { return m_kept && m_model->setShown(*m_kept, testFor(query)); }
    [[nodiscard]] bool searchesItself() const override { return !m_source().searchTest(QString()); }
    [[nodiscard]] QBindable<std::optional<QString>> bindableSearchText() const override
    {
        return m_source().bindableSearchText();
    }
    void watchRebuild(CoalescedChangeWatch &watch) const override { m_source().watchRebuild(watch); }
    void rebuild() const override { m_source().rebuild(); }

private:
    [[nodiscard]] std::function<bool(const Ref &)> testFor(const std::optional<QString> &query) const
    {
        return query ? m_source().searchTest(*query) : std::function<bool(const Ref &)>();
    }

    SourceOf m_source;
    ListPageRowsModel<Ref> *m_model;
    std::optional<Rows> m_kept;
};

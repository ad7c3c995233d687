#pragma once

#include "controllers/list_page/list_page_source.h"
#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "core/app_exception.h"
#include "core/app_workers.h"
#include "core/failure_report.h"
#include "core/shared_result.h"
#include "core/shared_task.h"
#include "core/worker_result.h"
#include "data/models/entities/filters/quote_matrix_sub_tab_entity.h"
#include "data/models/local/login_profile_local_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"
#include "core/reported_task.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QPointer>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// What the quote and the order matrix controllers load the same way.
namespace QuoteOrderMatrixLoads {

// Runs a load; a failure outside the AppException family goes to the global error handler
// (naming `library` and `context`) before it is passed on.
template<class T, class Body>
QCoro::Task<T> reporting(Body &body, QString library, QString context)
{
    return reportedUnlessShown<T>(body(), std::move(library), std::move(context));
}

// Positions of `keys` with the largest key first. Pure: runs in a worker.
[[nodiscard]] QList<int> newestFirst(const QList<qint64> &keys);
// `records` sorted by `key` in a worker, largest first.
template<class T>
QCoro::Task<QList<T>> sortedNewestFirst(QList<T> records, std::function<qint64(const T &)> key)
{
    // The keys are read and the records put in order on the worker too: a local date's key
    // costs a time-zone look-up, which for a hundred thousand records would hold the window.
    const auto sorting = [](QList<T> records, std::function<qint64(const T &)> key) {
        QList<qint64> keys;
        keys.reserve(records.size());
        for (const T &record : records)
            keys.append(key(record));
        const QList<int> order = QuoteOrderMatrixLoads::newestFirst(keys);
        QList<T> sorted;
        sorted.reserve(order.size());
        for (int index : order)
            sorted.append(records.at(index));
        return sorted;
    };
    QList<T> sorted = co_await WorkerResult::taken(AppWorkers::run(sorting, std::move(records), std::move(key)));
    co_return sorted;
}

// The date selection of a filter record; empty without a picker.
[[nodiscard]] QuoteOrderMatrixDateSelection::Values selectionOf(const QuoteOrderMatrixFiltersParamsEntity &filters);

// The grouping of a matrix's loaded records: under a date selection every record of the
// date-loaded buckets (none counts as empty) within their spans, else the whole loaded list
// (none counts as empty), by the filters' view and account managers and the access's status test.
template<class T>
QCoro::Task<DateGrouped<T>>
groupLoaded(QuoteOrderMatrixFiltersParamsEntity filters, std::optional<SharedResult<DateGrouped<T>>> dated,
            std::optional<SharedResult<QList<T>>> all, DateBucketEngine::RecordAccess<T> access)
{
    DateBucketEngine::Options options;
    options.view = filters.viewPicker;
    options.selectedAms = filters.selectedAms;
    options.now = QDateTime::currentDateTime();
    QList<T> input;
    if (filters.isFilteringDates()) {
        DateGrouped<T> loaded;
        if (dated)
            loaded = co_await dated->wait();
        for (const auto &bucket : loaded)
            input += bucket.records;
        options.selectionRanges = DateBucketEngine::rangesOf(loaded);
    } else if (all) {
        input = co_await all->wait();
    }
    DateGrouped<T> grouped = co_await DateBucketEngine::groupRecords<T>(input, access, options);
    co_return grouped;
}

// The loaded records grouped as groupLoaded does, handed on after two of the matrix's result
// gaps (while the matrix lives).
template<class T>
QCoro::Task<DateGrouped<T>>
groupedAfterGaps(QPointer<QuoteOrderMatrixFiltersHolder> matrix, QuoteOrderMatrixFiltersParamsEntity filters,
                 std::optional<SharedResult<DateGrouped<T>>> dated, std::optional<SharedResult<QList<T>>> all,
                 DateBucketEngine::RecordAccess<T> access)
{
    DateGrouped<T> grouped = co_await groupLoaded<T>(std::move(filters), std::move(dated), std::move(all), access);
    if (matrix)
        co_await QCoro::sleepFor(matrix->resultGap);
    if (matrix)
        co_await QCoro::sleepFor(matrix->resultGap);
    co_return grouped;
}

// The records of the selected dates, one bucket per selected day or range (by `loadDate`),
// oldest first: `fetch` is asked once for the span of the whole plan; nothing is asked without
// dates. The picker shows its dates and ranges in the order they are loaded in.
template<class T>
QCoro::Task<DateGrouped<T>> datedBuckets(QuoteOrderMatrixFiltersParamsEntity filters,
                                         std::function<QCoro::Task<QList<T>>(DateBucketEngine::LoadPlan)> fetch,
                                         std::function<std::optional<QDateTime>(const T &)> loadDate)
{
    if (filters.datePickerController)
        filters.datePickerController->sortPicked();
    const DateBucketEngine::LoadPlan plan = DateBucketEngine::planLoad(selectionOf(filters));
    if (plan.empty)
        co_return DateGrouped<T>{};
    const QList<T> records = co_await fetch(plan);
    co_return DateBucketEngine::bucketLoaded<T>(plan, records, loadDate);
}

// One request per span, run together and gathered in span order. A failed request fails the
// whole result, so the tab shows its failure with Retry rather than an empty day.
template<class Row>
QCoro::Task<DateGrouped<Row>> perSpan(QList<DateRange> spans, std::function<QCoro::Task<QList<Row>>(DateRange)> fetch)
{
    auto grouped = std::make_shared<DateGrouped<Row>>();
    QList<SharedTask::Body> requests;
    for (const DateRange &span : spans) {
        const qsizetype position = grouped->size();
        grouped->append({span, {}});
        requests.append([grouped, position, span, fetch]() -> QCoro::Task<void> {
            QList<Row> rows = co_await fetch(span);
            (*grouped)[position].records = std::move(rows);
        });
    }
    co_await SharedTask::waitAll(requests);
    co_return *grouped;
}

// How a matrix caches and loads the list of its first tab (the quotes, the orders): the two
// cached results and the three loads. The functions reach the controller through instance().
template<class Ref>
struct ListCaches {
    using ListResult = SharedResult<QList<Ref>>;
    using GroupedResult = SharedResult<DateGrouped<Ref>>;
    using Filters = QuoteOrderMatrixFiltersParamsEntity;
    using Chip = std::optional<QuoteMatrixSubTabEntity>;

    std::function<std::optional<ListResult>()> all;
    std::function<void(std::optional<ListResult>)> setAll;
    std::function<std::optional<GroupedResult>()> filtered;
    std::function<void(std::optional<GroupedResult>)> setFiltered;
    std::function<QCoro::Task<QList<Ref>>(LoginProfileLocalModel)> loadAll;
    std::function<QCoro::Task<DateGrouped<Ref>>(Filters, LoginProfileLocalModel)> loadDated;
    std::function<QCoro::Task<DateGrouped<Ref>>(Filters, Chip)> group;
    // A record's searched texts, a function of the record alone (it runs in a worker); none:
    // the page folds them.
    std::function<FoldedSearchTexts(const Ref &)> fold;
};

// The caches of one controller, each entry calling that member on the controller's instance;
// `fold` gives a record's searched texts.
template<class Controller, class Ref>
ListCaches<Ref> cachesOf(auto all, auto setAll, auto filtered, auto setFiltered, auto loadAll, auto loadDated,
                         auto group, std::function<FoldedSearchTexts(const Ref &)> fold)
{
    ListCaches<Ref> caches;
    caches.all = [all] { return std::invoke(all, Controller::instance()); };
    caches.setAll = [setAll](auto result) { std::invoke(setAll, Controller::instance(), std::move(result)); };
    caches.filtered = [filtered] { return std::invoke(filtered, Controller::instance()); };
    caches.setFiltered = [setFiltered](auto result) {
        std::invoke(setFiltered, Controller::instance(), std::move(result));
    };
    caches.loadAll = [loadAll](LoginProfileLocalModel who) {
        return std::invoke(loadAll, Controller::instance(), std::move(who));
    };
    caches.loadDated = [loadDated](QuoteOrderMatrixFiltersParamsEntity filters, LoginProfileLocalModel who) {
        return std::invoke(loadDated, Controller::instance(), std::move(filters), std::move(who));
    };
    caches.group = [group](QuoteOrderMatrixFiltersParamsEntity filters, std::optional<QuoteMatrixSubTabEntity> chip) {
        return std::invoke(group, Controller::instance(), std::move(filters), std::move(chip));
    };
    caches.fold = std::move(fold);
    return caches;
}

// Each record's searched texts, in the rows' order (bucket after bucket), folded in a worker
// over a copy of the rows.
template<class Ref>
QCoro::Task<std::shared_ptr<const QList<FoldedSearchTexts>>>
foldedInWorker(typename ListPageLoad<Ref>::Rows rows, std::function<FoldedSearchTexts(const Ref &)> fold)
{
    auto folding = [](typename ListPageLoad<Ref>::Rows rows, std::function<FoldedSearchTexts(const Ref &)> fold) {
        QList<FoldedSearchTexts> texts;
        if (const auto *flat = std::get_if<QList<Ref>>(&rows)) {
            texts.reserve(flat->size());
            for (const Ref &record : *flat)
                texts.append(fold(record));
        } else {
            for (const DateBucket<Ref> &span : std::get<DateGrouped<Ref>>(rows))
                for (const Ref &record : span.records)
                    texts.append(fold(record));
        }
        return texts;
    };
    QList<FoldedSearchTexts> texts =
        co_await WorkerResult::taken(AppWorkers::run(folding, std::move(rows), std::move(fold)));
    co_return std::make_shared<const QList<FoldedSearchTexts>>(std::move(texts));
}

// The cached list of every record, started when there is none: every record of the profile
// (newest first), or an empty list without one.
template<class Ref>
typename ListCaches<Ref>::ListResult ensureAll(const ListCaches<Ref> &caches,
                                               const std::optional<LoginProfileLocalModel> &profile)
{
    using ListResult = typename ListCaches<Ref>::ListResult;
    if (const std::optional<ListResult> cached = caches.all())
        return *cached;
    if (profile) {
        const LoginProfileLocalModel who = *profile;
        const typename ListResult::Body body = [who, loadAll = caches.loadAll] { return loadAll(who); };
        caches.setAll(ListResult::start(body));
    } else {
        caches.setAll(ListResult::ready({}));
    }
    return *caches.all();
}

// The first tab's records that fit the filters and the chip, starting the cached results that
// are missing: every record (newest first) without any narrowing; the date-loaded buckets, or
// the loaded records grouped and narrowed, with one; both, narrowed again on every load, with
// dates and a narrowing. Without a signed-in profile nothing is fetched (empty results). One
// bucket without a date selection comes as a plain list.
template<class Ref>
QCoro::Task<ListPageLoad<Ref>> fittingList(QuoteOrderMatrixFiltersParamsEntity filters,
                                           std::optional<QuoteMatrixSubTabEntity> chip,
                                           std::optional<LoginProfileLocalModel> profile, ListCaches<Ref> caches)
{
    using Caches = ListCaches<Ref>;
    using ListResult = typename Caches::ListResult;
    using GroupedResult = typename Caches::GroupedResult;
    const bool dates = filters.isFilteringDates();
    const bool narrowed = filters.isFiltering() || chip.has_value();

    if (!dates)
        ensureAll<Ref>(caches, profile);
    if ((dates || narrowed) && !caches.filtered()) {
        if (dates && profile) {
            const LoginProfileLocalModel who = *profile;
            const typename GroupedResult::Body body = [filters, who, loadDated = caches.loadDated] {
                return loadDated(filters, who);
            };
            caches.setFiltered(GroupedResult::start(body));
        } else if (dates) {
            caches.setFiltered(GroupedResult::ready({}));
        } else {
            const typename GroupedResult::Body body = [filters, chip, group = caches.group] {
                return group(filters, chip);
            };
            caches.setFiltered(GroupedResult::start(body));
        }
    }

    ListPageLoad<Ref> shown;
    if (!dates && !narrowed) {
        const ListResult pending = *caches.all();
        shown.rows = co_await pending.wait();
    } else if (!(dates && narrowed)) {
        const GroupedResult pending = *caches.filtered();
        shown.rows = co_await pending.wait();
    } else {
        // The dates' records, then narrowed again on every load.
        const GroupedResult pending = *caches.filtered();
        co_await pending.wait();
        shown.rows = co_await caches.group(filters, chip);
    }
    if (auto *grouped = std::get_if<DateGrouped<Ref>>(&shown.rows); grouped && !dates && grouped->size() == 1) {
        QList<Ref> flat = grouped->first().records; // a copy: assigning replaces what `grouped` points at
        shown.rows = std::move(flat);
    }
    // The searched texts of many records take frames to fold: a worker folds them.
    if (caches.fold)
        shown.searchTexts = co_await foldedInWorker<Ref>(shown.rows, caches.fold);
    co_return shown;
}

} // namespace QuoteOrderMatrixLoads

// The cached pending results of a matrix's aggregate tabs, without and with a date selection,
// one of each per tab. A tab not listed has none.
template<class Row, std::size_t Tabs>
class QuoteOrderMatrixAggregateCaches final {
public:
    using Rows = QList<Row>;
    using RowsResult = SharedResult<Rows>;
    using GroupedResult = SharedResult<DateGrouped<Row>>;

    explicit QuoteOrderMatrixAggregateCaches(std::array<const char *, Tabs> tabs)
    {
        for (const char *tab : tabs)
            m_tabs.append(QString::fromLatin1(tab));
    }

    [[nodiscard]] std::optional<RowsResult> undated(const QString &tab) const { return cachedOf(m_undated, tab); }
    void setUndated(const QString &tab, std::optional<RowsResult> result)
    {
        replaceOf(m_undated, tab, std::move(result));
    }
    [[nodiscard]] std::optional<GroupedResult> dated(const QString &tab) const { return cachedOf(m_dated, tab); }
    void setDated(const QString &tab, std::optional<GroupedResult> result)
    {
        replaceOf(m_dated, tab, std::move(result));
    }
    void dropDated()
    {
        for (auto &result : m_dated)
            GroupedResult::replace(result);
    }
    void dropAll()
    {
        dropDated();
        for (auto &result : m_undated)
            RowsResult::replace(result);
    }

private:
    // The tab's result in one of the two lists; none for a tab not listed.
    template<class Result>
    [[nodiscard]] std::optional<Result> cachedOf(const std::array<std::optional<Result>, Tabs> &results,
                                                 const QString &tab) const
    {
        const qsizetype index = m_tabs.indexOf(tab);
        return index < 0 ? std::nullopt : results.at(index);
    }
    // Replaces the tab's result in one of the two lists; nothing for a tab not listed.
    template<class Result>
    void replaceOf(std::array<std::optional<Result>, Tabs> &results, const QString &tab, std::optional<Result> result)
    {
        const qsizetype index = m_tabs.indexOf(tab);
        if (index >= 0)
            Result::replace(results.at(index), std::move(result));
    }

    QStringList m_tabs;
    std::array<std::optional<RowsResult>, Tabs> m_undated;
    std::array<std::optional<GroupedResult>, Tabs> m_dated;
};

#pragma once

#include "core/app_workers.h"
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// A span of a date-grouped list; either end may be missing.
struct DateRange {
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    bool operator==(const DateRange &) const = default;
};

// One bucket of a date-grouped list: its span and its records in the order they were added.
template<class T>
struct DateBucket {
    DateRange range;
    QList<T> records;
};
// The buckets in display order.
template<class T>
using DateGrouped = QList<DateBucket<T>>;

// Raised when a load is asked for without any date selection. No AppException: it is reported.
class NoDateSelectionError final : public std::runtime_error {
public:
    NoDateSelectionError() : std::runtime_error("No date selection") {}
};

// The date buckets of the matrices' lists, for any record: the grouping of loaded records by view
// or by the selected dates, narrowed by account managers and a status test, and the spans that a
// date selection loads. Everything works in calendar days, so a change of daylight-saving time
// splits no day, week or month.
namespace DateBucketEngine {

// What the grouping reads of one record, taken out on the UI thread.
struct Input {
    std::optional<QDateTime> date;
    std::optional<QString> accountManager;
    bool statusPasses = true;
};

struct Options {
    QuoteOrderViewPickerEnum view = QuoteOrderViewPickerEnum::default_;
    // Records pass when this is empty or holds their account manager exactly.
    QStringList selectedAms;
    // Under a date selection: the spans in their order; a record joins the first whose days hold
    // its day, ends included. Spans lacking a date hold nothing.
    std::optional<QList<DateRange>> selectionRanges;
    // When the grouping began: the date of undated records and the key of the one default bucket.
    QDateTime now;
};

// One bucket of record positions.
struct IndexBucket {
    DateRange range;
    QList<int> indices;
};

// 00:00 local time on the calendar date that `at` carries.
[[nodiscard]] QDateTime dayOf(const QDateTime &at);
// The Monday and the Sunday (00:00) of the week of `at`.
[[nodiscard]] DateRange weekOf(const QDateTime &at);
// The first and the last day (00:00) of the month of `at`.
[[nodiscard]] DateRange monthOf(const QDateTime &at);

// Groups record positions: empty buckets dropped, buckets newest first by start (a missing start
// counts as `now`), positions inside a bucket in input order. Pure: runs on any thread.
[[nodiscard]] QList<IndexBucket> group(const QList<Input> &inputs, const Options &options);

// The spans of a loaded date-grouped list as the grouping under a selection reads them.
template<class T>
QList<DateRange> rangesOf(const DateGrouped<T> &grouped)
{
    QList<DateRange> ranges;
    for (const DateBucket<T> &bucket : grouped)
        ranges.append(bucket.range);
    return ranges;
}

// How records are read by the grouping.
template<class T>
struct RecordAccess {
    std::function<std::optional<QDateTime>(const T &)> date;
    std::function<std::optional<QString>(const T &)> accountManager;
    // Whether the record passes the chosen status; none: every record passes.
    std::function<bool(const T &)> statusPasses;
};

// Groups `records` off the UI thread (the worker sees plain copies of what it reads) and hands
// back buckets that hold the same records.
template<class T>
QCoro::Task<DateGrouped<T>> groupRecords(QList<T> records, RecordAccess<T> access, Options options)
{
    QList<Input> inputs;
    inputs.reserve(records.size());
    for (const T &record : records)
        inputs.append(
            {access.date(record), access.accountManager(record), !access.statusPasses || access.statusPasses(record)});
    QFuture<QList<IndexBucket>> running = AppWorkers::run(&DateBucketEngine::group, inputs, options);
    const QList<IndexBucket> buckets = co_await running;
    DateGrouped<T> grouped;
    grouped.reserve(buckets.size());
    for (const IndexBucket &bucket : buckets) {
        DateBucket<T> out{bucket.range, {}};
        out.records.reserve(bucket.indices.size());
        for (int index : bucket.indices)
            out.records.append(records.at(index));
        grouped.append(std::move(out));
    }
    co_return grouped;
}

// The request and the buckets of loading a list by a date selection.
struct LoadPlan {
    // Nothing to fetch: an empty list of dates or ranges.
    bool empty = false;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    // The buckets, oldest first; `sortIntoBuckets` false: one bucket gets every fetched record.
    QList<DateRange> buckets;
    bool sortIntoBuckets = false;
};

// The plan for the first part of the selection present. Several dates and ranges are fetched
// from the earliest start to the latest end. A single range lacking an end, or ranges without
// any start or end, fail with AppUnknownException naming both dates; no selection fails with
// NoDateSelectionError.
[[nodiscard]] LoadPlan planLoad(const QuoteOrderMatrixDateSelection::Values &selection);

// The fetched records in the plan's buckets by their load date's day: the first bucket holding it
// (a record without a load date, or in none, is left out); buckets stay even when empty.
template<class T>
DateGrouped<T> bucketLoaded(const LoadPlan &plan, const QList<T> &records,
                            const std::function<std::optional<QDateTime>(const T &)> &loadDate)
{
    DateGrouped<T> grouped;
    for (const DateRange &range : plan.buckets)
        grouped.append({range, {}});
    if (!plan.sortIntoBuckets) {
        if (!grouped.isEmpty())
            grouped.first().records = records;
        return grouped;
    }
    for (const T &record : records) {
        const std::optional<QDateTime> at = loadDate(record);
        if (!at)
            continue;
        const QDate day = at->date();
        for (DateBucket<T> &bucket : grouped) {
            const DateRange &r = bucket.range;
            if (r.startDate && r.endDate && r.startDate->date() <= day && day <= r.endDate->date()) {
                bucket.records.append(record);
                break;
            }
        }
    }
    return grouped;
}

// The spans of the aggregate tabs' requests, one per selected date or range in the picker's
// order (a range's missing end stays missing); none for an empty list. No selection fails with
// NoDateSelectionError.
[[nodiscard]] QList<DateRange> aggregateRanges(const QuoteOrderMatrixDateSelection::Values &selection);

} // namespace DateBucketEngine

/*
 * Sorts dated records into days, weeks, months or selected spans, and turns a date selection into
 * the interval to fetch. planLoad runs before a load and gives the bounds and spans; bucketLoaded
 * then deals the fetched records into those spans, and group arranges record positions by a view
 * or by given spans. Spans hold the starts of their first and last days, and membership compares
 * calendar dates, so the last day counts in full.
 */
#include "date_bucket_engine.h"

#include "core/app_exception.h"

#include <algorithm>
#include <map>

namespace {

// startOfDay gives the first moment that exists on the day, which is later than 00:00 where a
// clock change skips midnight.
QDateTime bucketDayStart(const QDate &date)
{
    return date.startOfDay();
}

// The extended ISO form with milliseconds of a selection's date; "null" when missing.
QString missingDateText(const std::optional<QDate> &date)
{
    return date ? bucketDayStart(*date).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QStringLiteral("null");
}

// Callers read both dates right after their check, so this must not return.
[[noreturn]] void failMissingDate(const std::optional<QDate> &start, const std::optional<QDate> &end)
{
    throw AppUnknownException(QStringLiteral("Something went wrong. StartDate: ") + missingDateText(start)
                                  + QStringLiteral(" OR EndDate: ") + missingDateText(end),
                              404, QString());
}

DateRange dayRange(const QDate &day)
{
    return {bucketDayStart(day), bucketDayStart(day)};
}

DateRange spanOf(const QuoteOrderMatrixDateRange &range)
{
    DateRange out;
    if (range.start)
        out.startDate = bucketDayStart(*range.start);
    if (range.end)
        out.endDate = bucketDayStart(*range.end);
    return out;
}

// A bucket key made comparable: the two ends in msecs, a missing end below every date.
using BucketKey = std::pair<qint64, qint64>;
// The pair supplies the ordering that std::map needs, as DateRange itself only has equality. Spans
// with the same two instants get the same key and so share a bucket.
BucketKey keyOf(const DateRange &range)
{
    constexpr qint64 missing = std::numeric_limits<qint64>::min();
    return {range.startDate ? range.startDate->toMSecsSinceEpoch() : missing,
            range.endDate ? range.endDate->toMSecsSinceEpoch() : missing};
}

} // namespace

namespace DateBucketEngine {

QDateTime dayOf(const QDateTime &at)
{
    return bucketDayStart(at.date());
}

DateRange weekOf(const QDateTime &at)
{
    const QDate day = at.date();
    const int weekday = day.dayOfWeek(); // Monday 1 to Sunday 7
    // A Wednesday (3) goes back 2 days to Monday and on 4 to Sunday; a Sunday (7) goes back 6 and
    // on 0, so it closes its week.
    return {bucketDayStart(day.addDays(1 - weekday)), bucketDayStart(day.addDays(7 - weekday))};
}

DateRange monthOf(const QDateTime &at)
{
    const QDate day = at.date();
    const QDate first(day.year(), day.month(), 1);
    // Stepping to the next month and back one day finds the length of the month: 1 February 2024
    // becomes 1 March, then 29 February.
    return {bucketDayStart(first), bucketDayStart(first.addMonths(1).addDays(-1))};
}

QList<IndexBucket> group(const QList<Input> &inputs, const Options &options)
{
    QList<IndexBucket> buckets;
    // Holds positions in the list instead of references, because an append may move the buckets in
    // memory. For the same reason the reference bucketFor returns is good only until its next
    // call.
    std::map<BucketKey, int> positions;
    auto bucketFor = [&](const DateRange &range) -> IndexBucket & {
        const BucketKey key = keyOf(range);
        auto found = positions.find(key);
        if (found == positions.end()) {
            found = positions.emplace(key, int(buckets.size())).first;
            buckets.append({range, {}});
        }
        return buckets[found->second];
    };

    for (int i = 0; i < inputs.size(); ++i) {
        const Input &input = inputs.at(i);
        const QDateTime at = input.date.value_or(options.now);
        DateRange key;
        if (options.selectionRanges) {
            const QDate day = at.date();
            const auto match = std::find_if(
                options.selectionRanges->cbegin(), options.selectionRanges->cend(), [&day](const DateRange &r) {
                    return r.startDate && r.endDate && r.startDate->date() <= day && day <= r.endDate->date();
                });
            // A record outside the selected spans is dropped before it can open a bucket.
            if (match == options.selectionRanges->cend())
                continue;
            key = *match;
        } else {
            switch (options.view) {
            // Every record gets the same key, so the default view yields a single bucket.
            case QuoteOrderViewPickerEnum::default_: key = {options.now, options.now}; break;
            case QuoteOrderViewPickerEnum::dates: key = {dayOf(at), dayOf(at)}; break;
            case QuoteOrderViewPickerEnum::weeks: key = weekOf(at); break;
            case QuoteOrderViewPickerEnum::months: key = monthOf(at); break;
            }
        }
        IndexBucket &bucket = bucketFor(key);
        // Once account managers are chosen, a record without one fails.
        const bool managerPasses = options.selectedAms.isEmpty()
                                   || (input.accountManager && options.selectedAms.contains(*input.accountManager));
        if (managerPasses && input.statusPasses)
            bucket.indices.append(i);
    }

    // Buckets are opened before the manager and status tests, so some may be empty. Removing them
    // shifts the positions stored above, so it has to wait until the last lookup is done.
    buckets.removeIf([](const IndexBucket &bucket) { return bucket.indices.isEmpty(); });
    // Spans with the same start keep the order in which their first records appeared.
    std::stable_sort(buckets.begin(), buckets.end(), [&options](const IndexBucket &a, const IndexBucket &b) {
        return a.range.startDate.value_or(options.now) > b.range.startDate.value_or(options.now);
    });
    return buckets;
}

LoadPlan planLoad(const QuoteOrderMatrixDateSelection::Values &selection)
{
    LoadPlan plan;
    if (selection.date) {
        // With one bucket sortIntoBuckets stays false, so the records' load dates are not
        // consulted.
        plan.from = plan.to = bucketDayStart(*selection.date);
        plan.buckets = {dayRange(*selection.date)};
        return plan;
    }
    if (selection.dates) {
        QList<QDate> dates = *selection.dates;
        if (dates.isEmpty()) {
            // The bounds stay unset on this path, so a caller has to check empty before reading
            // them.
            plan.empty = true;
            return plan;
        }
        std::sort(dates.begin(), dates.end());
        plan.from = bucketDayStart(dates.first());
        // For 9, 3 and 5 March the fetch runs from 3 to 9 March. Records of the 4th arrive as
        // well, and bucketLoaded leaves them out because no bucket holds that day.
        plan.to = bucketDayStart(dates.last());
        for (const QDate &day : dates)
            plan.buckets.append(dayRange(day));
        plan.sortIntoBuckets = true;
        return plan;
    }
    if (selection.range) {
        if (!selection.range->start || !selection.range->end)
            failMissingDate(selection.range->start, selection.range->end);
        plan.from = bucketDayStart(*selection.range->start);
        plan.to = bucketDayStart(*selection.range->end);
        plan.buckets = {spanOf(*selection.range)};
        return plan;
    }
    if (selection.ranges) {
        QList<QuoteOrderMatrixDateRange> ranges = *selection.ranges;
        if (ranges.isEmpty()) {
            plan.empty = true;
            return plan;
        }
        QuoteOrderMatrixDateSelection::sortRanges(ranges);
        // The two bounds are found independently and may come from different ranges. With 1 to 5
        // March and an open range from 10 March, the fetch covers 1 to 5 March; the open range
        // keeps its bucket but receives no records.
        std::optional<QDate> earliest, latest;
        for (const QuoteOrderMatrixDateRange &range : ranges) {
            if (range.start && (!earliest || *range.start < *earliest))
                earliest = range.start;
            if (range.end && (!latest || *range.end > *latest))
                latest = range.end;
            plan.buckets.append(spanOf(range));
        }
        if (!earliest || !latest)
            failMissingDate(earliest, latest);
        plan.from = bucketDayStart(*earliest);
        plan.to = bucketDayStart(*latest);
        plan.sortIntoBuckets = true;
        return plan;
    }
    throw NoDateSelectionError();
}

// Checks the parts of the selection in the same order as planLoad, but neither sorts the spans nor
// rejects a range lacking an end.
QList<DateRange> aggregateRanges(const QuoteOrderMatrixDateSelection::Values &selection)
{
    QList<DateRange> spans;
    if (selection.date) {
        spans.append(dayRange(*selection.date));
    } else if (selection.dates) {
        for (const QDate &day : *selection.dates)
            spans.append(dayRange(day));
    } else if (selection.range) {
        spans.append(spanOf(*selection.range));
    } else if (selection.ranges) {
        for (const QuoteOrderMatrixDateRange &range : *selection.ranges)
            spans.append(spanOf(range));
    } else {
        throw NoDateSelectionError();
    }
    return spans;
}

} // namespace DateBucketEngine

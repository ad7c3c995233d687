/*
 * Checks how dated records are sorted into buckets of days, weeks, months or selected spans, and
 * how a date selection becomes a plan for loading. The grouping tests feed Input records to
 * group() and compare the buckets as one line of text made by describeBuckets. The loading tests
 * call planLoad first and pass its plan on to bucketLoaded, which spreads the records over the
 * plan's buckets. The dates are local times, so initTestCase must set the time zone before any of
 * them is built.
 */
#include "core/app_exception.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"
#include "test_support.h"

#include <QtTest>

using DateBucketEngine::IndexBucket;
using DateBucketEngine::Input;
using DateBucketEngine::LoadPlan;
using DateBucketEngine::Options;
using Values = QuoteOrderMatrixDateSelection::Values;

namespace {

// A text without an offset is read as local time, so the moment it stands for depends on the zone
// set in initTestCase.
QDateTime bucketAt(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Both ends are the start of their day, so the end marks the first moment of the last day and not
// its close. The tests compare whole ranges for equality, and ranges ending at 23:59 would not
// match.
DateRange daysOf(const char *start, const char *end)
{
    return {QDate::fromString(QString::fromLatin1(start), Qt::ISODate).startOfDay(),
            QDate::fromString(QString::fromLatin1(end), Qt::ISODate).startOfDay()};
}

// "start..end:i,j" per bucket, joined by " | ".
QString describeBuckets(const QList<IndexBucket> &buckets)
{
    QStringList out;
    for (const IndexBucket &bucket : buckets) {
        QStringList indices;
        for (int i : bucket.indices)
            indices.append(QString::number(i));
        // An open end prints as "none", so a bucket with a missing start or end would show up in
        // the compared text.
        const auto day = [](const std::optional<QDateTime> &d) {
            return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("none");
        };
        out.append(day(bucket.range.startDate) + QStringLiteral("..") + day(bucket.range.endDate) + QLatin1Char(':')
                   + indices.join(QLatin1Char(',')));
    }
    return out.join(QStringLiteral(" | "));
}

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

} // namespace

// The date buckets of the matrices' lists: grouping by view and by selected spans, narrowing by
// account manager and status, and what a date selection loads.
class TestDateBucketEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void groupsByView_data();
    void groupsByView();
    void groupsUnderASelectionByDays();
    void plansTheLoad_data();
    void plansTheLoad();
    void loadedRecordsJoinTheFirstMatchingBucket();
    void aggregateSpansFollowThePicker();
};

void TestDateBucketEngine::initTestCase()
{
    // A zone with daylight-saving time: 30 March 2025 has 23 hours there.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the zone just set. Qt Test runs initTestCase ahead of the other
    // tests and their data functions, so the local times below are all made after this.
    tzset();
}

void TestDateBucketEngine::groupsByView_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("dates"); // one record each; "" for an undated one
    QTest::addColumn<QStringList>("managers");
    QTest::addColumn<QString>("selectedAm");
    QTest::addColumn<QString>("failing"); // positions failing the status test
    QTest::addColumn<QString>("expected");

    // The view travels as an int, a type the test tables know without a declaration;
    // groupsByView() casts it back.
    const int weeks = int(QuoteOrderViewPickerEnum::weeks), months = int(QuoteOrderViewPickerEnum::months),
              days = int(QuoteOrderViewPickerEnum::dates), plain = int(QuoteOrderViewPickerEnum::default_);
    // 9 March 2025 is a Sunday, so half an hour divides two weeks that run from Monday to Sunday.
    // The later bucket comes first, and the number after the colon is the record's position in the
    // input.
    QTest::newRow("Sunday night and the next Monday")
        << weeks << QStringList{"2025-03-09T23:30:00", "2025-03-10T00:00:00"} << QStringList{"a", "a"} << ""
        << ""
        << "2025-03-10..2025-03-16:1 | 2025-03-03..2025-03-09:0";
    // This week lasts 167 hours, not 168. The record at 23:30 on Sunday must still fall in it, and
    // the range must end on the 30th.
    QTest::newRow("week over the change of clocks")
        << weeks << QStringList{"2025-03-24T00:30:00", "2025-03-30T23:30:00"} << QStringList{"a", "a"} << ""
        << ""
        << "2025-03-24..2025-03-30:0,1";
    // 2024 is a leap year, so the February bucket ends on the 29th and takes in the record of that
    // evening.
    QTest::newRow("months, leap February")
        << months << QStringList{"2024-01-31T12:00:00", "2024-02-10T08:00:00", "2024-02-29T23:00:00"}
        << QStringList{"a", "a", "a"} << ""
        << ""
        << "2024-02-01..2024-02-29:1,2 | 2024-01-01..2024-01-31:0";
    QTest::newRow("days keep input order inside a bucket")
        << days << QStringList{"2025-05-02T09:00:00", "2025-05-02T18:00:00", "2025-05-01T10:00:00"}
        << QStringList{"a", "a", "a"} << ""
        << ""
        << "2025-05-02..2025-05-02:0,1 | 2025-05-01..2025-05-01:2";
    // With no record left after narrowing, even the default view gives no bucket, rather than one
    // empty bucket.
    QTest::newRow("default with a manager who made none")
        << plain << QStringList{"2025-05-02T09:00:00"} << QStringList{"a"} << "b"
        << ""
        << "";
    // Record 1 belongs to manager a and record 2 fails the status test, which empties the week of
    // 12 May. Just record 0 remains, in the week of 5 May.
    QTest::newRow("manager and status narrow; emptied weeks vanish")
        << weeks << QStringList{"2025-05-05T09:00:00", "2025-05-06T09:00:00", "2025-05-13T09:00:00"}
        << QStringList{"b", "a", "b"} << "b"
        << "2"
        << "2025-05-05..2025-05-11:0";
    // The record has no date, so it lands in the bucket of the current day. NOW is a placeholder
    // that groupsByView() fills in, since the day is not known when the row is written.
    QTest::newRow("an undated record groups under now")
        << days << QStringList{"", "2020-01-01T10:00:00"} << QStringList{"a", "a"} << ""
        << ""
        << "NOW..NOW:0 | 2020-01-01..2020-01-01:1";
}

void TestDateBucketEngine::groupsByView()
{
    QFETCH(int, view);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, managers);
    QFETCH(QString, selectedAm);
    QFETCH(QString, failing);
    QFETCH(QString, expected);
    QList<Input> inputs;
    for (int i = 0; i < dates.size(); ++i) {
        Input input;
        // An empty text leaves the date unset, which is not the same as an invalid date made from
        // "".
        if (!dates[i].isEmpty())
            input.date = bucketAt(dates[i].toLatin1().constData());
        input.accountManager = managers[i];
        // Splitting an empty text gives one empty part, which equals no position, so every record
        // passes when nothing is listed as failing.
        input.statusPasses = !failing.split(',').contains(QString::number(i));
        inputs.append(input);
    }
    Options options;
    options.view = QuoteOrderViewPickerEnum(view);
    if (!selectedAm.isEmpty())
        options.selectedAms = {selectedAm};
    options.now = QDateTime::currentDateTime();
    // The placeholder is filled from the same moment that was handed to group(), so a run across
    // midnight still compares the same day.
    expected.replace(QStringLiteral("NOW"), options.now.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(describeBuckets(DateBucketEngine::group(inputs, options)), expected);
}

void TestDateBucketEngine::groupsUnderASelectionByDays()
{
    // Spans 1 to 10 May and 5 to 20 May: a record joins the first span holding its day.
    QList<Input> inputs;
    // 10 May at 14:00 is later than the first span's end, which is midnight of that day, yet it
    // must count as inside: days are compared, not moments. 7 May fits both spans and goes to the
    // first, 15 May fits just the second, and 30 April fits neither.
    for (const char *at : {"2025-05-10T14:00:00", "2025-05-07T09:00:00", "2025-05-15T09:00:00", "2025-04-30T23:59:00"})
        inputs.append({bucketAt(at), QStringLiteral("a"), true});
    Options options;
    options.now = QDateTime::currentDateTime();
    // The third span has no start. It yields no bucket and does not catch the record of 30 April,
    // although that lies before its end.
    options.selectionRanges = QList<DateRange>{daysOf("2025-05-01", "2025-05-10"), daysOf("2025-05-05", "2025-05-20"),
                                               DateRange{std::nullopt, bucketAt("2025-05-30T00:00:00")}};
    // The first span wins the shared record, but the buckets are listed with the later start
    // first.
    QCOMPARE(describeBuckets(DateBucketEngine::group(inputs, options)),
             QStringLiteral("2025-05-05..2025-05-20:2 | 2025-05-01..2025-05-10:0,1"));
}

void TestDateBucketEngine::plansTheLoad_data()
{
    QTest::addColumn<Values>("selection");
    QTest::addColumn<QString>("expected"); // "from..to sorted? buckets", "empty" or "fails:<message>"
    // A single date needs no sorting, so the plan is "whole": one bucket for everything loaded.
    QTest::newRow("one date") << Values{d(2025, 5, 3), {}, {}, {}} << "2025-05-03..2025-05-03 whole 1";
    // The dates are picked in reverse, and the load still runs from the earliest to the latest.
    QTest::newRow("dates sorted") << Values{{}, QList<QDate>{d(2025, 5, 3), d(2025, 5, 1)}, {}, {}}
                                  << "2025-05-01..2025-05-03 sorted 2";
    // Sorted by start, the last range is 5 to 8 May, but the load must reach 20 May, the latest
    // end of them all.
    QTest::newRow("nested ranges to the latest end")
        << Values{{},
                  {},
                  {},
                  QList<QuoteOrderMatrixDateRange>{{d(2025, 5, 5), d(2025, 5, 8)}, {d(2025, 5, 1), d(2025, 5, 20)}}}
        << "2025-05-01..2025-05-20 sorted 2";
    // A list that is present but empty is a valid choice of nothing and gives an empty plan. With
    // no selection at all, as in the last row, planLoad throws.
    QTest::newRow("no dates") << Values{{}, QList<QDate>{}, {}, {}} << "empty";
    QTest::newRow("no ranges") << Values{{}, {}, {}, QList<QuoteOrderMatrixDateRange>{}} << "empty";
    QTest::newRow("range without end")
        << Values{{}, {}, QuoteOrderMatrixDateRange{d(2025, 5, 1), std::nullopt}, {}}
        << "fails:Something went wrong. StartDate: 2025-05-01T00:00:00.000 OR EndDate: null";
    QTest::newRow("nothing selected") << Values{} << "fails:";
}

void TestDateBucketEngine::plansTheLoad()
{
    QFETCH(Values, selection);
    QFETCH(QString, expected);
    if (expected.startsWith(QLatin1String("fails:"))) {
        // Drops the six characters of "fails:". An empty rest means that NoDateSelectionError is
        // expected, which is checked by its type alone.
        const QString message = expected.mid(6);
        try {
            (void)DateBucketEngine::planLoad(selection);
            QFAIL("no failure");
        } catch (const AppUnknownException &e) {
            QCOMPARE(e.message(), message);
        } catch (const NoDateSelectionError &) {
            QVERIFY(message.isEmpty());
        }
        return;
    }
    const LoadPlan plan = DateBucketEngine::planLoad(selection);
    // Empty plans are settled here, before from and to are dereferenced below.
    if (plan.empty) {
        QCOMPARE(QStringLiteral("empty"), expected);
        return;
    }
    QCOMPARE(plan.from->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("..")
                 + plan.to->toString(QStringLiteral("yyyy-MM-dd"))
                 + (plan.sortIntoBuckets ? QStringLiteral(" sorted ") : QStringLiteral(" whole "))
                 + QString::number(plan.buckets.size()),
             expected);
}

void TestDateBucketEngine::loadedRecordsJoinTheFirstMatchingBucket()
{
    const Values ranges{
        {}, {}, {}, QList<QuoteOrderMatrixDateRange>{{d(2025, 5, 5), d(2025, 5, 20)}, {d(2025, 5, 1), d(2025, 5, 10)}}};
    const LoadPlan plan = DateBucketEngine::planLoad(ranges);
    // With the buckets sorted by start, 7 May fits both and joins 1 to 10 May. 20 May at 22:00
    // still counts as the last day of the second. The undated record and the one of 1 June join
    // neither.
    const QList<std::optional<QDateTime>> records{bucketAt("2025-05-07T10:00:00"), std::nullopt,
                                                  bucketAt("2025-05-20T22:00:00"), bucketAt("2025-06-01T10:00:00")};
    // bucketLoaded asks this function for a record's date. The records here are themselves
    // optional dates, so it returns its argument.
    const std::function<std::optional<QDateTime>(const std::optional<QDateTime> &)> same = [](const auto &r) {
        return r;
    };
    const auto grouped = DateBucketEngine::bucketLoaded<std::optional<QDateTime>>(plan, records, same);
    QCOMPARE(grouped.size(), 2);
    QCOMPARE(grouped[0].range, daysOf("2025-05-01", "2025-05-10")); // sorted by start
    QCOMPARE(grouped[0].records.size(), 1);
    QCOMPARE(grouped[1].records.size(), 1);
    QCOMPARE(grouped[1].records[0], records[2]);

    // A range without a start goes after those with one, whatever its place among them; the
    // others keep the order of their starts.
    QList<QuoteOrderMatrixDateRange> picked{{d(2025, 5, 9), d(2025, 5, 12)},
                                            {std::nullopt, d(2025, 5, 30)},
                                            {d(2025, 5, 1), d(2025, 5, 3)},
                                            {d(2025, 5, 5), d(2025, 5, 6)}};
    const LoadPlan withGap = DateBucketEngine::planLoad(Values{{}, {}, {}, picked});
    QCOMPARE(withGap.buckets.size(), 4);
    QCOMPARE(withGap.buckets[0], daysOf("2025-05-01", "2025-05-03"));
    QCOMPARE(withGap.buckets[1], daysOf("2025-05-05", "2025-05-06"));
    QCOMPARE(withGap.buckets[2], daysOf("2025-05-09", "2025-05-12"));
    QVERIFY(!withGap.buckets[3].startDate);
    // The picker's own lists are sorted in place, and say so once.
    QuoteOrderMatrixDateSelection picker;
    picker.setValues(Values{{}, {}, {}, picked});
    // The spy starts after setValues, so it counts just the signals that sortPicked causes.
    QSignalSpy changed(&picker, &QuoteOrderMatrixDateSelection::changed);
    picker.sortPicked();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(picker.values().ranges->first().start, std::optional<QDate>(d(2025, 5, 1)));
    QVERIFY(!picker.values().ranges->last().start);
    // The list is already in order, so a second call must not announce a change; the count stays
    // at 1.
    picker.sortPicked();
    QCOMPARE(changed.count(), 1);
    picker.setValues(Values{{}, QList<QDate>{d(2025, 5, 3), d(2025, 5, 1)}, {}, {}});
    picker.sortPicked();
    QCOMPARE(*picker.values().dates, (QList<QDate>{d(2025, 5, 1), d(2025, 5, 3)}));

    // A selected day without records keeps its bucket.
    const LoadPlan days = DateBucketEngine::planLoad(Values{{}, QList<QDate>{d(2025, 5, 7), d(2025, 5, 8)}, {}, {}});
    // 7 May has a record and 8 May has none, but both buckets are returned, unlike in group(),
    // where an emptied week vanishes.
    const auto byDay = DateBucketEngine::bucketLoaded<std::optional<QDateTime>>(days, records, same);
    QCOMPARE(byDay.size(), 2);
    QVERIFY(byDay[1].records.isEmpty());
}

void TestDateBucketEngine::aggregateSpansFollowThePicker()
{
    // The spans keep the order in which the dates were picked, 5 May before 2 May, whereas
    // planLoad sorts them. Each date becomes a span that starts and ends on the same day.
    const auto spans =
        DateBucketEngine::aggregateRanges(Values{{}, QList<QDate>{d(2025, 5, 5), d(2025, 5, 2)}, {}, {}});
    QCOMPARE(spans, (QList<DateRange>{daysOf("2025-05-05", "2025-05-05"), daysOf("2025-05-02", "2025-05-02")}));
    // A range without an end is accepted here and stays open, while planLoad fails on the same
    // selection.
    const auto open =
        DateBucketEngine::aggregateRanges(Values{{}, {}, QuoteOrderMatrixDateRange{d(2025, 5, 1), {}}, {}});
    QCOMPARE(open.size(), 1);
    QVERIFY(!open[0].endDate);
    QVERIFY_THROWS_EXCEPTION(NoDateSelectionError, (void)DateBucketEngine::aggregateRanges(Values{}));
}

QTEST_GUILESS_MAIN(TestDateBucketEngine)
#include "test_date_bucket_engine.moc"

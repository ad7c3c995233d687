/*
 * Checks the helpers that turn analysis rows into display texts, sort orders and chart points.
 * Rows are built by hand with figureRow, and titles reduces a sorted list to a short string list,
 * so an expected order can be read at a glance. The caption clicks run through one map, so each
 * step starts from the result of the step before. The pie checks pass the output of chartPoints to
 * normalizeChartData, and the totals checks pass chartTotal to totalText, each time with the same
 * chart option in both calls.
 */
#include "functions/analysis/analysis_figures.h"

#include <QtTest>

using namespace AnalysisFigures;

namespace {

// The shares default to an empty optional, so a call with three arguments leaves both percentages
// missing, which is not the same as passing 0.
GraphAnalysisSingleObjectDataModel figureRow(const QString &title, std::optional<double> value,
                                             std::optional<double> volume, std::optional<double> valueShare = {},
                                             std::optional<double> volumeShare = {})
{
    GraphAnalysisSingleObjectDataModel row;
    row.title = title;
    row.valueNum = value;
    row.volumeNum = volume;
    row.valuePercent = valueShare;
    row.volumePercent = volumeShare;
    return row;
}

QStringList titles(const QList<GraphAnalysisSingleObjectDataModel> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out.append(row.title);
    return out;
}

} // namespace

// The analysis blocks' figures, sorts and chart points.
class TestAnalysisFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figureTexts_data();
    void figureTexts();
    void sortingAndCaptionClicks();
    void pieSlicesTakeTheirShare();
    void totalsAndTooltips();
};

// Each row feeds one number to three formatters. The digits are the same in all of them: the value
// puts "$" in front, the share puts "%" behind, and the volume has neither.
void TestAnalysisFigures::figureTexts_data()
{
    QTest::addColumn<std::optional<double>>("number");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("share");
    // One decimal stays one decimal: 1234.5 is not padded to "1,234.50".
    QTest::newRow("one decimal") << std::optional(1234.5) << "$1,234.5"
                                 << "1,234.5"
                                 << "1,234.5%";
    QTest::newRow("whole") << std::optional(1234.0) << "$1,234"
                           << "1,234"
                           << "1,234%";
    QTest::newRow("two decimals") << std::optional(12.34) << "$12.34"
                                  << "12.34"
                                  << "12.34%";
    // The third decimal is rounded away: 1234567.891 ends in ".89".
    QTest::newRow("millions") << std::optional(1234567.891) << "$1,234,567.89"
                              << "1,234,567.89"
                              << "1,234,567.89%";
    // A missing number gives a bare en dash, without the dollar or percent sign.
    QTest::newRow("missing") << std::optional<double>() << "\u2013"
                             << "\u2013"
                             << "\u2013";
}

void TestAnalysisFigures::figureTexts()
{
    // QFETCH finds a column by its name and type, so both must match the addColumn calls above.
    QFETCH(std::optional<double>, number);
    QFETCH(QString, value);
    QFETCH(QString, volume);
    QFETCH(QString, share);
    QCOMPARE(valueText(number), value);
    QCOMPARE(volumeText(number), volume);
    QCOMPARE(shareText(number), share);
}

void TestAnalysisFigures::sortingAndCaptionClicks()
{
    // The figures are chosen so that the formats can disagree: the volumes are 3, 9 and 1, while
    // their shares are 10, 60 and 30.
    const QList<GraphAnalysisSingleObjectDataModel> rows{
        figureRow("b", 10, 3, 50, 10), figureRow("A", std::nullopt, 9, 20, 60), figureRow("c", 5, 1, 30, 30)};
    // A missing value sorts as 0; shares sort in the percentage format.
    QCOMPARE(titles(sortData(rows, {AnalysisSortEnum::value, Sort::desc}, true)), QStringList({"b", "c", "A"}));
    // The last argument false selects the percentage format, so the shares 20, 30, 50 decide here.
    // With true, the plain figures do.
    QCOMPARE(titles(sortData(rows, {AnalysisSortEnum::value, Sort::asc}, false)), QStringList({"A", "c", "b"}));
    // The shares 60, 30, 10 give A, c, b. The plain volumes 9, 3, 1 would give A, b, c, so this
    // line tells the two formats apart.
    QCOMPARE(titles(sortData(rows, {AnalysisSortEnum::volume, Sort::desc}, false)), QStringList({"A", "c", "b"}));
    // Titles compare by character codes: upper case first.
    QCOMPARE(titles(sortData(rows, {AnalysisSortEnum::title, Sort::asc}, true)), QStringList({"A", "b", "c"}));
    // Without a direction the rows keep the order they came in.
    QCOMPARE(titles(sortData(rows, {AnalysisSortEnum::title, std::nullopt}, true)), QStringList({"b", "A", "c"}));

    // The block's map after the first frame; value turns ascending on its first click.
    SortMap map{{AnalysisSortEnum::value, Sort::desc},
                {AnalysisSortEnum::title, std::nullopt},
                {AnalysisSortEnum::volume, std::nullopt}};
    // tapColumnSort returns the new map, so its result must be assigned. The clicked column moves
    // to the front and its direction flips.
    map = tapColumnSort(map, AnalysisSortEnum::value);
    QVERIFY(map.first() == (QPair<AnalysisSortEnum, std::optional<Sort>>(AnalysisSortEnum::value, Sort::asc)));
    // Title, then volume, then title again: ascending, ascending, descending.
    map = tapColumnSort(map, AnalysisSortEnum::title);
    // A column without a direction starts ascending.
    QVERIFY(map.first().second == std::optional(Sort::asc));
    map = tapColumnSort(map, AnalysisSortEnum::volume);
    QVERIFY(map.first().second == std::optional(Sort::asc));
    map = tapColumnSort(map, AnalysisSortEnum::title);
    // Title kept its ascending direction while volume was in front, so this second click turns it
    // to descending.
    QVERIFY(map.first() == (QPair<AnalysisSortEnum, std::optional<Sort>>(AnalysisSortEnum::title, Sort::desc)));
    // The other columns keep their order behind the clicked one: volume, clicked last before
    // title, then value, still ascending from its own click.
    QCOMPARE(map.at(1).first, AnalysisSortEnum::volume);
    QVERIFY(map.at(2) == (QPair<AnalysisSortEnum, std::optional<Sort>>(AnalysisSortEnum::value, Sort::asc)));
}

void TestAnalysisFigures::pieSlicesTakeTheirShare()
{
    const QList<GraphAnalysisSingleObjectDataModel> rows{figureRow("b", 0, 0, 30, 0), figureRow("a", 0, 0, 50, 0),
                                                         figureRow("c", 0, 0, 20, 0)};
    // The points come out with the largest share first: 30, 50, 20 become 50, 30, 20, so "a" leads
    // although "b" was given first.
    const auto points = chartPoints(rows, AnalysisGraphDataOptionTypeEnum::valuePer);
    QCOMPARE(points.at(0).row.title, QStringLiteral("a"));
    const auto slices = normalizeChartData(points, AnalysisGraphDataOptionTypeEnum::valuePer);
    QCOMPARE(slices.size(), 3);
    // A slice is a percentage of the ring, and shares that already add up to 100 pass through
    // unchanged.
    QVERIFY(qFuzzyCompare(slices[0].value, 50.0));
    QVERIFY(qFuzzyCompare(slices[1].value, 30.0));
    QVERIFY(qFuzzyCompare(slices[2].value, 20.0));
    QCOMPARE(slices[2].row.title, QStringLiteral("c"));

    // A tiny share keeps its size: 0.44 % of the ring, not the tenth a floor would give it.
    const auto tiny =
        normalizeChartData(chartPoints({figureRow("big", 0, 0, 99.56, 0), figureRow("tiny", 0, 0, 0.44, 0)},
                                       AnalysisGraphDataOptionTypeEnum::valuePer),
                           AnalysisGraphDataOptionTypeEnum::valuePer);
    // An absolute margin leaves room for rounding. The tiny row is second because the points are
    // sorted downwards.
    QVERIFY(qAbs(tiny[1].value - 0.44) < 1e-9);
    // Money in proportion too; a value of 0 has no slice to speak of.
    const auto money =
        normalizeChartData(chartPoints({figureRow("x", 0, 0), figureRow("y", 850, 0), figureRow("z", 150, 0)},
                                       AnalysisGraphDataOptionTypeEnum::valueNum),
                           AnalysisGraphDataOptionTypeEnum::valueNum);
    // 850 of a total of 1000 is 85. The row with 0 was given first but is sorted to the end, hence
    // index 2 below.
    QVERIFY(qFuzzyCompare(money[0].value, 85.0));
    QVERIFY(qFuzzyCompare(money[1].value, 15.0));
    // A fuzzy comparison against 0 holds for an exact 0 alone, so no small remainder would pass
    // here.
    QCOMPARE(money[2].value, 0.0);
    // No points give no slices, although their total would be 0.
    QVERIFY(normalizeChartData({}, AnalysisGraphDataOptionTypeEnum::volumeNum).isEmpty());

    // In each of these three pairs the width and four gaps make 1: 0.5 + 4 * 0.125, 0.7 + 4 *
    // 0.075 and 1.0 + 0.
    QCOMPARE(barWidthAndGap(3), qMakePair(0.5, 0.125));
    QCOMPARE(barWidthAndGap(4), qMakePair(0.7, 0.075));
    QCOMPARE(barWidthAndGap(8), qMakePair(1.0, 0.0));
}

void TestAnalysisFigures::totalsAndTooltips()
{
    // The second row has no volume. It adds nothing to the volume total, which stays at 4, while
    // the values add up to 1000 + 500.5.
    const QList<GraphAnalysisSingleObjectDataModel> rows{figureRow("a", 1000, 4, 50, 20),
                                                         figureRow("b", 500.5, std::nullopt, 30, 80)};
    // Shares chart a total of the money values or the volumes.
    QCOMPARE(totalText(chartTotal(rows, AnalysisGraphDataOptionTypeEnum::valuePer),
                       AnalysisGraphDataOptionTypeEnum::valuePer),
             QStringLiteral("$1,500.5"));
    QCOMPARE(totalText(chartTotal(rows, AnalysisGraphDataOptionTypeEnum::volumePer),
                       AnalysisGraphDataOptionTypeEnum::volumePer),
             QStringLiteral("4"));
    // The tooltip puts a space before the percent sign, unlike shareText.
    QCOMPARE(tooltipText(rows[0], AnalysisGraphDataOptionTypeEnum::valuePer), QStringLiteral("50 %"));
    QCOMPARE(tooltipText(rows[1], AnalysisGraphDataOptionTypeEnum::valueNum), QStringLiteral("$500.5"));
    // A missing volume shows as a dash here, although the total counts it as nothing.
    QCOMPARE(tooltipText(rows[1], AnalysisGraphDataOptionTypeEnum::volumeNum), QStringLiteral("\u2013"));
}

// These checks need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestAnalysisFigures)
#include "test_analysis_figures.moc"

/*
 * Turns the optional figures of analysis rows into display texts, chart points, ring slices and
 * sorted tables. figure() picks the row's number for an option, and the tooltip, the points and
 * the rest all go through it, so they agree on which field an option means. For a ring,
 * chartPoints gives the raw figures, restFigure what the charted rows leave out, and
 * normalizeChartData scales both against one sum. Nothing is kept between calls: the caller holds
 * the rows and the sort map and gets new ones back.
 */
#include "analysis_figures.h"

#include "functions/format_text.h"

#include <algorithm>
#include <cmath>

namespace AnalysisFigures {

namespace {
const QString kAnalysisMissingFigure = QStringLiteral("\u2013");
}

QString amountText(double value)
{
    return formatAmount(value);
}

QString valueText(std::optional<double> value)
{
    return value ? QStringLiteral("$") + amountText(*value) : kAnalysisMissingFigure;
}

QString volumeText(std::optional<double> value)
{
    return value ? amountText(*value) : kAnalysisMissingFigure;
}

QString shareText(std::optional<double> value)
{
    return value ? amountText(*value) + QStringLiteral("%") : kAnalysisMissingFigure;
}

std::optional<double> figure(const GraphAnalysisSingleObjectDataModel &row, AnalysisGraphDataOptionTypeEnum option)
{
    switch (option) {
    case AnalysisGraphDataOptionTypeEnum::valueNum: return row.valueNum;
    case AnalysisGraphDataOptionTypeEnum::volumeNum: return row.volumeNum;
    case AnalysisGraphDataOptionTypeEnum::valuePer: return row.valuePercent;
    case AnalysisGraphDataOptionTypeEnum::volumePer: return row.volumePercent;
    }
    // Reached only by a value outside the four options; it then reads like a missing figure.
    return std::nullopt;
}

QString tooltipText(const GraphAnalysisSingleObjectDataModel &row, AnalysisGraphDataOptionTypeEnum option)
{
    const std::optional<double> value = figure(row, option);
    if (!value)
        return kAnalysisMissingFigure;
    const bool share =
        option == AnalysisGraphDataOptionTypeEnum::valuePer || option == AnalysisGraphDataOptionTypeEnum::volumePer;
    const QString prefix = option == AnalysisGraphDataOptionTypeEnum::valueNum ? QStringLiteral("$") : QString();
    return prefix + amountText(*value) + (share ? QStringLiteral(" %") : QString());
}

bool totalIsMoney(AnalysisGraphDataOptionTypeEnum option)
{
    return option == AnalysisGraphDataOptionTypeEnum::valueNum || option == AnalysisGraphDataOptionTypeEnum::valuePer;
}

// A share option sums the amounts behind it, not the percentages: rows of $300 and $100 total 400
// even while the chart shows 75 and 25.
double chartTotal(const QList<GraphAnalysisSingleObjectDataModel> &rows, AnalysisGraphDataOptionTypeEnum option)
{
    double total = 0;
    for (const auto &row : rows)
        total += (totalIsMoney(option) ? row.valueNum : row.volumeNum).value_or(0);
    return total;
}

QString totalText(double total, AnalysisGraphDataOptionTypeEnum option)
{
    return (totalIsMoney(option) ? QStringLiteral("$") : QString()) + amountText(total);
}

QList<AnalysisGraphDataEntity> chartPoints(const QList<GraphAnalysisSingleObjectDataModel> &rows,
                                           AnalysisGraphDataOptionTypeEnum option)
{
    QList<AnalysisGraphDataEntity> points;
    for (const auto &row : rows)
        points.append({figure(row, option).value_or(0), row});
    std::stable_sort(points.begin(), points.end(), [](const auto &a, const auto &b) { return a.value > b.value; });
    return points;
}

QList<AnalysisGraphDataEntity> normalizeChartData(const QList<AnalysisGraphDataEntity> &points,
                                                  AnalysisGraphDataOptionTypeEnum, double rest)
{
    // Every slice in proportion to its figure, so that a share of 0.44 % takes 0.44 % of the
    // ring; a negative figure has no slice to draw and counts as 0.
    QList<AnalysisGraphDataEntity> slices;
    // Starting from the rest puts it in the divisor without giving it a slice: points of 30 and 20
    // with a rest of 50 stay 30 and 20 instead of growing to 60 and 40.
    double sum = std::max(0.0, rest);
    for (const auto &point : points) {
        const double q = std::max(0.0, point.value);
        sum += q;
        slices.append({q, point.row});
    }
    // Needs the finished sum, hence a second pass. When no figure is above 0 each slice becomes 0
    // rather than the result of a division by zero.
    for (auto &point : slices)
        point.value = sum > 0 ? point.value / sum * 100 : 0;
    std::stable_sort(slices.begin(), slices.end(), [](const auto &a, const auto &b) { return a.value > b.value; });
    return slices;
}

double restFigure(const QList<GraphAnalysisSingleObjectDataModel> &charted, AnalysisGraphDataOptionTypeEnum option,
                  std::optional<double> total)
{
    const bool share =
        option == AnalysisGraphDataOptionTypeEnum::valuePer || option == AnalysisGraphDataOptionTypeEnum::volumePer;
    // Shares are measured against 100, so `total` is ignored for them.
    const std::optional<double> whole = share ? std::optional<double>(100) : total;
    if (!whole)
        return 0;
    double sum = 0;
    for (const auto &row : charted)
        sum += figure(row, option).value_or(0);
    // With a whole of 5000 a rest of 4 is dropped, being under 5, and a rest of 6 is kept; for a
    // whole under 10 the fixed 0.01 is the stricter limit. Charted figures that exceed the whole
    // give a negative rest, which also ends as 0.
    const double rest = *whole - sum;
    // Below a thousandth of the whole it is the rounding of the reply's figures.
    return rest >= 0.01 && rest >= *whole * 0.001 ? rest : 0;
}

QPair<double, double> barWidthAndGap(qsizetype n)
{
    if (n >= 8 && n <= 10)
        return {1.0, 0.0};
    if (n >= 4 && n <= 7)
        return {0.7, 0.075};
    // Taken both by 1 to 3 bars and by 11 or more.
    return {0.5, 0.125};
}

QList<GraphAnalysisSingleObjectDataModel> sortData(const QList<GraphAnalysisSingleObjectDataModel> &rows,
                                                   const QPair<AnalysisSortEnum, std::optional<Sort>> &active,
                                                   bool numeric)
{
    QList<GraphAnalysisSingleObjectDataModel> sorted = rows;
    if (!active.second)
        return sorted;
    const bool ascending = *active.second == Sort::asc;
    const auto number = [&](const GraphAnalysisSingleObjectDataModel &row) {
        if (active.first == AnalysisSortEnum::value)
            return (numeric ? row.valueNum : row.valuePercent).value_or(0);
        return (numeric ? row.volumeNum : row.volumePercent).value_or(0);
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto &a, const auto &b) {
        if (active.first == AnalysisSortEnum::title)
            return ascending ? a.title < b.title : b.title < a.title;
        // Descending swaps the operands instead of negating the result, so equal rows compare
        // false both ways, as stable_sort requires, and keep their incoming order.
        return ascending ? number(a) < number(b) : number(b) < number(a);
    });
    return sorted;
}

SortMap tapColumnSort(const SortMap &map, AnalysisSortEnum key)
{
    SortMap next;
    std::optional<Sort> direction;
    for (const auto &entry : map) {
        if (entry.first == key)
            direction = entry.second;
        else
            next.append(entry);
    }
    // A key that is new to the map leaves `direction` empty, which is not equal to asc, so its
    // first click sorts ascending.
    next.prepend({key, direction == Sort::asc ? Sort::desc : Sort::asc});
    return next;
}

} // namespace AnalysisFigures

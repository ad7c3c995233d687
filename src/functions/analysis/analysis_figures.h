#pragma once

#include "constants/app_enumerations.h"
#include "data/models/entities/analysis/analysis_graph_data_entity.h"
#include "data/models/remote/customer_analysis/graph_analysis_single_object_data_model.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Figures, sorting and chart points of the analysis blocks.
namespace AnalysisFigures {

// The number written with two decimals, grouped, with the 0, 1 or 2 decimals that text needs
// (1234.5 gives "1,234.5", 1234 "1,234", 12.34 "12.34").
[[nodiscard]] QString amountText(double value);
// "$" and the amount; the amount; the amount and "%". A missing number gives "–".
[[nodiscard]] QString valueText(std::optional<double> value);
[[nodiscard]] QString volumeText(std::optional<double> value);
[[nodiscard]] QString shareText(std::optional<double> value);

// The row's figure for a chart option.
[[nodiscard]] std::optional<double> figure(const GraphAnalysisSingleObjectDataModel &row,
                                           AnalysisGraphDataOptionTypeEnum option);
// The figure as a tooltip reads it: "$" or " %" as the option wants; "–" when missing.
[[nodiscard]] QString tooltipText(const GraphAnalysisSingleObjectDataModel &row,
                                  AnalysisGraphDataOptionTypeEnum option);
// Whether the option's total is money (value options) or a volume.
[[nodiscard]] bool totalIsMoney(AnalysisGraphDataOptionTypeEnum option);
// The sum of the values (value options) or volumes (volume options) of the rows.
[[nodiscard]] double chartTotal(const QList<GraphAnalysisSingleObjectDataModel> &rows,
                                AnalysisGraphDataOptionTypeEnum option);
// "$" and the amount for money, the amount otherwise.
[[nodiscard]] QString totalText(double total, AnalysisGraphDataOptionTypeEnum option);

// One point per row with its figure (0 when missing), largest first.
[[nodiscard]] QList<AnalysisGraphDataEntity> chartPoints(const QList<GraphAnalysisSingleObjectDataModel> &rows,
                                                         AnalysisGraphDataOptionTypeEnum option);
// The ring's slices: each figure (0 when below 0) scaled to a sum of 100, so that every slice
// takes its true share of the ring; largest first.
// `rest` is the figure of what the points leave out (the entries beyond the charted ones): it
// takes its part of the ring, so the points keep their true share of the whole.
[[nodiscard]] QList<AnalysisGraphDataEntity> normalizeChartData(const QList<AnalysisGraphDataEntity> &points,
                                                                AnalysisGraphDataOptionTypeEnum option,
                                                                double rest = 0);
// What the charted rows leave out of the dimension's whole, in the option's quantity: the total
// (money or volume, none when the reply has none) less the charted figures, or 100 % less the
// charted shares. 0 when nothing is left out or the figures are within a hundredth of the whole.
[[nodiscard]] double restFigure(const QList<GraphAnalysisSingleObjectDataModel> &charted,
                                AnalysisGraphDataOptionTypeEnum option, std::optional<double> total);
// The bar thickness (share of its band) and the gap between bars for n bars.
[[nodiscard]] QPair<double, double> barWidthAndGap(qsizetype n);

// The table's sort: keys in order, the first one active; a direction or none.
using SortMap = QList<QPair<AnalysisSortEnum, std::optional<Sort>>>;
// The rows sorted by the active key, a new list; title compares by character codes; value and
// volume by the numbers (numeric) or the shares (percentage), 0 for a missing one.
[[nodiscard]] QList<GraphAnalysisSingleObjectDataModel>
sortData(const QList<GraphAnalysisSingleObjectDataModel> &rows,
         const QPair<AnalysisSortEnum, std::optional<Sort>> &active, bool numeric);
// A click on a caption: its direction turns (none or descending to ascending, ascending to
// descending) and it moves to the front; the others keep their order and directions.
[[nodiscard]] SortMap tapColumnSort(const SortMap &map, AnalysisSortEnum key);

} // namespace AnalysisFigures

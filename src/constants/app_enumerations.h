#pragma once

#include <QString>

// Enumerations that several features exchange. The order of values is part of the contract where
// features pick a value by its position (first tab, second tab, ...).

// The app's sort direction.
enum class Sort { asc, desc };
enum class ProductPriceFormatEnum { l3, l2, l1, volume };
enum class QTGlobalPriceFormatEnum { level, volume };
enum class VDCurrencyEnum { usd, aed, rmb, inr };
enum class GraphAnalysisTimelineFilterEnum { ytd, m1, m3, m6, q1, q2, q3, q4, y1, y3, y5 };
enum class CustomerAnalysisTypeEnum { order, quote };
enum class AnalysisViewTypeEnum { graph, table };
enum class AnalysisViewDataFormatEnum { numeric, percentage };
enum class AnalysisGraphDataOptionTypeEnum { valueNum, volumeNum, valuePer, volumePer };
enum class AnalysisSortEnum { title, value, volume };
// An analysis block's chart kind.
enum class GraphTypeEnum { barChart, pieChart };
// `default_` is the value named "default" (a reserved word in C++).
enum class MyOrderMatrixOrderTimeViewEnum { default_, dates, weeks, months };
enum class CRMMultiLeadsActionEnum { addLabel };
enum class ShareTypeEnum { facebook, more, telegram, twitter, whatsapp };

// Text form "TypeName.value", e.g. "ShareTypeEnum.whatsapp"; there is one for each enumeration above.
template<class E>
[[nodiscard]] QString enumText(E value);

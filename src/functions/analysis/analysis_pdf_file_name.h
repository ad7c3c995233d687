#pragma once

#include "constants/app_enumerations.h"

#include <QString>

#include <optional>

// The name of a chart's PDF: title, "__", title, "__" and the date range when there is one,
// "__", the option's English label, "__" and the time in microseconds. Made safe to save inside
// Downloads: path separators, ":", "*", "?", quotes, "<", ">", "|" and control characters become
// "_", no part of it reads "..", and at most 150 characters, and 200 bytes of UTF-8, come before
// ".pdf", cut between whole characters.
namespace AnalysisPdfFileName {

[[nodiscard]] QString make(const QString &title, const std::optional<QString> &dateRangeText,
                           AnalysisGraphDataOptionTypeEnum option, qint64 microsecondsSinceEpoch);
// The safe form of any base name (without ".pdf").
[[nodiscard]] QString sanitize(const QString &name);
// The English label of an option ("Value ($)", "Volume", "Value (%)", "Volume (%)").
[[nodiscard]] QString optionLabel(AnalysisGraphDataOptionTypeEnum option);

} // namespace AnalysisPdfFileName

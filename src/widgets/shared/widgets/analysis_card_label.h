#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QLabel;

// The texts of the analysis side cards (the customer's contact card, the date filter panel):
// plain text of `pixelSize` and `weight` in `color`, with the letter spacing when given, at the
// reading direction's start also for texts that read left to right (addresses, numbers, dates).
namespace AnalysisCardLabel {

enum class Selection { none, byMouse };

[[nodiscard]] QLabel *make(const QString &text, const QColor &color, int pixelSize, int weight,
                           std::optional<qreal> letterSpacing, Selection selection);

} // namespace AnalysisCardLabel

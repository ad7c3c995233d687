#pragma once

#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QWidget;
struct AppTextStyle;

// What the rows of list pages share: the column engine, the section's date caption, the status
// chip, the placeholder bars and the header pinned under the list's top edge.
namespace ListPageRowPainting {

constexpr qreal columnGap = 10;
constexpr qreal rowIndent = 14;
constexpr int rowHeight = 48;
constexpr int captionRowHeight = 32;
constexpr int dateCaptionHeight = 36;

// A column: a fixed width, or a share of what the fixed ones leave; hidden ones take no room.
struct Column {
    qreal fixed = 0;
    qreal share = 0;
    bool shown = true;
};

// The cells of a row of that rectangle, 10 apart, from the right edge when right-to-left;
// hidden columns get an empty rectangle.
[[nodiscard]] QList<QRectF> layoutColumns(const QRectF &row, const QList<Column> &columns, bool rightToLeft);

// The bucket's dates ("dd MMM, yyyy (ddd)", a dash between start and end) on the line's left.
void paintDateCaption(QPainter *painter, const QRectF &line, const DateRange &range, qreal dashSize = 15);
// The status chip: the text in a tinted pill of its colour, or the plain text ("–" when none).
void paintStatusChip(QPainter *painter, const QRectF &cell, const std::optional<QString> &status,
                     const std::optional<QColor> &colour);
// The country cell: the country's flag at the cell's start with its name beside it, marked against
// `query` and ended in an ellipsis where the cell is too narrow, when `wide`; otherwise the flag
// alone, centred (the name is the cell's tooltip). A name the countries list lacks gets a grey
// block for a flag; no name reads "–".
void paintCountryCell(QPainter *painter, const QRectF &cell, const std::optional<QString> &country,
                      const QString &query, const AppTextStyle &style, bool wide, bool rightToLeft);
// The tooltip of the country cell at `pos`: the name over the lone flag of a narrow cell, or the
// whole name over a wide cell that cuts it short; empty elsewhere.
[[nodiscard]] QString countryCellToolTip(const QRectF &cell, const std::optional<QString> &country,
                                         const AppTextStyle &style, bool wide, bool rightToLeft, const QPointF &pos);
// Pill-shaped placeholder bars in the shown cells, each leaving some room at its end.
void paintLoaderBars(QPainter *painter, const QList<QRectF> &cells, int firstCell);
// The thin line under a row, on its own last line of pixels.
void paintRowDivider(QPainter *painter, const QRectF &row);

// A header painted by `paint` (its row of the model) over the top of a list's viewport; a click
// hands the row and the point in the header back.
// `toolTip` gives the header's tooltip at a point (empty for none).
[[nodiscard]] QWidget *makePinnedHeader(QWidget *viewport, std::function<void(QPainter *, const QRectF &, int)> paint,
                                        std::function<void(int, const QPointF &)> onClicked,
                                        std::function<QString(int, const QPointF &)> toolTip = {});
// Shows `header` for the row `headerRow` at that height, or hides it for -1.
void setPinnedHeaderRow(QWidget *header, int headerRow, int width, int height);

} // namespace ListPageRowPainting

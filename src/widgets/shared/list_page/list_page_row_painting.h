#pragma once

#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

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
// Pill-shaped placeholder bars in the shown cells, each leaving some room at its end.
void paintLoaderBars(QPainter *painter, const QList<QRectF> &cells, int firstCell);
// The thin line under a row.
void paintRowDivider(QPainter *painter, const QRectF &row);

// A header painted by `paint` (its row of the model) over the top of a list's viewport; a click
// hands the row and the point in the header back.
[[nodiscard]] QWidget *makePinnedHeader(QWidget *viewport, std::function<void(QPainter *, const QRectF &, int)> paint,
                                        std::function<void(int, const QPointF &)> onClicked);
// Shows `header` for the row `headerRow` at that height, or hides it for -1.
void setPinnedHeaderRow(QWidget *header, int headerRow, int width, int height);

} // namespace ListPageRowPainting

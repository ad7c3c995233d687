/*
 * Paints and measures the rows of a matrix list, which mixes header, loader and record rows in one
 * model. The model tells the kind of each row; paint() chooses the drawing by it and sizeHint()
 * the height. Cell positions, captions and the record's content come from cellsOf(), captions()
 * and paintRecord(), while the shared drawing lies in QuoteOrderMatrixRowPainting. Header heights
 * are worked out in both paintHeader() and sizeHint(), so the two must change together.
 */
#include "quote_order_matrix_row_delegate.h"

#include "quote_order_matrix_row_painting.h"
#include "quote_order_matrix_rows_model.h"

#include "constants/app_styles.h"
#include "widgets/base/highlighted_text_painter.h"

#include <QPainter>

void QuoteOrderMatrixRowDelegate::paintHeader(QPainter *painter, const QRectF &rect, int row,
                                              const QAbstractItemModel *model) const
{
    // Takes a bare row number instead of an index, so the range is checked here. A model of
    // another type paints nothing.
    const auto *rows = dynamic_cast<const QuoteOrderMatrixRowsModelBase *>(model);
    if (!rows || row < 0 || row >= rows->rowCount())
        return;
    const AppColors &colors = styles().colors();
    painter->fillRect(rect, colors.backgroundColor);
    QRectF captionLine = rect;
    // A header with a date range has two lines: the range on top, then the column captions in what
    // is left, which is captionRowHeight when the rectangle has the height from sizeHint().
    if (const std::optional<DateRange> range = rows->rangeOf(row)) {
        const qreal indent = QuoteOrderMatrixRowPainting::rowIndent;
        const QRectF line(rect.left() + indent, rect.top(), rect.width() - 2 * indent,
                          QuoteOrderMatrixRowPainting::dateCaptionHeight);
        QuoteOrderMatrixRowPainting::paintDateCaption(painter, line, *range, dateDashSize());
        captionLine.setTop(rect.top() + QuoteOrderMatrixRowPainting::dateCaptionHeight);
    }
    const QList<QRectF> cells = cellsOf(captionLine);
    const QList<Caption> texts = captions();
    const AppTextStyle style{colors.mutedTextColor, 400, 15};
    // Cells and captions are paired by position, so both lists need the same column order. The
    // shorter one ends the loop.
    for (int c = 0; c < cells.size() && c < texts.size(); ++c)
        paintHighlightedText(painter, cells[c], texts[c].text, QString(), style, texts[c].alignment,
                             HighlightedTextDirection::painter);
    QuoteOrderMatrixRowPainting::paintRowDivider(painter, rect);
}

void QuoteOrderMatrixRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Returns before save(), so each save() below still meets its restore().
    const auto *rows = dynamic_cast<const QuoteOrderMatrixRowsModelBase *>(index.model());
    if (!rows)
        return;
    const QRectF rect = option.rect;
    painter->save();
    switch (rows->kindOf(index.row())) {
    case QuoteOrderMatrixRowsModelBase::Kind::header:
        paintHeader(painter, rect, index.row(), rows);
        break;
    case QuoteOrderMatrixRowsModelBase::Kind::loader:
        QuoteOrderMatrixRowPainting::paintLoaderBars(painter, cellsOf(rect), firstLoaderColumn());
        break;
    case QuoteOrderMatrixRowsModelBase::Kind::record:
        // The hovered row is tinted only while its menu is open. The tint goes down first so that
        // the record's text lies on top of it.
        if (index.row() == m_hoveredRow && m_menuOpen)
            painter->fillRect(rect, AppColors::withOpacity(styles().colors().mutedTextColor, 0.15));
        paintRecord(painter, cellsOf(rect), index.row(), *rows);
        QuoteOrderMatrixRowPainting::paintRowDivider(painter, rect);
        break;
    }
    painter->restore();
}

QSize QuoteOrderMatrixRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = dynamic_cast<const QuoteOrderMatrixRowsModelBase *>(index.model());
    int height = QuoteOrderMatrixRowPainting::rowHeight;
    // Only a header varies in height, by the date line when it has a range. Loader and record
    // rows, and rows of an unknown model, get rowHeight.
    if (rows && rows->kindOf(index.row()) == QuoteOrderMatrixRowsModelBase::Kind::header)
        height = QuoteOrderMatrixRowPainting::captionRowHeight
                 + (rows->rangeOf(index.row()) ? QuoteOrderMatrixRowPainting::dateCaptionHeight : 0);
    return QSize(option.rect.width(), height);
}

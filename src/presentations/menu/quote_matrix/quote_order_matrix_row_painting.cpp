/*
 * Supplies the column geometry, captions, cell drawing and tooltips for matrix rows. columns()
 * turns a row rectangle into cells, and the other functions take those cells and pick them by the
 * same column enumerators, so the order of columns holds the parts together. Width mode and text
 * direction are passed in on each call and nothing is stored, so a caller must give painting and
 * tooltips the same values, or a tooltip would answer for a different place than the one drawn.
 */
#include "quote_order_matrix_row_painting.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/shared/list_page/list_page_row_painting.h"

#include <QPainter>

QuoteOrderMatrixRowPainting::Columns QuoteOrderMatrixRowPainting::columns(const QRectF &row, ColumnShares shares,
                                                                          bool wide, bool presentationMode,
                                                                          bool rightToLeft)
{
    using Spec = ListPageRowPainting::Column;
    // Presentation mode takes away quantity, amount and status. Status also needs statusShown, so
    // it can be missing while the other two are visible.
    const bool money = !presentationMode;
    // Sized up front because the entries are assigned by enumerator rather than appended.
    QList<Spec> specs(columnCount);
    specs[serial] = {60, 0, true};
    specs[company] = {0, shares.company, true};
    // Each entry holds a fixed width, a share and whether the column is shown. A wide row gives
    // the country a share of 5 beside the manager's 4; a narrow one pins it to 80, and its caption
    // is then centred in captions().
    specs[country] = wide ? Spec{0, 5, true} : Spec{80, 0, true};
    specs[manager] = {0, 4, true};
    specs[status] = {0, shares.status, money && shares.statusShown};
    specs[quantity] = {0, 2, money};
    specs[amount] = {0, 3, money};
    specs[date] = {107.5, 0, true};
    return columnCells<columnCount>(row, specs, rightToLeft);
}

// Keeps the order of the cells, so the column enumerators index the list just as they index
// Columns.
QList<QRectF> QuoteOrderMatrixRowPainting::cellList(const Columns &cells)
{
    return QList<QRectF>(cells.begin(), cells.end());
}

QList<QPair<QString, Qt::Alignment>> QuoteOrderMatrixRowPainting::captions(bool wide, Qt::Alignment start,
                                                                           const QString &dateCaption,
                                                                           Qt::Alignment dateAlignment)
{
    // Listed in column order with an entry for each column, including those columns() may hide.
    // Leaving one out would shift the later captions onto the wrong cells.
    return {{QStringLiteral("#"), start},
            {Tr::constantCompanyName(), start},
            {Tr::constantCountry(), wide ? start : Qt::AlignCenter},
            {QStringLiteral("AM"), start},
            {Tr::constantStatus(), start},
            {Tr::constantQuantity(), start},
            {Tr::constantPrice(), start},
            {dateCaption, dateAlignment}};
}

void QuoteOrderMatrixRowPainting::paintCompany(QPainter *painter, const QRectF &cell, const QString &name,
                                               const QString &query, const AppTextStyle &style, Qt::Alignment alignment,
                                               bool partner, int badgeSize, bool rightToLeft)
{
    if (!partner) {
        paintHighlightedText(painter, cell, name, query, style, alignment, HighlightedTextDirection::painter);
        return;
    }
    // The badge follows the end of the name with a gap of 6, and a long name gives way to it. In a
    // cell 200 wide with a badge of 16, room is 22: a name measuring 90 gets 92 and the badge
    // starts at 98, while a name of 300 is held to 178 and the badge starts at 184, ending exactly
    // at the cell's edge.
    const qreal room = badgeSize + 6;
    const qreal textWidth = std::min(cell.width() - room, QFontMetricsF(style.font()).horizontalAdvance(name) + 2);
    // From right to left the layout is mirrored: the text ends at the right edge and the badge
    // lies to its left, with the same gap of 6 between them.
    const qreal textLeft = rightToLeft ? cell.right() - textWidth : cell.left();
    paintHighlightedText(painter, QRectF(textLeft, cell.top(), textWidth, cell.height()), name, query, style, alignment,
                         HighlightedTextDirection::painter);
    // The pixmap is requested with the device's pixel ratio so that the badge stays sharp on
    // high-density screens.
    const QPixmap badge = styles().icons().partnerBadge.pixmap(badgeSize, styles().colors().accentColor,
                                                               painter->device()->devicePixelRatioF());
    const qreal badgeLeft = rightToLeft ? textLeft - room : cell.left() + textWidth + 6;
    painter->drawPixmap(QPointF(badgeLeft, cell.center().y() - badgeSize / 2.0), badge);
}

// Indexes the cells without checking their number, so the list must reach the country column;
// rowToolTip() makes sure of that before it calls.
QString QuoteOrderMatrixRowPainting::countryToolTip(const QList<QRectF> &cells, const std::optional<QString> &country,
                                                    bool wide, bool rightToLeft, const QPointF &pos)
{
    return ListPageRowPainting::countryCellToolTip(cells[QuoteOrderMatrixRowPainting::country], country, plainText(),
                                                   wide, rightToLeft, pos);
}

// Gives the full text of the cell under the pointer when it does not fit, trying company, manager
// and then country. The style has to be the one the row is painted with, because the text is
// measured again here.
QString QuoteOrderMatrixRowPainting::rowToolTip(const QList<QRectF> &cells, const RowTexts &texts,
                                                const AppTextStyle &style, bool wide, bool rightToLeft,
                                                const QPointF &pos)
{
    if (cells.size() < columnCount)
        return {};
    const QFontMetricsF metrics(style.font());
    // The reserved part is the space the partner badge takes from the name. In a cell 200 wide
    // with a badge of 16, a name measuring 185 gets a tooltip for a partner, as only 178 is free,
    // but none otherwise.
    const auto cutShort = [&](int column, const QString &text, qreal reserved) {
        return cells[column].contains(pos) && metrics.horizontalAdvance(text) > cells[column].width() - reserved
                   ? text
                   : QString();
    };
    if (const QString tip = cutShort(company, texts.company, texts.partner ? texts.badgeSize + 6 : 0); !tip.isEmpty())
        return tip;
    if (const QString tip = cutShort(manager, texts.manager, 0); !tip.isEmpty())
        return tip;
    return countryToolTip(cells, texts.country, wide, rightToLeft, pos);
}

// Read from the current styles on each call, so a change of colours shows at the next paint.
AppTextStyle QuoteOrderMatrixRowPainting::plainText()
{
    return {styles().colors().textColor, 400, AppTypeScale::body};
}

void QuoteOrderMatrixRowPainting::paintStatusDot(QPainter *painter, const QRectF &dot, const QColor &colour)
{
    // Keeps the antialiasing hint from reaching whatever the caller draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    VDKitPainters::fillEllipse(*painter, dot, colour);
    painter->restore();
}

// Draws the serial number, company, country and manager; the remaining columns are left to the
// caller. The number counts from zero and is shown from one, so 0 appears as row 1. The search
// query goes to the three text cells but not to the serial number, which is therefore never marked
// as a match.
void QuoteOrderMatrixRowPainting::paintLeadingCells(QPainter *painter, const QList<QRectF> &cells, int number,
                                                    const RowTexts &texts, const QString &query,
                                                    const AppTextStyle &style, Qt::Alignment start, bool wide,
                                                    bool rightToLeft)
{
    paintHighlightedText(painter, cells[serial], CaptionWordOrder::rowNumber(number + 1), QString(), style, start,
                         HighlightedTextDirection::painter);
    paintCompany(painter, cells[company], texts.company, query, style, start, texts.partner, texts.badgeSize,
                 rightToLeft);
    ListPageRowPainting::paintCountryCell(painter, cells[country], texts.country, query, style, wide, rightToLeft);
    paintHighlightedText(painter, cells[manager], texts.manager, query, style, start,
                         HighlightedTextDirection::painter);
}

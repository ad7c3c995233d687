#pragma once

#include "constants/app_text_style.h"
#include "widgets/shared/list_page/list_page_row_painting.h"

#include <QList>
#include <QModelIndex>
#include <QPair>

#include <QRectF>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class ListPageRows;
class QColor;
class QPainter;

// What the quote and the order matrix's rows paint alike: eight columns (number, company,
// country, account manager, status, quantity, amount, date), their captions, the company with a
// partner's badge, and the country's tooltip.
namespace QuoteOrderMatrixRowPainting {

enum Column { serial, company, country, manager, status, quantity, amount, date, columnCount };
using Columns = std::array<QRectF, columnCount>;

struct ColumnShares {
    qreal company = 0;
    qreal status = 0;
    bool statusShown = true;
};

// The row at `index` of a matrix's rows model, none for another model or a placeholder row.
template<class Model>
[[nodiscard]] const auto *recordRow(const ListPageRows &rows, int index)
{
    const auto *model = dynamic_cast<const Model *>(&rows);
    return model && model->row(index).record ? &model->row(index) : nullptr;
}

// What a matrix's rows model gives for `role` at `index`: a record row's text (`display` of its
// record) and tooltip (`toolTip` of it, an empty QVariant for none); nothing for other rows and
// roles.
template<class Model, class Display, class ToolTip>
[[nodiscard]] QVariant recordData(const Model &model, const QModelIndex &index, int role, Display display,
                                  ToolTip toolTip)
{
    if (!index.isValid() || !model.isRecord(index.row()))
        return {};
    const auto &record = model.row(index.row()).record;
    if (role == Qt::DisplayRole)
        return display(record);
    if (role == Qt::ToolTipRole)
        return toolTip(record);
    return {};
}

// The cells of a row of that rectangle laid out by `specs` (one a column, see
// ListPageRowPainting::layoutColumns), by column.
template<std::size_t N>
[[nodiscard]] std::array<QRectF, N> columnCells(const QRectF &row, const QList<ListPageRowPainting::Column> &specs,
                                                bool rightToLeft)
{
    const QList<QRectF> cells = ListPageRowPainting::layoutColumns(row, specs, rightToLeft);
    std::array<QRectF, N> out{};
    for (std::size_t c = 0; c < N; ++c)
        out[c] = cells.at(c);
    return out;
}

// The cells of a row: wide rows name the country beside its flag; presentation mode hides the
// status, quantity and amount (a hidden column gets an empty rectangle).
[[nodiscard]] Columns columns(const QRectF &row, ColumnShares shares, bool wide, bool presentationMode,
                              bool rightToLeft);
[[nodiscard]] QList<QRectF> cellList(const Columns &cells);
// The captions, each aligned `start` but the country (centred when narrow) and the date.
[[nodiscard]] QList<QPair<QString, Qt::Alignment>> captions(bool wide, Qt::Alignment start, const QString &dateCaption,
                                                            Qt::Alignment dateAlignment);
// The same captions as a row delegate's Caption records.
template<class Caption>
[[nodiscard]] QList<Caption> captionsAs(bool wide, Qt::Alignment start, const QString &dateCaption,
                                        Qt::Alignment dateAlignment)
{
    QList<Caption> out;
    for (const auto &[text, alignment] : captions(wide, start, dateCaption, dateAlignment))
        out.append({text, alignment});
    return out;
}
// The company's name with the search marked; a partner's name is followed by its badge of
// `badgeSize`.
void paintCompany(QPainter *painter, const QRectF &cell, const QString &name, const QString &query,
                  const AppTextStyle &style, Qt::Alignment alignment, bool partner, int badgeSize, bool rightToLeft);
// The country's name over its cell, where the cell does not show it whole.
[[nodiscard]] QString countryToolTip(const QList<QRectF> &cells, const std::optional<QString> &country, bool wide,
                                     bool rightToLeft, const QPointF &pos);
// What a row shows of its company (a partner's name keeps `badgeSize` for its badge) and its account
// manager: the whole text over the cell at `pos` where the cell cuts it short, the country's name
// as countryToolTip gives it; empty elsewhere.
struct RowTexts {
    QString company;
    bool partner = false;
    int badgeSize = 0;
    QString manager;
    std::optional<QString> country;
};
[[nodiscard]] QString rowToolTip(const QList<QRectF> &cells, const RowTexts &texts, const AppTextStyle &style,
                                 bool wide, bool rightToLeft, const QPointF &pos);
// The rows' own text: body size, regular weight, the text colour.
[[nodiscard]] AppTextStyle plainText();
// A record row of Model's tooltip: rowToolTip, in the rows' own text, of what `textsOf` makes of its
// record; empty for another row.
template<class Model, class TextsOf>
[[nodiscard]] QString recordToolTip(const QList<QRectF> &cells, int rowIndex, const ListPageRows &rows, bool wide,
                                    bool rightToLeft, const QPointF &pos, TextsOf textsOf)
{
    const auto *found = recordRow<Model>(rows, rowIndex);
    return found ? rowToolTip(cells, textsOf(*found->record), plainText(), wide, rightToLeft, pos) : QString();
}
// A status's dot, filled with its colour.
void paintStatusDot(QPainter *painter, const QRectF &dot, const QColor &colour);
// The row's first four cells: its number (`number` from 0), the company with its badge, the
// country (named beside its flag when wide) and the account manager, the search `query` marked
// in all but the number.
void paintLeadingCells(QPainter *painter, const QList<QRectF> &cells, int number, const RowTexts &texts,
                       const QString &query, const AppTextStyle &style, Qt::Alignment start, bool wide,
                       bool rightToLeft);

} // namespace QuoteOrderMatrixRowPainting

/*
 * Turns one QuoteProductsTableState into the cells, colours, tooltips and captions of the price,
 * stock and carton tables, with a totals row after the lines. setState picks the columns from the
 * view and the access rights, then announces either changed cells or a full reset. From then on
 * data sorts a request by role and passes it to the text, colour and tooltip helpers, which read
 * m_state and the line's catalogue product. Edits enter through setData, which stores the new line
 * and emits lineEdited. A drop changes nothing here: it emits lineMoved, and the new order arrives
 * with the next setState.
 */
#include "quote_products_table_model.h"

#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "constants/app_styles.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/format_text.h"
#include "functions/quote_tool/quote_line_edits.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"
#include "widgets/shared/stock_tooltips.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QMimeData>

namespace {

using TableColumn = QuoteProductsTableModel::Column;

// The one type shared by mimeTypes, mimeData and dropMimeData; the three must agree, or a dragged
// line would be refused on drop.
const QString &tableLineMime()
{
    static const QString type = QStringLiteral("application/x-vtx-quote-line");
    return type;
}

const QString &tableDash()
{
    static const QString dash = QStringLiteral("\u2013");
    return dash;
}

QString tableNotAvailable()
{
    return QStringLiteral("N/A");
}

// These are the columns that setData knows how to apply. A column added here needs its own case
// there, since the default case rejects the value.
bool tableIsEditable(TableColumn column)
{
    return column == TableColumn::quantity || column == TableColumn::unitPrice || column == TableColumn::discount;
}

// The level's wire letter, but the volume price is marked "Vol" in the table.
QString tableLevelLabel(ProductPriceFormatEnum level)
{
    return level == ProductPriceFormatEnum::volume ? QStringLiteral("Vol") : QuoteToolWire::priceLevelLetter(level);
}

// Reduces typed or formatted text to the bare number: the quote's currency symbol goes first, then
// the three common signs, which may come with pasted text, then the grouping commas and outer
// spaces. An empty symbol skips the first step.
QString tableStripped(QString text, const QString &symbol)
{
    if (!symbol.isEmpty())
        text.remove(symbol);
    for (const QString &s : {QStringLiteral("$"), QStringLiteral("\u20B9"), QStringLiteral("\u00A5")})
        text.remove(s);
    return TextConversions::removeCommaDilimitter(text).trimmed();
}

} // namespace

QuoteProductsTableModel::QuoteProductsTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Rounds to two decimals before the grouping. A tiny negative such as -0.001 would print as
// "-0.00", so that one result is replaced by "0.00"; -0.01 keeps its sign.
QString QuoteProductsTableModel::amountText(double value)
{
    QString twoDecimals = QString::number(value, 'f', 2);
    if (twoDecimals == QLatin1String("-0.00"))
        twoDecimals = QStringLiteral("0.00");
    return formatText(twoDecimals, FormatTextOptions{TextConversions::getDecimalRange(twoDecimals)});
}

QString QuoteProductsTableModel::quantityText(qint64 value)
{
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(QString::number(value), options);
}

// The order of the list matters, because shownTable falls back to its first entry. A stock right
// alone also opens the price table, where columnsOf then leaves out the price columns: with UAE
// stock and nothing else the result is price, stock.
QList<QTProductDataTableEnum> QuoteProductsTableModel::allowedTables(const AppAccessLevelEntity &access)
{
    const bool stock = access.uaeStock || access.chinaStock || access.indiaStock;
    QList<QTProductDataTableEnum> tables;
    if (access.priceView || stock)
        tables << QTProductDataTableEnum::price;
    if (stock)
        tables << QTProductDataTableEnum::stock;
    if (access.cartonView)
        tables << QTProductDataTableEnum::carton;
    return tables;
}

// Keeps the chosen table if the rights allow it, otherwise takes the first allowed one. With no
// allowed table it still returns price, so callers get a usable value, and columnsOf decides what
// that table may show.
QTProductDataTableEnum QuoteProductsTableModel::shownTable(QTProductDataTableEnum chosen,
                                                           const AppAccessLevelEntity &access)
{
    const QList<QTProductDataTableEnum> tables = allowedTables(access);
    if (tables.contains(chosen))
        return chosen;
    return tables.isEmpty() ? QTProductDataTableEnum::price : tables.first();
}

// The single source of the column order: setState stores the result in m_columns, and section
// numbers are positions in that list. Since columns come and go with the rights, code elsewhere
// must look a column up in the list and not assume a fixed position.
QList<QuoteProductsTableModel::Column> QuoteProductsTableModel::columnsOf(const QuoteProductsTableState &state)
{
    const AppAccessLevelEntity &a = state.access;
    QList<Column> columns{Column::index, Column::quantity, Column::productCode};
    // The view is passed through shownTable here, while other methods compare the state's view as
    // it stands. The two agree when the state already carries a table that its access allows.
    const QTProductDataTableEnum view = shownTable(state.view, a);
    switch (view) {
    case QTProductDataTableEnum::price:
        if (a.priceView) {
            columns << Column::unitPrice << Column::listPrice << Column::discount << Column::lineTotal;
            if (state.showLocalCurrency)
                columns << Column::localCurrency;
        }
        // Stock columns in the price table depend on the quantity right, not on the price right,
        // so a user without prices can still get the region's figure; the total additionally needs
        // an administrator.
        if (a.stockQty)
            columns << Column::regionStock;
        if (a.stockQty && a.isAdmin)
            columns << Column::totalStockPrice;
        break;
    case QTProductDataTableEnum::stock:
        // The UAE group always has its four figures, whatever the finer UAE rights say.
        if (a.uaeStock)
            columns << Column::uaeWh << Column::uaeOffice << Column::uaeReady << Column::uaeIncoming;
        if (a.chinaStock)
            columns << Column::chinaReady << Column::chinaIncoming;
        if (a.indiaStock)
            columns << Column::indiaReady << Column::indiaIncoming;
        columns << Column::totalStockStock;
        break;
    case QTProductDataTableEnum::carton:
        columns << Column::productWeight << Column::cartonWeight << Column::cartonQty << Column::totalWeight;
        break;
    }
    return columns;
}

// Gives one weight per column, in the order of columnsOf, so the two lists can be read side by
// side. A price table with stock quantities, no local currency and no administrator gives 0, 10,
// 20, four times 14, then 10.
QList<int> QuoteProductsTableModel::columnWeights(const QuoteProductsTableState &state)
{
    const bool wide = state.access.stockQty;
    QList<int> weights;
    for (const Column column : columnsOf(state)) {
        switch (column) {
        case Column::index: weights << 0; break;
        case Column::quantity: weights << (state.view == QTProductDataTableEnum::price ? (wide ? 10 : 8) : 8); break;
        case Column::productCode:
            weights << (state.view == QTProductDataTableEnum::price   ? (wide ? 20 : 6)
                        : state.view == QTProductDataTableEnum::stock ? 20
                                                                      : 10);
            break;
        case Column::unitPrice:
        case Column::listPrice:
        case Column::discount:
        case Column::lineTotal:
        case Column::localCurrency: weights << (wide ? 14 : 6); break;
        case Column::regionStock:
        case Column::totalStockPrice: weights << 10; break;
        case Column::chinaReady:
        case Column::chinaIncoming:
        case Column::indiaReady:
        case Column::indiaIncoming: weights << 9; break;
        default: weights << 8; break;
        }
    }
    return weights;
}

// Pins the offset used by sortColumnOf: totalWeight equals the number of sort keys, so it maps to
// the last key. A column inserted before it without a matching key stops the build, but two
// swapped values would pass, so both enums must be kept in the same order by hand.
static_assert(int(QuoteProductsTableModel::Column::totalWeight) == kQuoteSortColumnCount,
              "every sort key is a column of the tables");

// Nothing is returned for a column that can't be sorted: the row number, and the local currency
// unless the caller says it is sortable. The other columns become a key by subtracting one from
// their enum value.
std::optional<QuoteSortColumn> QuoteProductsTableModel::sortColumnOf(Column column, bool localCurrencySortable)
{
    if (column == Column::index || (column == Column::localCurrency && !localCurrencySortable))
        return std::nullopt;
    return QuoteSortColumn(int(column) - 1);
}

// Asks through the role instead of comparing row numbers, so a caller holding just an index can
// use it. An invalid index is not a totals row.
bool QuoteProductsTableModel::isTotalsRow(const QModelIndex &index)
{
    return index.isValid() && index.data(IsTotalsRole).toBool();
}

// Takes over a new state and tells the views as little as needed. Work that reads the incoming
// lines and rights comes before the moves, because the parameter must not be read once it has been
// moved into m_state.
void QuoteProductsTableModel::setState(QuoteProductsTableState state)
{
    // Forgets the per-row quantity switches whose key no longer fits a line. For model "A7" in the
    // first row with quantity 5 the key is "A7_1_5"; once the line moves to the second row its key
    // is "A7_2_5", so the switch is dropped. The key must be built exactly as in rowKey.
    if (!m_rowsShowingQuantity.isEmpty()) {
        QSet<QString> kept;
        for (int row = 0; row < state.lines.size(); ++row) {
            const QuoteSingleProductModel &line = state.lines.at(row);
            const QString key = line.modelId + QLatin1Char('_') + QString::number(row + 1) + QLatin1Char('_')
                                + QString::number(line.qty);
            if (m_rowsShowingQuantity.contains(key))
                kept.insert(key);
        }
        m_rowsShowingQuantity = kept;
    }
    const QList<Column> columns = columnsOf(state);
    // Equal columns and an equal number of lines mean that the indexes stay valid, even if the
    // lines were reordered. Announcing changed data then keeps the selection and the scroll
    // position, which a model reset would disturb.
    const bool sameShape = columns == m_columns && state.lines.size() == m_state.lines.size();
    if (sameShape) {
        m_state = std::move(state);
        // With no lines there are no rows, and index(0, 0) would be invalid, so the cell signal is
        // skipped; the captions may still have changed with the currency, region or weight unit.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    // Row numbers from the old shape may lie beyond the new lines, so the pointer and menu rows
    // are cleared inside the reset; -1 matches no row.
    m_hoveredRow = -1;
    m_menuRow = -1;
    m_state = std::move(state);
    m_columns = columns;
    endResetModel();
}

// Records which row is under the pointer and which has its menu open, and repaints just the cells
// that show it. Passing -1 clears either one.
void QuoteProductsTableModel::setIndexCellState(int hoveredRow, int menuRow)
{
    if (hoveredRow == m_hoveredRow && menuRow == m_menuRow)
        return;
    // The old rows are collected before the members are overwritten; without them the buttons of
    // the row just left would stay on screen. The loop below skips -1 and the totals row.
    const QList<int> touched{m_hoveredRow, m_menuRow, hoveredRow, menuRow};
    m_hoveredRow = hoveredRow;
    m_menuRow = menuRow;
    // The cells whose look follows the pointer; none of them is ever edited, so an open editor
    // elsewhere in the row keeps its text.
    QList<int> cells{int(m_columns.indexOf(Column::index)), int(m_columns.size()) - 1};
    if (m_state.view == QTProductDataTableEnum::stock)
        cells << int(m_columns.indexOf(Column::productCode));
    for (const int row : touched) {
        if (row < 0 || row >= m_state.lines.size())
            continue;
        for (const int c : std::as_const(cells)) {
            if (c >= 0)
                Q_EMIT dataChanged(index(row, c), index(row, c),
                                   {IndexButtonRole, ShowQuantityButtonRole, DragHandleRole});
        }
    }
}

// A table with lines has one row more, for the totals: three lines give four rows, and row 3 is
// the totals row. An empty quote has no totals row either. Valid parents have no children, as in
// any flat table.
int QuoteProductsTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_state.lines.isEmpty())
        return 0;
    return int(m_state.lines.size()) + 1;
}

int QuoteProductsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The row must be that of a line: QList::at asserts on the totals row, which has no entry in
// m_state.lines.
std::optional<ProductLocalModelV2> QuoteProductsTableModel::productOf(int row) const
{
    return m_state.catalog.value(m_state.lines.at(row).modelId);
}

QString QuoteProductsTableModel::currencySymbol() const
{
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(m_state.pricing.currencyCode));
}

// Returns the number behind a stock cell. A line without a product counts as 0 in whatever column
// is asked, and unreadable text counts as 0 too. An empty result means that the column has no
// figure, either because it isn't a stock column or because the quote's region is none of the
// three.
std::optional<double> QuoteProductsTableModel::stockFigure(int row, Column column) const
{
    const std::optional<ProductLocalModelV2> p = productOf(row);
    if (!p)
        return 0.0;
    const auto figure = [](const std::optional<QString> &text) { return StockFigures::getStock(text).value_or(0); };
    const QString code = m_state.pricing.exworkCode.toLower();
    switch (column) {
    case Column::regionStock:
        if (code == QLatin1String("uae"))
            return figure(p->uaeStock);
        if (code == QLatin1String("china"))
            return figure(p->chinaStock);
        if (code == QLatin1String("india"))
            return figure(p->indiaStock);
        return std::nullopt;
    case Column::uaeWh: return figure(p->uaeWh);
    case Column::uaeOffice: return figure(p->uaeOffice);
    case Column::uaeReady: return figure(p->uaeStock);
    case Column::uaeIncoming: return figure(p->transitToUae);
    case Column::chinaReady: return figure(p->chinaStock);
    case Column::chinaIncoming: return figure(p->transitToCn);
    case Column::indiaReady: return figure(p->indiaStock);
    case Column::indiaIncoming: return figure(p->transitToIn);
    case Column::totalStockPrice:
    case Column::totalStockStock:
        // The viewer's three region rights go along with the product, so the total depends on who
        // is looking and not just on the product.
        return QuoteLinesSorting::visibleTotalStock(
            *p, {m_state.access.uaeStock, m_state.access.chinaStock, m_state.access.indiaStock});
    default: return std::nullopt;
    }
}

// Builds the text of a line's cell, so the row must not be the totals row. Missing prices and
// discounts read "N/A", while missing weights, carton figures and region stock show a dash.
QString QuoteProductsTableModel::displayText(int row, Column column) const
{
    const QuoteSingleProductModel &line = m_state.lines.at(row);
    const QString symbol = currencySymbol();
    const bool priceView = m_state.view == QTProductDataTableEnum::price;
    const auto money = [&](const std::optional<double> &value) {
        return value ? symbol + amountText(*value) : tableNotAvailable();
    };
    const auto carton = [&](const std::optional<QString> &text, bool weight) -> QString {
        const std::optional<double> figure = StockFigures::getStock(text);
        if (!figure)
            return tableDash();
        // Weights are converted to the shown unit and keep two decimals; a carton quantity is a
        // count and is rounded to a whole number, 12.5 becoming 13.
        return weight ? amountText(*figure * m_state.weightFactor) : QString::number(qint64(std::llround(*figure)));
    };
    switch (column) {
    case Column::index: return CaptionWordOrder::rowNumber(row + 1);
    case Column::quantity: return priceView ? quantityText(line.qty) : amountText(double(line.qty));
    case Column::productCode: return line.partcode;
    case Column::unitPrice: {
        // The level is marked when the line has its own and it differs from the quote's, and the
        // pencil when the price was edited. A volume line in a quote of another level, edited to
        // 12.5 in dollars, reads "Vol ✎ $12.50".
        QString marks;
        if (line.priceFormat && line.priceFormat != m_state.pricing.format.level)
            marks = tableLevelLabel(*line.priceFormat) + QLatin1Char(' ');
        if (line.priceEdited)
            marks += QStringLiteral("\u270E ");
        return marks + money(line.unitPrice);
    }
    case Column::listPrice: return money(line.listPrice);
    case Column::discount: return line.discount ? amountText(*line.discount) : tableNotAvailable();
    case Column::lineTotal: return line.unitPrice ? money(*line.unitPrice * double(line.qty)) : tableNotAvailable();
    case Column::localCurrency:
        // The rate is used in the ready state alone; the other states return their own text first,
        // so a rate left over or not yet loaded doesn't reach the cell.
        switch (m_state.localStatus) {
        case QuoteLocalCurrencyStatus::noCustomer:
        case QuoteLocalCurrencyStatus::noCountry: return Tr::constantError();
        // A click on the cell asks for the rates again (the table widget).
        case QuoteLocalCurrencyStatus::failed: return Tr::constantRetry();
        case QuoteLocalCurrencyStatus::pending: return QStringLiteral("\u2026");
        case QuoteLocalCurrencyStatus::ready: break;
        }
        return line.unitPrice ? amountText(*line.unitPrice * m_state.localRate) : tableNotAvailable();
    case Column::regionStock:
    case Column::totalStockPrice: {
        const std::optional<double> figure = stockFigure(row, column);
        return figure ? amountText(*figure) : tableDash();
    }
    case Column::productWeight: {
        const std::optional<ProductLocalModelV2> p = productOf(row);
        return carton(p ? p->productWeight : std::nullopt, true);
    }
    case Column::cartonWeight: {
        const std::optional<ProductLocalModelV2> p = productOf(row);
        return carton(p ? p->cartonWeight : std::nullopt, true);
    }
    case Column::cartonQty: {
        const std::optional<ProductLocalModelV2> p = productOf(row);
        return carton(p ? p->cartonQty : std::nullopt, false);
    }
    case Column::totalWeight: {
        const std::optional<ProductLocalModelV2> p = productOf(row);
        const std::optional<double> w = p ? StockFigures::getStock(p->productWeight) : std::nullopt;
        return w ? amountText(*w * double(line.qty) * m_state.weightFactor) : tableDash();
    }
    default: {
        // The stock view's figures: numbers when shown, else the availability mark.
        const double figure = stockFigure(row, column).value_or(0);
        // Without the switch or the right to see quantities, the number is reduced to a cross for
        // zero and a tick for anything else, so the cell doesn't give the amount away.
        if (showsQuantity(row))
            return amountText(figure);
        return figure == 0 ? QStringLiteral("\u2715") : QStringLiteral("\u2714");
    }
    }
}

// Identifies a row for the quantity switch by model, one-based row number and quantity. The row
// number keeps two lines of the same model and quantity apart. A row outside the lines gives an
// empty key, which toggleRowShowsQuantity doesn't store, so the lookup in rowShowsQuantity answers
// false.
QString QuoteProductsTableModel::rowKey(int row) const
{
    if (row < 0 || row >= m_state.lines.size())
        return {};
    const QuoteSingleProductModel &line = m_state.lines.at(row);
    return line.modelId + QLatin1Char('_') + QString::number(row + 1) + QLatin1Char('_') + QString::number(line.qty);
}

bool QuoteProductsTableModel::rowShowsQuantity(int row) const
{
    return m_rowsShowingQuantity.contains(rowKey(row));
}

// QSet::remove reports whether the key was there, so one call both tests and clears it, and the
// key is inserted when it was absent. The whole row is announced because its stock cells switch
// together between marks and numbers.
void QuoteProductsTableModel::toggleRowShowsQuantity(int row)
{
    if (row < 0 || row >= m_state.lines.size())
        return;
    const QString key = rowKey(row);
    if (!m_rowsShowingQuantity.remove(key))
        m_rowsShowingQuantity.insert(key);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// The quantity right comes first: without it neither the table-wide setting nor a row's own switch
// reveals numbers. With it, one of the two is enough.
bool QuoteProductsTableModel::showsQuantity(int row) const
{
    return m_state.access.stockQty && (m_state.showStockQuantity || rowShowsQuantity(row));
}

// Scans the open orders for the product's model and takes the first match, so a second entry for
// the same model has no effect.
std::optional<OpenOrderLocalModel> QuoteProductsTableModel::openOrderOf(int row) const
{
    const std::optional<ProductLocalModelV2> product = productOf(row);
    if (!product)
        return std::nullopt;
    for (const OpenOrderLocalModel &order : m_state.openOrders) {
        if (order.modelId == product->modelId)
            return order;
    }
    return std::nullopt;
}

// The two levels of optional mean different things. The outer one is empty when the column, or the
// quote's region, has no open-order figure at all; the inner one is empty when the column has such
// a figure but this line has no order or no text for it.
std::optional<std::optional<QString>> QuoteProductsTableModel::openOrderText(int row, Column column) const
{
    const std::optional<OpenOrderLocalModel> order = openOrderOf(row);
    const auto of = [&order](std::optional<QString> OpenOrderLocalModel::*place) -> std::optional<QString> {
        return order ? order.value().*place : std::nullopt;
    };
    const QString code = m_state.pricing.exworkCode.toLower();
    switch (column) {
    case Column::regionStock:
        if (code == QLatin1String("uae"))
            return of(&OpenOrderLocalModel::dubai);
        if (code == QLatin1String("china"))
            return of(&OpenOrderLocalModel::china);
        if (code == QLatin1String("india"))
            return of(&OpenOrderLocalModel::india);
        return std::nullopt;
    // The three UAE columns share one open-order figure, as the orders hold a single value for
    // that region.
    case Column::uaeWh:
    case Column::uaeOffice:
    case Column::uaeReady: return of(&OpenOrderLocalModel::dubai);
    case Column::chinaReady: return of(&OpenOrderLocalModel::china);
    case Column::indiaReady: return of(&OpenOrderLocalModel::india);
    default: return std::nullopt;
    }
}

// Text that isn't blank counts as an open order without being parsed, so "0" counts as well.
bool QuoteProductsTableModel::hasOpenOrder(int row, Column column) const
{
    const std::optional<std::optional<QString>> text = openOrderText(row, column);
    return text && *text && !(*text)->trimmed().isEmpty();
}

std::optional<QString> QuoteProductsTableModel::etaText(int row, Column column) const
{
    const std::optional<ProductLocalModelV2> p = productOf(row);
    if (!p)
        return std::nullopt;
    switch (column) {
    case Column::uaeIncoming: return p->transitToUaeETA;
    case Column::chinaIncoming: return p->transitToCnETA;
    case Column::indiaIncoming: return p->transitToInETA;
    default: return std::nullopt;
    }
}

// Decides the underline, which foreground and stockForeground also follow with the accent colour.
// In the price table it can fall on the region's stock alone. In the stock table it needs visible
// numbers, since a cross or tick isn't underlined; incoming columns then depend on an arrival text
// and the others on an open order.
bool QuoteProductsTableModel::isUnderlined(int row, Column column) const
{
    if (m_state.view == QTProductDataTableEnum::price)
        return column == Column::regionStock && hasOpenOrder(row, column);
    if (m_state.view != QTProductDataTableEnum::stock || !showsQuantity(row))
        return false;
    if (column == Column::uaeIncoming || column == Column::chinaIncoming || column == Column::indiaIncoming) {
        const std::optional<QString> eta = etaText(row, column);
        return eta && !eta->isEmpty();
    }
    return hasOpenOrder(row, column);
}

// The open-order table or the arrival dates of a stock figure, as rich text; empty when the
// figure has neither.
QString QuoteProductsTableModel::figureTooltip(int row, Column column) const
{
    const auto table = [](const StockTooltips::Rows &rows) {
        QString html = QStringLiteral("<table cellspacing='2'>");
        // Names and values are escaped because they land inside rich text. Both go into one arg
        // call, which fills the places in a single pass, so a "%2" within a name is not taken for
        // a place.
        for (const auto &[name, value] : rows)
            html += QStringLiteral("<tr><td>%1</td><td align='right'><b>%2</b></td></tr>")
                        .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
        return html + QStringLiteral("</table>");
    };
    const std::optional<ProductLocalModelV2> p = productOf(row);
    const auto figure = [](const std::optional<QString> &text) { return StockFigures::getStock(text).value_or(0); };
    if (column == Column::regionStock) {
        const QString code = m_state.pricing.exworkCode.toLower();
        std::optional<QString> incoming;
        if (code == QLatin1String("uae"))
            incoming = p ? p->transitToUae : std::nullopt;
        else if (code == QLatin1String("china"))
            incoming = p ? p->transitToCn : std::nullopt;
        else if (code == QLatin1String("india"))
            incoming = p ? p->transitToIn : std::nullopt;
        else
            return {};
        const std::optional<std::optional<QString>> allocated = openOrderText(row, column);
        // In the price table the region's figure gets this table even without an open order, and
        // the first argument tells which case it is. The stock columns further down return early
        // in that case.
        return table(StockTooltips::openOrderRows(hasOpenOrder(row, column),
                                                  allocated ? StockFigures::getStock(*allocated) : std::nullopt,
                                                  stockFigure(row, column).value_or(0), figure(incoming), true));
    }
    if (column == Column::uaeReady || column == Column::chinaReady || column == Column::indiaReady) {
        if (!hasOpenOrder(row, column))
            return {};
        const std::optional<std::optional<QString>> allocated = openOrderText(row, column);
        return table(StockTooltips::openOrderRows(true, allocated ? StockFigures::getStock(*allocated) : std::nullopt,
                                                  stockFigure(row, column).value_or(0), std::nullopt, false));
    }
    if (column == Column::uaeIncoming || column == Column::chinaIncoming || column == Column::indiaIncoming) {
        const std::optional<QString> eta = etaText(row, column);
        if (!eta || eta->isEmpty())
            return {};
        QStringList lines;
        for (const QString &line : StockTooltips::incomingEtaLines(eta))
            lines << line.toHtmlEscaped();
        return lines.join(QStringLiteral("<br>"));
    }
    return {};
}

// Joins two parts: the availability wording, which stands in for the number while that is hidden,
// and the details from figureTooltip. With quantities shown the first part stays empty, and if
// both are empty the cell has no tooltip.
QString QuoteProductsTableModel::stockTooltip(int row, Column column) const
{
    QString mark;
    if (!showsQuantity(row)) {
        const double figure = stockFigure(row, column).value_or(0);
        // For a quantity of 10, a figure of 0 is out of stock, 4 is partially available, and 10 or
        // more is available. stockForeground makes the same three-way choice for its colours, so
        // change both together.
        mark = figure == 0                                   ? Tr::constantOutOfStock()
               : double(m_state.lines.at(row).qty) <= figure ? Tr::constantStockAvailable()
                                                             : Tr::constantStockPartiallyAvailable();
    }
    const QString extra = figureTooltip(row, column);
    if (extra.isEmpty())
        return mark;
    if (mark.isEmpty())
        return QStringLiteral("<qt>") + extra + QStringLiteral("</qt>");
    // The wording is escaped only here, where it is joined with rich text; returned alone above,
    // it is plain text.
    return QStringLiteral("<qt>") + mark.toHtmlEscaped() + QStringLiteral("<br>") + extra + QStringLiteral("</qt>");
}

QVariant QuoteProductsTableModel::stockForeground(int row, Column column) const
{
    if (showsQuantity(row))
        return isUnderlined(row, column) ? QVariant(styles().colors().accentColor)
                                         : QVariant(styles().colors().textColor);
    const double figure = stockFigure(row, column).value_or(0);
    if (figure == 0)
        return QColor(QString::fromLatin1(StockFigures::outOfStockColor));
    return double(m_state.lines.at(row).qty) <= figure ? QColor(QString::fromLatin1(StockFigures::readyStockColor))
                                                       : QColor(QString::fromLatin1(StockFigures::incomingStockColor));
}

// Sums are shown under quantity and total weight; other columns stay blank. They are computed on
// each request, so there is no stored total to keep up to date.
QString QuoteProductsTableModel::totalsText(Column column) const
{
    if (column == Column::quantity) {
        qint64 total = 0;
        for (const QuoteSingleProductModel &line : m_state.lines)
            total += line.qty;
        return quantityText(total);
    }
    if (column == Column::totalWeight) {
        double weight = 0;
        for (const QuoteSingleProductModel &line : m_state.lines) {
            const std::optional<ProductLocalModelV2> p = m_state.catalog.value(line.modelId);
            // A missing or unreadable weight adds nothing: 1.5 with quantity 4 plus an unknown
            // weight with quantity 10 gives 6. The unit factor is applied once, to the finished
            // sum.
            weight += (p ? StockFigures::getStock(p->productWeight).value_or(0) : 0) * double(line.qty);
        }
        return amountText(weight * m_state.weightFactor) + QLatin1Char(' ') + m_state.weightLabel;
    }
    return {};
}

// The value for editing and copying, without currency symbol or price marks. setData passes this
// same text as the old value to the edit functions, so both sides must keep one format. A missing
// price or discount gives "N/A", not an empty text.
QString QuoteProductsTableModel::plainValue(int row, Column column) const
{
    const QuoteSingleProductModel &line = m_state.lines.at(row);
    switch (column) {
    case Column::quantity: return QString::number(line.qty);
    case Column::unitPrice:
        return line.unitPrice ? tableStripped(amountText(*line.unitPrice), {}) : tableNotAvailable();
    case Column::discount: return line.discount ? tableStripped(amountText(*line.discount), {}) : tableNotAvailable();
    default: return displayText(row, column);
    }
}

// Also serves the totals row, so the row is checked before m_state.lines is read. The first match
// wins: failed rates, then the price-level tint, then the plain striping by odd and even rows.
QVariant QuoteProductsTableModel::background(int row, Column column) const
{
    const bool totals = row == m_state.lines.size();
    const AppColors &colors = styles().colors();
    const bool odd = row % 2 == 1;
    // A failed rates request: the cell is its Retry button, red on a light red.
    if (!totals && column == Column::localCurrency && m_state.localStatus == QuoteLocalCurrencyStatus::failed)
        return AppColors::withOpacity(colors.errorColor, 0.075);
    if (!totals && column == Column::unitPrice && m_state.view == QTProductDataTableEnum::price) {
        const QuoteSingleProductModel &line = m_state.lines.at(row);
        // The tint tells which level the price comes from, so it is left out where the price was
        // edited or the quote isn't priced by level. A line without its own level takes the
        // quote's.
        if (!line.priceEdited && m_state.pricing.format.global == QTGlobalPriceFormatEnum::level) {
            const ProductPriceFormatEnum level = line.priceFormat.value_or(m_state.pricing.format.level);
            const QColor tint = level == ProductPriceFormatEnum::l1   ? colors.errorColor
                                : level == ProductPriceFormatEnum::l2 ? colors.warningColor
                                : level == ProductPriceFormatEnum::l3 ? colors.accentColor
                                                                      : QColor();
            // Levels other than the three have an invalid colour and fall through to the striping.
            // Odd rows get twice the opacity, 0.15 against 0.075, so the stripes still show
            // through the tint.
            if (tint.isValid())
                return AppColors::withOpacity(tint, odd ? 0.15 : 0.075);
        }
    }
    return odd ? AppColors::withOpacity(colors.mutedTextColor, 0.075) : colors.backgroundColor;
}

QVariant QuoteProductsTableModel::foreground(int row, Column column) const
{
    const AppColors &colors = styles().colors();
    const bool stockView = m_state.view == QTProductDataTableEnum::stock;
    if (stockView && column != Column::index && column != Column::quantity && column != Column::productCode)
        return stockForeground(row, column);
    if (column == Column::regionStock && isUnderlined(row, column))
        return colors.accentColor;
    // Turns the quantity red when it exceeds the region's stock: 10 against 8 is red, 10 against
    // 10 is not. Unreadable stock counts as 0. Without a product, or in another region, the
    // optional stays empty and the colour is left alone, because there is nothing to compare with.
    if (column == Column::quantity && m_state.view == QTProductDataTableEnum::price) {
        std::optional<double> stock;
        const std::optional<ProductLocalModelV2> p = productOf(row);
        const QString code = m_state.pricing.exworkCode.toLower();
        if (p && code == QLatin1String("uae"))
            stock = StockFigures::getStock(p->uaeStock).value_or(0);
        else if (p && code == QLatin1String("china"))
            stock = StockFigures::getStock(p->chinaStock).value_or(0);
        else if (p && code == QLatin1String("india"))
            stock = StockFigures::getStock(p->indiaStock).value_or(0);
        if (stock && double(m_state.lines.at(row).qty) > *stock)
            return colors.errorColor;
    }
    if (column == Column::localCurrency && m_state.localStatus != QuoteLocalCurrencyStatus::ready
        && m_state.localStatus != QuoteLocalCurrencyStatus::pending)
        return colors.errorColor;
    return colors.textColor;
}

QVariant QuoteProductsTableModel::toolTip(int row, Column column) const
{
    const QuoteSingleProductModel &line = m_state.lines.at(row);
    if (column == Column::productCode)
        return PlainLabel::toolTip(line.title.value_or(QString()));
    if (column == Column::unitPrice && line.priceEdited)
        return Tr::constantEdited();
    // The range test relies on the stock columns lying together in the enum, from uaeWh to
    // totalStockStock; a column placed between them would be treated as a stock figure.
    if (m_state.view == QTProductDataTableEnum::stock && column >= Column::uaeWh && column <= Column::totalStockStock)
        return column == Column::totalStockStock && showsQuantity(row) ? QString() : stockTooltip(row, column);
    if (m_state.view == QTProductDataTableEnum::price && column == Column::regionStock) {
        const QString table = figureTooltip(row, column);
        return table.isEmpty() ? QString() : QStringLiteral("<qt>") + table + QStringLiteral("</qt>");
    }
    if (column == Column::localCurrency) {
        if (m_state.localStatus == QuoteLocalCurrencyStatus::noCustomer)
            return Tr::constantSelectCustomer();
        if (m_state.localStatus == QuoteLocalCurrencyStatus::noCountry) {
            return Tr::constantUnableToShowTheLocalCurrencyForTheParticularCustomer();
        }
    }
    return {};
}

// Answers in a fixed order. The roles that the totals row shares with the lines come first, then
// the totals row leaves with its text or nothing, and after that point helpers may read the line
// at this row. A new role that reads a line belongs below that exit.
QVariant QuoteProductsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return {};
    const Column column = m_columns.at(index.column());
    const int row = index.row();
    const bool totals = row == m_state.lines.size();
    const AppColors &colors = styles().colors();
    if (role == IsTotalsRole)
        return totals;
    // 0 draws no button, 1 means the pointer is on the row and 2 that its menu is open; the open
    // menu wins when both hold.
    if (role == IndexButtonRole)
        return totals || column != Column::index ? 0 : row == m_menuRow ? 2 : row == m_hoveredRow ? 1 : 0;
    if (role == Qt::TextAlignmentRole)
        return int((column == Column::productCode ? Qt::AlignLeading : Qt::AlignHCenter) | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole)
        return background(row, column);
    if (totals) {
        if (role == Qt::DisplayRole)
            return totalsText(column);
        return {};
    }
    switch (role) {
    case ShowQuantityButtonRole:
        if (m_state.view != QTProductDataTableEnum::stock || column != Column::productCode || !m_state.access.stockQty)
            return 0;
        // Reflects the row's own switch, not the table-wide setting. A switched row keeps its
        // button (2) after the pointer leaves, so it can be turned back; otherwise the button
        // appears on hover (1).
        if (rowShowsQuantity(row))
            return 2;
        return row == m_hoveredRow ? 1 : 0;
    // The handle sits in the last column, whichever that is in the current table;
    // setIndexCellState repaints that same cell.
    case DragHandleRole: return row == m_hoveredRow && index.column() == m_columns.size() - 1;
    case Qt::FontRole: {
        if (!isUnderlined(row, column))
            return {};
        QFont font;
        font.setUnderline(true);
        return font;
    }
    case Qt::DecorationRole:
        if (column == Column::localCurrency
            && (m_state.localStatus == QuoteLocalCurrencyStatus::noCustomer
                || m_state.localStatus == QuoteLocalCurrencyStatus::noCountry))
            return styles().icons().warning.icon(16, colors.errorColor);
        return {};
    case Qt::DisplayRole: return displayText(row, column);
    case Qt::EditRole:
    case PlainValueRole: return plainValue(row, column);
    case Qt::ForegroundRole: return foreground(row, column);
    case Qt::ToolTipRole: return toolTip(row, column);
    default: return {};
    }
}

// Section numbers are checked against m_columns, because a view may ask for captions before the
// first state arrives; those requests go to the base class.
QVariant QuoteProductsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return int((m_columns.at(section) == Column::productCode ? Qt::AlignLeading : Qt::AlignHCenter)
                   | Qt::AlignVCenter);
    if (role == HeaderGroupRole || role == HeaderGroupNameRole) {
        const Column column = m_columns.at(section);
        const bool uae = column >= Column::uaeWh && column <= Column::uaeIncoming;
        const bool china = column == Column::chinaReady || column == Column::chinaIncoming;
        const bool india = column == Column::indiaReady || column == Column::indiaIncoming;
        // QuoteProductsHeaderView uses this code twice: neighbouring sections with an equal code
        // share one band, and the flag is looked up by it. An empty string means an ordinary
        // caption of one tier.
        if (role == HeaderGroupRole)
            return uae ? QStringLiteral("ae") : china ? QStringLiteral("cn") : india ? QStringLiteral("in") : QString();
        return uae     ? QStringLiteral("UAE")
               : china ? QStringLiteral("China")
               : india ? QStringLiteral("India")
                       : QString();
    }
    if (role != Qt::DisplayRole)
        return {};
    const QString unit = QStringLiteral(" (") + m_state.weightLabel + QLatin1Char(')');
    const QString code = m_state.pricing.exworkCode.toLower();
    switch (m_columns.at(section)) {
    case Column::index: return QStringLiteral("#");
    case Column::quantity: return Tr::constantQuantity();
    case Column::productCode: return Tr::constantProductCode();
    case Column::unitPrice: return Tr::constantUnitPrice();
    case Column::listPrice: return Tr::constantListPrice();
    case Column::discount: return Tr::constantDiscount() + QStringLiteral(" (%)");
    case Column::lineTotal: return Tr::constantLineTotal();
    case Column::localCurrency: return m_state.localCurrencyCaption.value_or(Tr::constantLocalCurrency());
    case Column::regionStock:
        if (code == QLatin1String("uae"))
            return QStringLiteral("UAE ") + Tr::constantStock();
        if (code == QLatin1String("china"))
            return QStringLiteral("China ") + Tr::constantStock();
        if (code == QLatin1String("india"))
            return QStringLiteral("India ") + Tr::constantStock();
        return Tr::constantStock();
    case Column::totalStockPrice:
    case Column::totalStockStock: return Tr::constantTotalStock();
    // Under the region's band (HeaderGroupRole).
    case Column::uaeWh: return QStringLiteral("Wh");
    case Column::uaeOffice: return Tr::constantOffice();
    case Column::uaeReady:
    case Column::chinaReady:
    case Column::indiaReady: return Tr::constantReady();
    case Column::uaeIncoming:
    case Column::chinaIncoming:
    case Column::indiaIncoming: return Tr::constantIncoming();
    case Column::productWeight: return Tr::constantProductWeight() + unit;
    case Column::cartonWeight: return Tr::constantCartonWeight() + unit;
    case Column::cartonQty: return Tr::constantCartonQuantity();
    case Column::totalWeight: return Tr::constantTotalWeight() + unit;
    }
    return {};
}

// The empty area accepts drops, which dropMimeData treats as a move to the end. The totals row
// can't be selected, dragged, edited or dropped onto. Editing is offered in the price table alone,
// although the quantity column is present in the other tables too.
Qt::ItemFlags QuoteProductsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    if (isTotalsRow(index))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const Column column = m_columns.at(index.column());
    if (m_state.view == QTProductDataTableEnum::price && tableIsEditable(column))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Hands the cleaned text to the edit function of the column, together with the old value, the
// product and the pricing where needed. An empty result is a refused value and returns false. An
// unchanged line returns true without signals, so leaving an editor untouched isn't reported as an
// edit.
bool QuoteProductsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || isTotalsRow(index))
        return false;
    const int row = index.row();
    const Column column = m_columns.at(index.column());
    const QuoteSingleProductModel &line = m_state.lines.at(row);
    const QString text = tableStripped(value.toString(), currencySymbol());
    std::optional<QuoteSingleProductModel> next;
    switch (column) {
    case Column::quantity:
        next = QuoteLineEdits::applyQuantity(line, text, plainValue(row, column), productOf(row), m_state.pricing);
        break;
    case Column::unitPrice:
        next = QuoteLineEdits::applyUnitPrice(line, text, plainValue(row, column), productOf(row), m_state.pricing);
        break;
    case Column::discount: next = QuoteLineEdits::applyDiscount(line, text, plainValue(row, column)); break;
    default: return false;
    }
    if (!next)
        return false;
    if (*next == line)
        return true;
    // From here on the reference to the old line must not be read, as the assignment replaces it
    // and may detach the list. The whole row is announced because other cells, such as the line
    // total, depend on the edited one.
    m_state.lines[row] = *next;
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    // Emitted after the line is stored, so a receiver that reads the model sees the new value. The
    // arguments don't refer into m_state, so they survive a setState called from the receiver.
    Q_EMIT lineEdited(row, *next, column);
    return true;
}

QStringList QuoteProductsTableModel::mimeTypes() const
{
    return {tableLineMime()};
}

// Carries one line: the first index's row number as decimal text, row 3 as "3". The caller owns
// the returned object. A null result for the totals row keeps the view from starting a drag.
QMimeData *QuoteProductsTableModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || isTotalsRow(indexes.first()))
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(tableLineMime(), QByteArray::number(indexes.first().row()));
    return mime;
}

bool QuoteProductsTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                           const QModelIndex &parent)
{
    Q_UNUSED(column);
    if (action != Qt::MoveAction || !data || !data->hasFormat(tableLineMime()))
        return false;
    // The payload is parsed and checked against the current lines, since the state may have been
    // replaced by a shorter one during the drag.
    bool ok = false;
    const int from = data->data(tableLineMime()).toInt(&ok);
    if (!ok || from < 0 || from >= m_state.lines.size())
        return false;
    // A drop between rows gives the row, a drop on a cell gives an invalid row with that cell as
    // parent, and a drop on the empty area gives neither and means the end. With five lines, a
    // drop below the totals row arrives as 6 and is clamped to 5, the position after the last
    // line.
    int to = row >= 0 ? row : parent.isValid() ? parent.row() : int(m_state.lines.size());
    to = std::clamp(to, 0, int(m_state.lines.size()));
    Q_EMIT lineMoved(from, to);
    // The lines come back through setState; nothing is removed by the view.
    return false;
}

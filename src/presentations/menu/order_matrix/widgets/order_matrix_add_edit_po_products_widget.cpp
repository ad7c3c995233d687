/*
 * Supplies what is particular to purchase-order lines in the keyed lines table: the captions, the
 * cells of a row, their order and the text of the line total. The cells edit the shared line
 * entity and form state they are given, and quantity and price also get the `edited` callback.
 * Rows are found by line key in the base's m_rows.
 */
#include "order_matrix_add_edit_po_products_widget.h"

#include "constants/app_spacing.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_code_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_price_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_quantity_widget.h"
#include "widgets/base/widget_glow.h"

OrderMatrixAddEditPOProductsWidget::OrderMatrixAddEditPOProductsWidget(OrderMatrixPOFormState *state, QWidget *parent)
    : OrderMatrixKeyedLinesTable(state, AppSpacing::controlPadding, parent)
{
    // Four captions and four figures, in the order in which rowCells() returns a row's cells; a
    // new column needs an entry in all three.
    buildTable({caption(Tr::constantProductCode(), this, Qt::AlignLeading), caption(Tr::constantQuantity(), this),
                caption(Tr::constantUnitPrice(), this), caption(Tr::constantLineTotal(), this)},
               {3, 2, 2, 2}, 0.05);

    followState();

    // The editor always opens with one blank line after the lines it was given.
    OrderMatrixPOLines lines = state->products.value();
    // Extends a copy and assigns it back whole, after followState() has run. Every construction
    // appends, so a second table on the same state would add a second blank line.
    lines.append(std::make_shared<OrderMatrixPOProductDataEntity>());
    state->products = lines;
}

QString OrderMatrixAddEditPOProductsWidget::lineTotalText(const OrderMatrixPOProductDataEntity &line,
                                                          OrderMatrixPOCurrencyEnum currency, bool *muted)
{
    bool zero = false;
    const QString text = lineTotal(OrderMatrixPOTotals::readField(line.quantity.value_or(QString())),
                                   OrderMatrixPOTotals::readField(line.price.value_or(QString())), currency, &zero);
    // A missing quantity or price mutes the text whatever lineTotal() reports: quantity 3 without
    // a price is muted, while 3 at price 2 is muted only if `zero` was set. Callers that need just
    // the text may pass null.
    if (muted)
        *muted = !line.quantity || !line.price || zero;
    return text;
}

OrderMatrixPOProductRow
OrderMatrixAddEditPOProductsWidget::makeRow(const std::shared_ptr<OrderMatrixPOProductDataEntity> &line,
                                            std::function<void()> edited)
{
    // `line` and `total` stay unset here; `total` has to be filled in before rowCells() can return
    // a complete row.
    OrderMatrixPOProductRow row;
    // The code cell gets no `edited` callback, as the code has no part in the line total.
    row.code = new OrderMatrixPOProductCodeWidget(line, m_state, this);
    row.quantity = new OrderMatrixPOProductQuantityWidget(line, edited, m_state, this);
    row.price = new OrderMatrixPOProductPriceWidget(line, edited, m_state, this);
    // rowCells() picks the glows by position, so this order must stay code, quantity, price.
    row.glows = {cellGlow(row.code), cellGlow(row.quantity), cellGlow(row.price)};
    return row;
}

QList<QWidget *> OrderMatrixAddEditPOProductsWidget::rowCells(quint64 key) const
{
    // The table is given the glows in place of the bare editors. The key must already have a row
    // with three glows, as neither is checked.
    const OrderMatrixPOProductRow &row = m_rows[key];
    return {row.glows[0], row.glows[1], row.glows[2], row.total};
}

OrderMatrixPOProductCodeWidget *OrderMatrixAddEditPOProductsWidget::codeCell(quint64 key) const
{
    // Gives the editor itself, not the glow that rowCells() returns for the same column.
    return cellOf(key, &OrderMatrixPOProductRow::code);
}

OrderMatrixPOProductQuantityWidget *OrderMatrixAddEditPOProductsWidget::quantityCell(quint64 key) const
{
    return cellOf(key, &OrderMatrixPOProductRow::quantity);
}

OrderMatrixPOProductPriceWidget *OrderMatrixAddEditPOProductsWidget::priceCell(quint64 key) const
{
    return cellOf(key, &OrderMatrixPOProductRow::price);
}

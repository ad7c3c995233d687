/*
 * Supplies the shipment side of the keyed lines table, where only the shipment quantity and the
 * serials can be edited; code, available quantity and price are for display. makeRow() creates the
 * cells, showRow() writes the price in the current currency, and cellEdited() brings the row up to
 * date before it announces the edit. Unlike the purchase-order table, it adds no blank line to the
 * state.
 */
#include "order_matrix_add_edit_po_shipment_products_widget.h"

#include "constants/app_spacing.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_number.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_shipment_quantity_widget.h"
#include "widgets/base/widget_glow.h"

#include <QLabel>
#include <QLineEdit>

OrderMatrixAddEditPOShipmentProductsWidget::OrderMatrixAddEditPOShipmentProductsWidget(
    OrderMatrixPOShipmentFormState *state, QWidget *parent)
    : OrderMatrixKeyedLinesTable(state, 0, parent)
{
    // Six captions and six figures, in the order of the cells from rowCells(). The line break in
    // the third caption puts its two words on separate lines.
    buildTable({caption(Tr::constantProductCode(), this, Qt::AlignLeading), caption(Tr::constantQuantity(), this),
                caption(Tr::constantShipment() + QLatin1Char('\n') + Tr::constantQuantity(), this),
                caption(Tr::constantSerial(), this), caption(Tr::constantUnitPrice(), this),
                caption(Tr::constantLineTotal(), this)},
               {3, 2, 2, 2, 2, 2}, 0.045);

    followState();
}

QString OrderMatrixAddEditPOShipmentProductsWidget::lineTotalText(const OrderMatrixPOShipmentProductDataEntity &line,
                                                                  OrderMatrixPOCurrencyEnum currency, bool *muted)
{
    // Counts the units being shipped, not those available: with 10 available and 4 shipped at 2.5,
    // lineTotal() gets 4 and 2.5. A quantity not yet entered counts as 0, and `muted` is left
    // wholly to lineTotal().
    return lineTotal(OrderMatrixNumber::finiteOrZero(line.shipmentQuantity.value_or(QStringLiteral("0"))),
                     OrderMatrixNumber::finiteOrZero(line.price), currency, muted);
}

QString OrderMatrixAddEditPOShipmentProductsWidget::priceCellText(const OrderMatrixPOShipmentProductDataEntity &line,
                                                                  OrderMatrixPOCurrencyEnum currency)
{
    // The price is first written with two decimals, and the decimal range is then taken from that
    // text and not from the line's own: 2.5 is passed on as 2.50. An empty price is read as 0.
    const QString two = OrderMatrixPOTotals::fixed(
        OrderMatrixNumber::finiteOrZero(line.price.isEmpty() ? QStringLiteral("0") : line.price), 2);
    return OrderMatrixPOSaveRules::currencySign(currency)
           + formatText(two, FormatTextOptions{TextConversions::getDecimalRange(two)});
}

OrderMatrixPOShipmentProductRow
OrderMatrixAddEditPOShipmentProductsWidget::makeRow(const std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> &line,
                                                    std::function<void()> edited)
{
    OrderMatrixPOShipmentProductRow row;
    // Code and available quantity are written once, when the row is made; showRow() renews only
    // the price.
    row.code = new QLineEdit(line->partcode, this);
    row.code->setReadOnly(true);
    // A disabled field takes no focus, so the Tab key passes over it to the cells that can be
    // edited.
    row.code->setEnabled(false);
    row.code->setFrame(false);
    row.code->setFont(OrderMatrixPOEditorLook::valueFont());
    row.code->setPlaceholderText(Tr::constantEnterProductCode());
    // The rule names no state, so its colour also holds for the disabled field, which would
    // otherwise be drawn in the palette's greyed text colour.
    row.code->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; padding-left: %2px; }")
            .arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::valueColor()),
                 QString::number(AppSpacing::controlPadding)));
    row.available = valueLabel(this);
    row.available->setText(line->availableQuantity);
    row.quantity = new OrderMatrixPOShipmentProductShipmentQuantityWidget(line, edited, m_state, this);
    row.serial = new OrderMatrixPOShipmentProductSerialWidget(line, edited, m_state, this);
    // Only the two editable cells have a glow, so index 0 is the quantity here, whereas in a
    // purchase-order row it is the code.
    row.glows = {cellGlow(row.quantity), cellGlow(row.serial)};
    // Left empty, because the currency is not known here; showRow() writes the text.
    row.price = valueLabel(this);
    return row;
}

QList<QWidget *> OrderMatrixAddEditPOShipmentProductsWidget::rowCells(quint64 key) const
{
    // Plain cells for display and glows for the editors, in caption order. `total` is not set by
    // makeRow() and must be there by now, as must a row for this key.
    const OrderMatrixPOShipmentProductRow &row = m_rows[key];
    return {row.code, row.available, row.glows[0], row.glows[1], row.price, row.total};
}

void OrderMatrixAddEditPOShipmentProductsWidget::cellEdited(quint64 key)
{
    // The row and its serial cell are renewed before the signal, so whoever receives lineEdited()
    // finds the table up to date. If the key has no row, the serial step is skipped but the signal
    // still goes out.
    refreshRow(key);
    // The serial cell shows the serials of the units the quantity now counts.
    if (const OrderMatrixPOShipmentProductRow *row = findRow(key))
        row->serial->refresh();
    Q_EMIT lineEdited();
}

void OrderMatrixAddEditPOShipmentProductsWidget::showRow(const OrderMatrixPOShipmentProductRow &row,
                                                         OrderMatrixPOCurrencyEnum currency)
{
    // Needs row.line, which makeRow() leaves unset. The sign is part of the text, so a change of
    // currency means writing the price again.
    row.price->setText(priceCellText(*row.line, currency));
}

QString OrderMatrixAddEditPOShipmentProductsWidget::availableText(quint64 key) const
{
    // Reads the label as shown, not the line's field.
    return labelText(key, &OrderMatrixPOShipmentProductRow::available);
}

QString OrderMatrixAddEditPOShipmentProductsWidget::priceText(quint64 key) const
{
    return labelText(key, &OrderMatrixPOShipmentProductRow::price);
}

OrderMatrixPOShipmentProductShipmentQuantityWidget *
OrderMatrixAddEditPOShipmentProductsWidget::quantityCell(quint64 key) const
{
    // Gives the editor itself; the glow around it is what stands in the table.
    return cellOf(key, &OrderMatrixPOShipmentProductRow::quantity);
}

OrderMatrixPOShipmentProductSerialWidget *OrderMatrixAddEditPOShipmentProductsWidget::serialCell(quint64 key) const
{
    return cellOf(key, &OrderMatrixPOShipmentProductRow::serial);
}

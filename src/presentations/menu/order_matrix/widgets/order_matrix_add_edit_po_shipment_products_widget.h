#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_keyed_lines_table.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

class QLabel;
class QLineEdit;
class OrderMatrixPOShipmentProductSerialWidget;
class OrderMatrixPOShipmentProductShipmentQuantityWidget;

// A shipment line's cells.
struct OrderMatrixPOShipmentProductRow {
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line;
    QLineEdit *code = nullptr;
    QLabel *available = nullptr;
    OrderMatrixPOShipmentProductShipmentQuantityWidget *quantity = nullptr;
    OrderMatrixPOShipmentProductSerialWidget *serial = nullptr;
    QList<WidgetGlow *> glows; // shipment quantity, serials
    QLabel *price = nullptr;
    QLabel *total = nullptr;
};

// The shipment lines table: "#" (or the selection boxes), code, the quantity still available,
// the shipment quantity, the serials, the unit price and the line total. Rows are kept by line
// key; a change of a quantity redraws that row's total and tells `lineEdited`.
class OrderMatrixAddEditPOShipmentProductsWidget final
    : public OrderMatrixKeyedLinesTable<OrderMatrixPOShipmentFormState, OrderMatrixPOShipmentProductRow,
                                        OrderMatrixAddEditPOShipmentProductsWidget> {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPOShipmentProductsWidget(OrderMatrixPOShipmentFormState *state,
                                                        QWidget *parent = nullptr);

    [[nodiscard]] QString availableText(quint64 key) const;
    [[nodiscard]] QString priceText(quint64 key) const;
    [[nodiscard]] OrderMatrixPOShipmentProductShipmentQuantityWidget *quantityCell(quint64 key) const;
    [[nodiscard]] OrderMatrixPOShipmentProductSerialWidget *serialCell(quint64 key) const;

    // The sign, then the amount with the decimals it needs (two for 0, then muted).
    [[nodiscard]] static QString lineTotalText(const OrderMatrixPOShipmentProductDataEntity &line,
                                               OrderMatrixPOCurrencyEnum currency, bool *muted = nullptr);
    [[nodiscard]] static QString priceCellText(const OrderMatrixPOShipmentProductDataEntity &line,
                                               OrderMatrixPOCurrencyEnum currency);

signals:
    void lineEdited();

protected:
    [[nodiscard]] QList<QWidget *> rowCells(quint64 key) const override;
    [[nodiscard]] OrderMatrixPOShipmentProductRow
    makeRow(const std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> &line, std::function<void()> edited) override;
    // Also shows the serials the quantity now counts, and tells `lineEdited`.
    void cellEdited(quint64 key) override;
    void showRow(const OrderMatrixPOShipmentProductRow &row, OrderMatrixPOCurrencyEnum currency) override;
};

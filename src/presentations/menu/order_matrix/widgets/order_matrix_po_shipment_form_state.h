#pragma once

#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QObject>
#include <QProperty>

#include <optional>

// The observable values the shipment form shares with its lines table, cells and totals block.
// Lines are removed by publishing a new list; cells change a line in place. The cell flag names
// 0 the shipment quantity and 1 the serial numbers.
class OrderMatrixPOShipmentFormState final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QProperty<OrderMatrixPOShipmentLineList> products;
    QProperty<OrderMatrixPOCurrencyEnum> selectedCurrency{OrderMatrixPOCurrencyEnum::usd};
    QProperty<OrderMatrixPOExworkEnum> selectedExworks{OrderMatrixPOExworkEnum::dubai};
    QProperty<std::optional<QList<quint64>>> selectedRemoveProducts;
    QProperty<std::optional<OrderMatrixPOCellFlag>> signalReqProductDetails;
};

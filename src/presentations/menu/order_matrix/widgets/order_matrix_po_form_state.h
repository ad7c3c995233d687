#pragma once

#include "functions/order_matrix/order_matrix_po_save_rules.h"

#include <QObject>
#include <QProperty>

#include <optional>

// The cell a failed line check flags: the line's key and 0 code, 1 quantity, 2 unit price.
struct OrderMatrixPOCellFlag {
    quint64 key = 0;
    int column = 0;
    bool operator==(const OrderMatrixPOCellFlag &) const = default;
};

// The observable values the PO form shares with its lines table, cells and totals block.
// Lines are added or removed by publishing a new list; cells change a line in place.
class OrderMatrixPOFormState final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QProperty<OrderMatrixPOLines> products;
    QProperty<OrderMatrixPOCurrencyEnum> selectedCurrency{OrderMatrixPOCurrencyEnum::usd};
    QProperty<OrderMatrixPOExworkEnum> selectedExworks{OrderMatrixPOExworkEnum::dubai};
    // None: the removal mode is off; a list (maybe empty): the chosen keys in the order chosen.
    QProperty<std::optional<QList<quint64>>> selectedRemoveProducts;
    QProperty<std::optional<OrderMatrixPOCellFlag>> signalReqProductDetails;
};

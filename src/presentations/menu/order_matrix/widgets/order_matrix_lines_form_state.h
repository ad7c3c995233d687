#pragma once

#include "data/models/remote/params/order_matrix_params_models.h"

#include <QList>
#include <QObject>
#include <QProperty>

#include <optional>

// The cell a failed line check flags: the line's key and the column the form names (the PO's 0
// code, 1 quantity, 2 unit price; the shipment's 0 shipment quantity, 1 serial numbers).
struct OrderMatrixPOCellFlag {
    quint64 key = 0;
    int column = 0;
    bool operator==(const OrderMatrixPOCellFlag &) const = default;
};

// The observable values a lines form (the PO's, the shipment's) shares with its lines table,
// cells and totals block. Lines are added or removed by publishing a new list; cells change a
// line in place.
template<class Lines>
class OrderMatrixLinesFormState final : public QObject {
public:
    using QObject::QObject;

    QProperty<Lines> products;
    QProperty<OrderMatrixPOCurrencyEnum> selectedCurrency{OrderMatrixPOCurrencyEnum::usd};
    QProperty<OrderMatrixPOExworkEnum> selectedExworks{OrderMatrixPOExworkEnum::dubai};
    // None: the removal mode is off; a list (maybe empty): the chosen keys in the order chosen.
    QProperty<std::optional<QList<quint64>>> selectedRemoveProducts;
    QProperty<std::optional<OrderMatrixPOCellFlag>> signalReqProductDetails;
};

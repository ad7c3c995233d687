#pragma once

#include "data/models/remote/params/order_matrix_params_models.h"
#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "functions/order_matrix/order_matrix_document_save_rules.h"

#include <QDate>

#include <optional>

// What the shipment form holds when its save button is pressed, the totals block's fields among it.
struct OrderMatrixPOShipmentFormValues : OrderMatrixTotalsFields {
    OrderMatrixOrderRemoteModel order;
    std::optional<OrderMatrixShipmentRemoteModel> shipment; // when editing
    QStringList deletedProducts;
    QString shipmentNo;
    std::optional<QDate> shipmentDate;
    QString remarks;
    std::optional<QString> amId;
    OrderMatrixPOExworkEnum exworks = OrderMatrixPOExworkEnum::dubai;
    OrderMatrixPOCurrencyEnum currency = OrderMatrixPOCurrencyEnum::usd;
    // A stored currency the four tabs do not name ("EUR"), while the user keeps it: sent as stored.
    std::optional<QString> currencyText;
    OrderMatrixPOShipmentLineList lines;
};

// The first gap of the save checks, in their fixed order.
enum class OrderMatrixPOShipmentSaveField { shipmentNo, shipmentDate, am, lines, discount, grandTotal };

struct OrderMatrixPOShipmentSaveGap {
    OrderMatrixPOShipmentSaveField field = OrderMatrixPOShipmentSaveField::shipmentNo;
    quint64 key = 0; // the line, for lines
    int column = 0;  // 0 the shipment quantity, 1 the serial numbers
    QString partcode;
};

using OrderMatrixPOShipmentSaveCheck =
    OrderMatrixDocumentSaveCheck<OrderMatrixPOShipmentSaveGap, OrderMatrixSaveShipmentParamsModel>;

// Checks the shipment form in the save's order and builds the save request. The totals sent are
// computed again from the lines sent; a number that cannot be read counts as 0.
class OrderMatrixPOShipmentSaveChecker final {
public:
    [[nodiscard]] static OrderMatrixPOShipmentSaveCheck check(const OrderMatrixPOShipmentFormValues &form);
    [[nodiscard]] static OrderMatrixValidateOrderAndShipmentNumberParamsModel
    numberCheck(const OrderMatrixPOShipmentFormValues &form);
    // Quantity (whole) × unit price; 0 for what is not a finite number.
    [[nodiscard]] static double lineTotal(const OrderMatrixPOShipmentProductDataEntity &line);
};

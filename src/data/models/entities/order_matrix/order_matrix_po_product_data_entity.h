#pragma once

#include "data/models/remote/order_matrix/order_matrix_status_wire.h"

#include <QString>

#include <optional>

// One line of the PO editor. A plain record that the cells change in place; the editor's line
// list is replaced as a whole when lines come or go. `key` is made with the record and names
// the line in the table, the removal selection and the cell highlight.
struct OrderMatrixPOProductDataEntity {
    OrderMatrixPOProductDataEntity();

    quint64 key;
    std::optional<QString> orderProductId;
    std::optional<QString> modelId;
    std::optional<QString> partcode;
    std::optional<QString> quantity;
    std::optional<QString> price;
    std::optional<QString> uaeStock;
    std::optional<QString> chinaStock;
    std::optional<QString> indiaStock;
    std::optional<OrderProductStatusEnum> status;

    // Neither a quantity nor a price (a line with only a code is still empty).
    [[nodiscard]] bool isEmpty() const { return !quantity && !price; }
};

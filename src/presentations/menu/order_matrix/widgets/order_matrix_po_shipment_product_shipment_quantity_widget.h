#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_line_cell.h"

#include <functional>
#include <memory>

// The shipment-quantity cell: a centred field capped at the line's available quantity and
// grouped by thousands. Every change writes the line's quantity (without separators); leaving
// the field makes a non-empty serial list as long as the quantity.
class OrderMatrixPOShipmentProductShipmentQuantityWidget final : public OrderMatrixPOShipmentLineCell {
    Q_OBJECT
public:
    OrderMatrixPOShipmentProductShipmentQuantityWidget(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line,
                                                       std::function<void()> lineChanged,
                                                       OrderMatrixPOShipmentFormState *state,
                                                       QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

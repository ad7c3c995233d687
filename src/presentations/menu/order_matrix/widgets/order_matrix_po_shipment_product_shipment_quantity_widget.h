#pragma once

#include "data/models/entities/order_matrix/order_matrix_po_shipment_product_data_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class OrderMatrixPOShipmentFormState;

// The shipment-quantity cell: a centred field capped at the line's available quantity and
// grouped by thousands. Every change writes the line's quantity (without separators); leaving
// the field makes a non-empty serial list as long as the quantity.
class OrderMatrixPOShipmentProductShipmentQuantityWidget final : public QWidget {
    Q_OBJECT
public:
    OrderMatrixPOShipmentProductShipmentQuantityWidget(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line,
                                                       std::function<void()> lineChanged,
                                                       OrderMatrixPOShipmentFormState *state,
                                                       QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *input() const { return m_input; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> m_line;
    std::function<void()> m_lineChanged;
    QPointer<OrderMatrixPOShipmentFormState> m_state;
    QLineEdit *m_input;
};

#pragma once

#include "data/models/entities/order_matrix/order_matrix_po_shipment_product_data_entity.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;

// An entry cell of a shipment line (the shipment quantity, the serials): the line it writes, what
// it tells when the line changes, the form's shared values and its one entry.
class OrderMatrixPOShipmentLineCell : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QLineEdit *input() const { return m_input; }

protected:
    OrderMatrixPOShipmentLineCell(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line,
                                  std::function<void()> lineChanged, OrderMatrixPOShipmentFormState *state,
                                  QWidget *parent);

    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> m_line;
    std::function<void()> m_lineChanged;
    QPointer<OrderMatrixPOShipmentFormState> m_state;
    QLineEdit *m_input;
};

/*
 * Stores what the entry cells share and creates their line edit, leaving its layout, text and
 * signals to the derived cells.
 */
#include "order_matrix_po_shipment_line_cell.h"

#include <QLineEdit>

OrderMatrixPOShipmentLineCell::OrderMatrixPOShipmentLineCell(
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line, std::function<void()> lineChanged,
    OrderMatrixPOShipmentFormState *state, QWidget *parent)
    : QWidget(parent), m_line(std::move(line)), m_lineChanged(std::move(lineChanged)), m_state(state),
      m_input(new QLineEdit(this))
{
}

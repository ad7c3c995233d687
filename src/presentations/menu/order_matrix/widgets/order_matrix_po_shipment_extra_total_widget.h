#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_extra_total_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

#include <QWidget>

// The shipment editor's totals block: the PO editor's block, fed with the shipment lines'
// quantities and unit prices and the shipment's currency.
class OrderMatrixPOShipmentExtraTotalWidget final : public QWidget {
    Q_OBJECT
public:
    using Inputs = OrderMatrixTotalsBlockInputs<OrderMatrixPOShipmentFormState>;

    OrderMatrixPOShipmentExtraTotalWidget(Inputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] OrderMatrixPOExtraTotalWidget *block() const { return m_block; }
    // A line's quantity changed in place.
    void lineChanged();

private:
    void followLines();

    OrderMatrixPOShipmentFormState *m_state;
    OrderMatrixPOFormState *m_figures;
    OrderMatrixPOExtraTotalWidget *m_block = nullptr;
};

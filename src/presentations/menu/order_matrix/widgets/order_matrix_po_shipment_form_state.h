#pragma once

#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_lines_form_state.h"

// The shipment form's observable values, over its lines.
using OrderMatrixPOShipmentFormState = OrderMatrixLinesFormState<OrderMatrixPOShipmentLineList>;

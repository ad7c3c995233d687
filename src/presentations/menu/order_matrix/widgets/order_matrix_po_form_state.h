#pragma once

#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_lines_form_state.h"

// The PO form's observable values, over its lines.
using OrderMatrixPOFormState = OrderMatrixLinesFormState<OrderMatrixPOLines>;

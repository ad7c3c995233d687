#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "matrix_status_selector_widget.h"

// The stand-alone general-status control of one order, offering the four general statuses. It
// changes neither the order nor the matrix's lists: the owner stores what it is told and passes
// the status back in.
[[nodiscard]] MatrixStatusSelectorWidget::Look orderStatusSelectorLook(const OrderMatrixOrderRemoteModel &order);

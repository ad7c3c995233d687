#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"

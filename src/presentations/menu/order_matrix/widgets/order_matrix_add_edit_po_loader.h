#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_editor_loader.h"

// What the PO editor shows while its order loads: a grey skeleton of the editor (title bar,
// side panel, selectors band, five line rows and the totals) with a sweeping highlight.
class OrderMatrixAddEditPoLoader final : public OrderMatrixEditorLoader {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPoLoader(QWidget *parent = nullptr);
};

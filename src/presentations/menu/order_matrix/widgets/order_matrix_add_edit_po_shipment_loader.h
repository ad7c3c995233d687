#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_editor_loader.h"

// What the shipment editor shows while its order loads: a grey skeleton of the shipment editor
// (title bar, side panel with two fields, one caption circle, seven-column line rows and the
// totals) with a sweeping highlight.
class OrderMatrixAddEditPoShipmentLoader final : public OrderMatrixEditorLoader {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPoShipmentLoader(QWidget *parent = nullptr);
};

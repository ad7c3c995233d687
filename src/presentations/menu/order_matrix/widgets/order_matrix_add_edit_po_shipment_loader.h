#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"

#include <QWidget>

// What the shipment editor shows while its order loads: a grey skeleton of the shipment editor
// (title bar, side panel with two fields, one caption circle, seven-column line rows and the
// totals) with a sweeping highlight.
class OrderMatrixAddEditPoShipmentLoader final : public QWidget {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPoShipmentLoader(QWidget *parent = nullptr);

    // The totals skeleton's curved corner: bottom right, bottom left under right-to-left.
    [[nodiscard]] bool totalsCornerOnLeft() const { return m_totals->cornerOnLeft(); }

private:
    OrderMatrixEditorSkeleton::Grid *m_totals = nullptr;
};

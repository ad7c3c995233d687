#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_frame_of.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_shipment_add_edit_po_data_widget.h"
#include "widgets/shared/order/order_matrix_openers.h"

#include <QPointer>

// The shipment editor over the whole window, on the editors' frame: it loads the order when
// only its id is given and fetches nothing else.
// onDone(true) follows a save; onDone(false) every other way out, exactly once.
class OrderMatrixAddEditPOShipmentWidget final
    : public OrderMatrixEditorFrameOf<OrderMatrixOrderShipmentAddEditPODataWidget, OrderMatrixAddEditPoShipmentLoader> {
    Q_OBJECT
public:
    using Params = OrderMatrixShipmentEditorParams;

    // Covers `window` and deletes itself when it closes.
    static OrderMatrixAddEditPOShipmentWidget *open(QWidget *window, Params params);
    // Points the order matrix's Create Shipment and a shipment's Edit, and the order rows'
    // shipment editor, at this editor.
    static void installOpeners();

protected:
    [[nodiscard]] DiscardQuestion discardQuestion() const override;
    QCoro::Task<void> loadOrder() override;

private:
    OrderMatrixAddEditPOShipmentWidget(QWidget *window, Params params);
    void showForm(OrderMatrixOrderRemoteModel order, std::optional<OrderMatrixShipmentRemoteModel> shipment);

    Params m_params;
};

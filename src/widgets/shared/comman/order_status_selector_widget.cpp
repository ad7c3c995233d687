/*
 * Fills a MatrixStatusSelectorWidget::Look for an order: the statuses offered, their colours, the
 * texts and the callbacks through which the selector reads the order's current status and sends a
 * new one. The selector's own code then drives the whole pick.
 */
#include "order_status_selector_widget.h"

#include "constants/order_general_status_colors.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "data/models/remote/order_matrix/order_matrix_status_wire.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "l10n/text_accessors.h"

MatrixStatusSelectorWidget::Look orderStatusSelectorLook(const OrderMatrixOrderRemoteModel &order)
{
    MatrixStatusSelectorWidget::Look look;
    look.statuses = OrderMatrixStatusWire::generalStatuses();
    look.colourOf = [](const std::optional<QString> &status) { return OrderGeneralStatusColors::of(status); };
    look.backgroundOpacity = 0.10;
    look.library = QStringLiteral("OrderStatusSelectorWidget");
    // The callbacks copy this handle, so they don't depend on `order` outliving the call.
    const OrderMatrixOrderDetailsRef detail = order.orderDetail;
    // Without a detail there is no former status, so a refused pick hands nothing back to the
    // owner.
    look.recordStatus = [detail] { return detail ? detail->status : std::nullopt; };
    look.send = [detail](QString status) {
        const OrderMatrixUpdateOrderGeneralStatusParamsModel params{detail ? detail->orderId : QString(), status};
        return OrderMatrixController::instance().updateOrderGeneralStatus(params);
    };
    look.updatedText = &Tr::constantOrderStatusUpdated;
    look.failedText = &Tr::constantFailedToUpdateTheOrderStatus;
    return look;
}

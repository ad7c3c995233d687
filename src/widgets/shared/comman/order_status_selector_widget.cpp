#include "order_status_selector_widget.h"

#include "constants/order_general_status_colors.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "data/models/remote/order_matrix/order_matrix_status_wire.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "l10n/text_accessors.h"

namespace {

MatrixStatusSelectorWidget::Look orderStatusSelectorLook()
{
    return {OrderMatrixStatusWire::generalStatuses(),
            [](const std::optional<QString> &status) { return OrderGeneralStatusColors::of(status); }, 0.10,
            QStringLiteral("OrderStatusSelectorWidget")};
}

} // namespace

OrderStatusSelectorWidget::OrderStatusSelectorWidget(std::optional<QString> status, OrderMatrixOrderRemoteModel order,
                                                     std::function<void(const QString &)> onChanged, QWidget *parent)
    : MatrixStatusSelectorWidget(std::move(status), std::move(onChanged), orderStatusSelectorLook(), parent),
      m_order(std::move(order))
{
    refresh();
}

std::optional<QString> OrderStatusSelectorWidget::recordStatus() const
{
    return m_order.orderDetail ? m_order.orderDetail->status : std::nullopt;
}

QCoro::Task<void> OrderStatusSelectorWidget::send(QString status)
{
    const OrderMatrixUpdateOrderGeneralStatusParamsModel params{
        m_order.orderDetail ? m_order.orderDetail->orderId : QString(), status};
    co_await OrderMatrixController::instance().updateOrderGeneralStatus(params);
}

QString OrderStatusSelectorWidget::updatedText() const
{
    return Tr::constantOrderStatusUpdated();
}

QString OrderStatusSelectorWidget::failedText() const
{
    return Tr::constantFailedToUpdateTheOrderStatus();
}

/*
 * Moves the panel's subject and chosen order out of the orders controller and back again, so
 * leave() has to run before comeBack() on the same object, which writes back whatever that object
 * holds.
 */
#include "customer_order_panel_away.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/app_controller.h"

void CustomerOrderPanelAway::leave()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    customer = orders.customerAnalysisParams();
    selected = orders.selectedOrder();
    orders.setCustomerAnalysisParams(std::nullopt);
    orders.setSelectedOrder(std::nullopt);
}

void CustomerOrderPanelAway::comeBack(bool done) const
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setCustomerAnalysisParams(customer);
    if (done)
        return;
    // An order chosen before wins over orderId; with neither, no order is selected.
    if (selected)
        orders.setSelectedOrder(selected);
    else if (!orderId.isEmpty())
        orders.setSelectedOrder(QJsonObject{{QStringLiteral("order_id"), orderId}});
}

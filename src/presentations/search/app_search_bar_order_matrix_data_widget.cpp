#include "app_search_bar_order_matrix_data_widget.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/global_search/global_search_info_content.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

#include <QApplication>
#include <QJsonObject>
#include <QTimer>

#include <memory>

#include <stdexcept>

namespace {

// The order as the customer's orders panel takes it: its header's wire fields.
QJsonObject orderPanelSelection(const OrderMatrixOrderDetailsRemoteModel &order)
{
    QJsonObject json{
        {QStringLiteral("order_id"), order.orderId},       {QStringLiteral("order_no"), order.orderNo},
        {QStringLiteral("customer_id"), order.customerId}, {QStringLiteral("custom_type"), order.customType},
        {QStringLiteral("currency"), order.currency},      {QStringLiteral("order_by"), order.orderBy},
        {QStringLiteral("grand_total"), order.grandTotal}};
    if (order.companyName)
        json.insert(QStringLiteral("company_name"), *order.companyName);
    if (order.country)
        json.insert(QStringLiteral("country"), *order.country);
    return json;
}

void openOrderEditor(const OrderMatrixOrderRemoteModel &order)
{
    // The editor covers the app's window, which outlives the search dialog.
    VDNavigator *root = RootRoutes::rootNavigator().navigator();
    AppController::instance().setSearchOpen(false);
    if (root)
        OrderMatrixAddEditPOWidget::open(root->window(), order, std::nullopt, [](bool) {});
}

// A picked order opens in the customer's orders panel of the analysis page.
void presetPickedOrder(const OrderMatrixOrderDetailsRef &order)
{
    QuotesAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setCustomerAnalysisParams(
        CustomerAnalysisParamsEntity{order->customerId, order->companyName, order->customType, order->country});
    orders.setSelectedOrder(orderPanelSelection(*order));
}

// The order's card: its details once per opening of the dialog; Edit only for administrators and
// users who may edit the order matrix.
GlobalSearchInfoCard::Loader orderDetailsLoader()
{
    return GlobalSearchMatrixSection::detailsLoader<OrderMatrixController, OrderMatrixOrderRemoteModel>(
        &GlobalSearchDetailCaches::orderDetails, &OrderMatrixController::getOrderDetails,
        [](const OrderMatrixOrderRemoteModel &order) -> std::optional<GlobalSearchInfoContent> {
            GlobalSearchInfoContent content = GlobalSearchInfoContents::ofOrder(order);
            const AppAccessLevelEntity access = AuthController::instance().accessLevel();
            // Editing an order needs the right to edit the matrix, as everywhere else.
            if (access.isAdmin || access.orderMatrixEdit)
                content.onEdit = [order] { openOrderEditor(order); };
            return content;
        });
}

} // namespace

GlobalSearchMatrixSection::Source orderMatrixSearchSource()
{
    GlobalSearchMatrixSection::Source source =
        GlobalSearchMatrixSection::matrixList<OrderMatrixController, OrderMatrixOrderDetailsRef>(
            [](const OrderMatrixOrderDetailsRemoteModel &order, const QHash<QString, QString> &managers) {
                return GlobalSearchMatrixRows::ofOrder(order, managers.value(order.orderBy));
            },
            &presetPickedOrder);
    source.title = &Tr::sidebarTileOrderMatrix;
    source.failureText = &Tr::constantFailedToLoadTheOrders;
    source.cardLoader = orderDetailsLoader();
    return source;
}

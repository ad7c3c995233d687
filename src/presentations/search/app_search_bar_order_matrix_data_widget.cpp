#include "app_search_bar_order_matrix_data_widget.h"

#include "global_search_navigation.h"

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

#include <stdexcept>

namespace {

QHash<QString, QString> orderManagerNames()
{
    QHash<QString, QString> names;
    for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
        names.insert(id, name);
    return names;
}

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

} // namespace

AppSearchBarOrderMatrixDataWidget::AppSearchBarOrderMatrixDataWidget(qreal dialogWidth, QWidget *parent)
    : GlobalSearchMatrixSection(SideBarEnum::orderMatrix, dialogWidth, parent)
{
}

QString AppSearchBarOrderMatrixDataWidget::areaTitle() const
{
    return Tr::sidebarTileOrderMatrix();
}

QString AppSearchBarOrderMatrixDataWidget::failureText() const
{
    return Tr::constantFailedToLoadTheOrders();
}

GlobalSearchInfoCard::FailureText AppSearchBarOrderMatrixDataWidget::cardFailureText() const
{
    return [](const std::exception_ptr &error) { return GlobalSearchInfoContents::failureText(false, error); };
}

void AppSearchBarOrderMatrixDataWidget::dropCachedList()
{
    OrderMatrixController::instance().setAllOrdersData(std::nullopt);
}

QCoro::Task<QList<GlobalSearchMatrixRow>> AppSearchBarOrderMatrixDataWidget::loadRows()
{
    QPointer self(this);
    OrderMatrixController &matrix = OrderMatrixController::instance();
    if (!matrix.allOrdersData()) {
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        const std::optional<LoginProfileLocalModel> profile = record ? record->profile : std::nullopt;
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const OrderMatrixController::OrderListResult::Body body = [who] {
                return OrderMatrixController::instance().getAllOrdersData(who);
            };
            matrix.setAllOrdersData(OrderMatrixController::OrderListResult::start(body));
        } else {
            matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready({}));
        }
    }
    const OrderMatrixController::OrderListResult pending = *matrix.allOrdersData();
    OrderMatrixOrderList orders;
    bool failed = false;
    try {
        orders = co_await pending.wait();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // A failed list is not kept: the next opening or the matrix page asks again.
        OrderMatrixController &again = OrderMatrixController::instance();
        if (again.allOrdersData() && *again.allOrdersData() == pending)
            again.setAllOrdersData(std::nullopt);
        throw std::runtime_error("order list failed");
    }
    QList<GlobalSearchMatrixRow> rows;
    if (!self)
        co_return rows;
    const QHash<QString, QString> managers = orderManagerNames();
    m_orders.clear();
    rows.reserve(orders.size());
    for (const OrderMatrixOrderDetailsRef &order : std::as_const(orders)) {
        if (!order)
            continue;
        m_orders.insert(order->orderId, order);
        rows.append(GlobalSearchMatrixRows::ofOrder(*order, managers.value(order->orderBy)));
    }
    co_return rows;
}

void AppSearchBarOrderMatrixDataWidget::afterPick(const GlobalSearchMatrixRow &row, bool pageWasCurrent)
{
    const OrderMatrixOrderDetailsRef order = m_orders.value(row.key);
    if (!order)
        return;
    const auto preset = [order] {
        QuotesAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        orders.setCustomerAnalysisParams(
            CustomerAnalysisParamsEntity{order->customerId, order->companyName, order->customType, order->country});
        orders.setSelectedOrder(orderPanelSelection(*order));
    };
    GlobalSearchNavigation::openDetail(pageWasCurrent, waits().preset, preset);
}

GlobalSearchInfoCard::Loader AppSearchBarOrderMatrixDataWidget::detailsLoader()
{
    return [](QString key, bool retry) -> QCoro::Task<std::optional<GlobalSearchInfoContent>> {
        const SharedResult<OrderMatrixOrderRemoteModel>::Body body = [key] {
            return OrderMatrixController::instance().getOrderDetails(key);
        };
        const SharedResult<OrderMatrixOrderRemoteModel> pending =
            GlobalSearchDetailCaches::instance().orderDetails(key, retry, body);
        const OrderMatrixOrderRemoteModel order = co_await pending.wait();
        GlobalSearchInfoContent content = GlobalSearchInfoContents::ofOrder(order);
        const AppAccessLevelEntity access = AuthController::instance().accessLevel();
        // Editing an order needs the right to edit the matrix, as everywhere else.
        if (access.isAdmin || access.orderMatrixEdit)
            content.onEdit = [order] { openOrderEditor(order); };
        co_return content;
    };
}

#include "app_search_bar_my_order_matrix_data_widget.h"

#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/global_search/global_search_info_content.h"
#include "l10n/text_accessors.h"
#include "platform/window_manager.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_widget.h"

#include <QHash>

#include <stdexcept>

AppSearchBarMyOrderMatrixDataWidget::AppSearchBarMyOrderMatrixDataWidget(qreal dialogWidth, QWidget *parent)
    : GlobalSearchMatrixSection(SideBarEnum::myOrderMatrix, dialogWidth, parent)
{
}

QString AppSearchBarMyOrderMatrixDataWidget::areaTitle() const
{
    // The same title as the order matrix's area.
    return Tr::sidebarTileOrderMatrix();
}

QString AppSearchBarMyOrderMatrixDataWidget::failureText() const
{
    return Tr::constantFailedToLoadTheOrders();
}

GlobalSearchInfoCard::FailureText AppSearchBarMyOrderMatrixDataWidget::cardFailureText() const
{
    return [](const std::exception_ptr &error) { return GlobalSearchInfoContents::failureText(false, error); };
}

void AppSearchBarMyOrderMatrixDataWidget::dropCachedList()
{
    MyOrderMatrixController::instance().setOrdersFuture(std::nullopt);
}

QCoro::Task<QList<GlobalSearchMatrixRow>> AppSearchBarMyOrderMatrixDataWidget::loadRows()
{
    const MyOrderMatrixController::OrdersResult pending = MyOrderMatrixController::instance().ensureOrders();
    MyOrderMatrixController::OrderList orders;
    bool failed = false;
    try {
        orders = co_await pending.wait();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // A failed list is not kept: the next opening or the page asks again.
        MyOrderMatrixController &again = MyOrderMatrixController::instance();
        if (again.ordersFuture() && *again.ordersFuture() == pending)
            again.setOrdersFuture(std::nullopt);
        throw std::runtime_error("own order list failed");
    }
    QHash<QString, QString> managers;
    for (const auto &[id, name] : SettingsController::instance().vtxAndChangeAms())
        managers.insert(id, name);
    QList<GlobalSearchMatrixRow> rows;
    rows.reserve(orders.size());
    for (const MyOrderMatrixController::OrderRef &order : std::as_const(orders))
        if (order)
            rows.append(GlobalSearchMatrixRows::ofMyOrder(*order, managers.value(order->orderBy)));
    co_return rows;
}

void AppSearchBarMyOrderMatrixDataWidget::afterPick(const GlobalSearchMatrixRow &row, bool)
{
    // The page is open; the picked order's details open over it. No analysis is preset for the
    // partner's own orders.
    if (QWidget *window = WindowManager::instance().window(); window && !row.key.isEmpty())
        MyOrderMatrixOrderDetailsWidget::open(window, row.key);
}

GlobalSearchInfoCard::Loader AppSearchBarMyOrderMatrixDataWidget::detailsLoader()
{
    return [](QString key, bool retry) -> QCoro::Task<std::optional<GlobalSearchInfoContent>> {
        const SharedResult<MyOrderMatrixOrderRemoteModel>::Body body = [key] {
            return MyOrderMatrixController::instance().getOrderDetails(key);
        };
        const SharedResult<MyOrderMatrixOrderRemoteModel> pending =
            GlobalSearchDetailCaches::instance().myOrderDetails(key, retry, body);
        const MyOrderMatrixOrderRemoteModel order = co_await pending.wait();
        co_return GlobalSearchInfoContents::ofMyOrder(order);
    };
}

/*
 * Fills in a search source for the generic matrix section with the functions that load, show, drop
 * and open the partner's own orders. The order list lives in MyOrderMatrixController as a shared
 * future: the row loader reads it there, and dropping the list clears that same future. Cards use
 * a separate details cache.
 */
#include "app_search_bar_my_order_matrix_data_widget.h"

#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "functions/global_search/global_search_info_content.h"
#include "l10n/text_accessors.h"
#include "platform/window_manager.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_widget.h"

#include <QHash>

#include <stdexcept>

namespace {

// Passes the shared helper the ways to request, read and clear the controller's future. An order
// whose orderBy is not in the managers map gets an empty string.
QCoro::Task<QList<GlobalSearchMatrixRow>> myOrderRows()
{
    using Ref = MyOrderMatrixController::OrderRef;
    return GlobalSearchMatrixSection::cachedRows<Ref>(
        MyOrderMatrixController::instance().ensureOrders(),
        [] { return MyOrderMatrixController::instance().ordersFuture(); },
        [] { MyOrderMatrixController::instance().setOrdersFuture(std::nullopt); },
        [](const MyOrderMatrixOrderDetailsRemoteModel &order, const QHash<QString, QString> &managers) {
            return GlobalSearchMatrixRows::ofMyOrder(order, managers.value(order.orderBy));
        });
}

GlobalSearchInfoCard::Loader myOrderDetailsLoader()
{
    return GlobalSearchMatrixSection::detailsLoader<MyOrderMatrixController, MyOrderMatrixOrderRemoteModel>(
        &GlobalSearchDetailCaches::myOrderDetails, &MyOrderMatrixController::getOrderDetails,
        [](const MyOrderMatrixOrderRemoteModel &order) -> std::optional<GlobalSearchInfoContent> {
            return GlobalSearchInfoContents::ofMyOrder(order);
        });
}

} // namespace

GlobalSearchMatrixSection::Source myOrderMatrixSearchSource()
{
    GlobalSearchMatrixSection::Source source;
    // The same title as the order matrix's area.
    source.title = &Tr::sidebarTileOrderMatrix;
    source.failureText = &Tr::constantFailedToLoadTheOrders;
    source.cardLoader = myOrderDetailsLoader();
    source.loadRows = &myOrderRows;
    source.dropCachedList = [] { MyOrderMatrixController::instance().setOrdersFuture(std::nullopt); };
    // The page is open; the picked order's details open over it. No analysis is preset for the
    // partner's own orders.
    source.afterPick = [](const GlobalSearchMatrixRow &row, bool) {
        // Nothing opens when there is no app window to cover or the row carries no key to find the
        // order by.
        if (QWidget *window = WindowManager::instance().window(); window && !row.key.isEmpty())
            MyOrderMatrixOrderDetailsWidget::open(window, row.key);
    };
    return source;
}

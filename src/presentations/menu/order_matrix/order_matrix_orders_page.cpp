/*
 * Connects the shared list page to the order matrix controller, which is the source of the orders.
 * Filter text, presentation mode, direction and managers are gathered into one layout value for
 * the delegate, which paints from that snapshot. A click on an order leads to an analysis panel
 * chosen by presentation mode. Changes made through the row menu repaint the list and, with a chip
 * chosen, have the orders grouped again.
 */
#include "order_matrix_orders_page.h"

#include "l10n/text_accessors.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "order_matrix_order_tile_delegate.h"
#include "order_matrix_orders_list_model.h"
#include "presentations/menu/order_matrix/order_matrix_style.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_list_config.h"

#include "constants/app_styles.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "functions/text_folding.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QJsonObject>
#include <QListView>
#include <QPointer>

namespace {

constexpr int kOrderLoaderRows = 20;

FiltersController &orderMatrixFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::orderMatrix));
}

// With a chip chosen the Orders tab groups again, so a changed order can leave or join it.
void orderTileRegroup()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // Without a chip the groups do not depend on such a change, so the repaint by the caller is
    // enough.
    if (!matrix.selectedSubTab())
        return;
    // The filtered result is dropped before the refresh is signalled, so whatever reacts to the
    // signal at once does not find the old groups.
    matrix.setFilteredOrdersData(std::nullopt);
    matrix.invertRefresh();
}

ListPage::Config orderListPageConfig()
{
    // The failure text is passed as a function and the empty-list text as a string resolved here.
    ListPage::Config config =
        quoteOrderMatrixListConfig(&Tr::constantFailedToLoadTheOrders, Tr::constantNoOrdersFound(), kOrderLoaderRows);
    config.actionsIconSize = OrderMatrixStyle::defaults().actionsIcon;
    return config;
}

ListPageSource<OrderMatrixOrderDetailsRef> &orderListSource()
{
    return OrderMatrixController::instance();
}

} // namespace

OrderMatrixOrdersPage::OrderMatrixOrdersPage(QWidget *parent)
    : TypedListPage(&orderListSource, new OrderMatrixOrdersListModel, new OrderMatrixOrderTileDelegate,
                    orderListPageConfig(), parent)
{
    // Flags show once the countries list is in.
    connect(&VDCountriesSource::shared(), &VDCountriesSource::settled, this,
            [this] { listView()->viewport()->update(); });
    // The first rebuild comes last, once the watch is in place. It is called from this constructor
    // rather than left to the base's, so any virtual method it reaches is already this class's
    // override.
    rebuildWatch().watch(QBindable<bool>(SettingsController::instance().bindablePresentationMode()));
    rebuild();
}

bool OrderMatrixOrdersPage::menuAllowed() const
{
    // Presentation mode outranks access rights: even an administrator gets no menu in it.
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    return (access.isAdmin || access.orderMatrixEdit) && !SettingsController::instance().presentationMode();
}

void OrderMatrixOrdersPage::updateLayoutFlags()
{
    // The snapshot is built whole and replaces the previous one. Width is taken from the window,
    // not from the list, so a side panel that narrows the list does not by itself switch the
    // columns.
    OrderMatrixOrderTileDelegate::Layout layout;
    layout.wide = window()->width() >= OrderMatrixStyle::defaults().wideFrom;
    layout.presentationMode = SettingsController::instance().presentationMode();
    layout.rightToLeft = layoutDirection() == Qt::RightToLeft;
    const std::optional<QString> text = orderMatrixFilters().searchText();
    // Accents go first, then the outer spaces, so " Crème " is marked as "Creme". No search text
    // gives an empty query.
    layout.query = text ? TextFolding::removeAccents(*text).trimmed() : QString();
    layout.managers = SettingsController::instance().vtxAndChangeAms();
    delegate()->setLayout(std::move(layout));
}

void OrderMatrixOrdersPage::searchApplied(const std::optional<QString> &)
{
    // The argument is ignored and the text is read again from the filter state, which must
    // therefore hold the new search before this runs.
    updateLayoutFlags();
}

void OrderMatrixOrdersPage::setMenuFor(int row)
{
    const OrderMatrixOrderDetailsRef order = model()->row(row).record;
    // The menu's callbacks may run after an editor has been open for a while, when the page could
    // be gone. With the list destroyed, neither the repaint nor the regrouping happens.
    QPointer<QListView> list(listView());
    QPointer<VDDropdownWidget> menu(actionsMenu());
    const auto redraw = [list] {
        if (!list)
            return;
        list->viewport()->update();
        orderTileRegroup();
    };
    // The order's shipments to choose from open where its menu was.
    const auto showChoices = [menu](VDDropDownEntries entries) {
        if (!menu)
            return;
        // The menu is closed before its entries are replaced and then opened again, so the choices
        // appear as a fresh menu.
        menu->close();
        menu->setEntries(entries);
        menu->open();
    };
    actionsMenu()->setEntries(OrderMatrixOrderActions::menu(window(), order, redraw, showChoices));
}

void OrderMatrixOrdersPage::openRow(int row)
{
    // A row without a clickable order gives nothing here, and the click is dropped.
    const std::optional<OrderMatrixOrderDetailsRef> clicked = clickedRecord(row);
    if (!clicked)
        return;
    const OrderMatrixOrderDetailsRef &order = *clicked;
    // Presentation mode opens the company entry and stops, so no order gets selected. A missing
    // company name becomes a dash here, while the customer panel below receives it as missing.
    if (SettingsController::instance().presentationMode()) {
        OrderOtherAnalysisTabParamsEntity entry;
        entry.id = order->customerId;
        entry.name = order->companyName.value_or(QStringLiteral("\u2013"));
        entry.country = order->country;
        entry.customerType = order->customType;
        entry.type = QStringLiteral("company");
        CustomerAnalysisPanelsHost::openOtherTabEntry(entry);
        return;
    }
    CustomerAnalysisParamsEntity customer;
    customer.customerId = order->customerId;
    customer.customerName = order->companyName;
    customer.customerType = order->customType;
    customer.country = order->country;
    CustomerAnalysisPanelsHost::openCustomer(customer, CustomerAnalysisTypeEnum::order);
    // The panel is for the customer; this singles out the clicked order within the analysis by its
    // id and number.
    OrdersAnalysisController::instance().setSelectedOrder(
        QJsonObject{{QStringLiteral("order_id"), order->orderId}, {QStringLiteral("order_no"), order->orderNo}});
}

QRectF OrderMatrixOrdersPage::actionsCell(const QRectF &row) const
{
    // The actions button takes the date's place. The cell comes from the delegate's own column
    // calculation and current layout, which keeps the button aligned with the painted row.
    return OrderMatrixOrderTileDelegate::columns(row, delegate()->layout())[OrderMatrixOrderTileDelegate::date];
}

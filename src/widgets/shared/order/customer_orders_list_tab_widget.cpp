/*
 * Shows one customer's orders as a column of tiles and, on a second page of the same stack, the
 * shipments of one order. The base class drives loading: keepOrders stores the records, fillBody
 * draws placeholders, and present waits before showList builds the pages and buildTiles the tiles.
 * A selection in the orders controller rebuilds the tiles with that order first, while an amended
 * order is followed in place through the header its tile shares with m_orders. The scroll offset,
 * the order on the shipments page and the pending return to shipments are static, so they are
 * shared between instances and outlive each one.
 */
#include "customer_orders_list_tab_widget.h"

#include "constants/app_styles.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "core/app_exception.h"
#include "core/reactive.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "functions/analysis/customer_order_figures.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/order/customer_panel_list_parts.h"
#include "widgets/shared/order/customer_panel_tile_column.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"
#include "widgets/shared/order/customer_order_actions_row_widget.h"
#include "widgets/shared/order/customer_order_shipments_list_widget.h"
#include "widgets/shared/order/customer_order_tile_loader_widget.h"
#include "widgets/shared/order/customer_order_tile_widget.h"

#include <QApplication>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kOrdersListLoaderTiles = 10;
constexpr auto kOrdersListSettleTime = std::chrono::milliseconds(750);

} // namespace

std::optional<int> CustomerOrdersListTabWidget::ordersListScrollOffset;
std::optional<OrderMatrixOrderRemoteModel> CustomerOrdersListTabWidget::shipmentsOrder;

namespace {

// One slot for the whole run, made on first use. It has to live outside the widget, as the tab
// that is told to return may be gone before the next list is shown.
std::optional<QString> &ordersListReturnTo()
{
    static std::optional<QString> orderId;
    return orderId;
}

} // namespace

void CustomerOrdersListTabWidget::returnToShipmentsOf(const QString &orderId)
{
    ordersListReturnTo() = orderId;
}

void CustomerOrdersListTabWidget::forgetReturnToShipments()
{
    ordersListReturnTo().reset();
}

CustomerOrdersListTabWidget::CustomerOrdersListTabWidget(QWidget *parent)
    : CustomerPanelListTab(Analysis::orders, {QStringLiteral("CustomerOrdersListTabWidget"), QStringLiteral("orders")},
                           parent)
{
    setObjectName(QStringLiteral("customerOrdersListTab"));
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Reactive::watch<std::optional<QJsonObject>>(
        this, [&orders] { return orders.selectedOrder(); }, [this](const auto &selected) { onSelectedOrder(selected); },
        false);
    connect(&orders, &OrdersAnalysisController::customerOrderAmended, this,
            &CustomerOrdersListTabWidget::onOrderAmended);
    // Virtual calls made from here on reach this class's overrides, such as fillBody and present;
    // during the base constructor they would not.
    restart();
}

CustomerOrdersListTabWidget::~CustomerOrdersListTabWidget()
{
    // The static would otherwise keep naming an order whose shipments page went away with this
    // widget.
    shipmentsOrder.reset();
}

int CustomerOrdersListTabWidget::page() const
{
    return m_pages ? m_pages->currentIndex() : 0;
}

void CustomerOrdersListTabWidget::showShipments(const std::optional<OrderMatrixOrderRemoteModel> &order)
{
    if (!m_pages)
        return;
    // Focus is given up while the focused widget still exists and is visible, since the next steps
    // delete the old shipments page or cover the list.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    shipmentsOrder = order;
    // Deleted at once, not later: the stack drops the page immediately, so the new one lands at
    // index 1 again. This also covers a page that showOrderList has already marked for deferred
    // deletion; deleting null does nothing.
    delete m_shipments.data();
    const bool actions =
        static_cast<bool>(CustomerOrderActionsRowWidget::factoryFor(AuthController::instance().accessLevel()));
    // The callback is held by the shipments page, so it checks a guarded pointer instead of
    // relying on this tab being alive.
    QPointer<CustomerOrdersListTabWidget> self(this);
    auto *shipments = new CustomerOrderShipmentsListWidget(
        order, actions,
        [self] {
            if (self)
                self->showOrderList();
        },
        m_pages);
    m_pages->addWidget(shipments);
    m_shipments = shipments;
    m_pages->setCurrentWidget(shipments);
}

void CustomerOrdersListTabWidget::showOrderList()
{
    shipmentsOrder.reset();
    if (!m_pages)
        return;
    // Index 0 is the list because showList adds the scroll area first. The shipments page is
    // deleted later, as this method is usually called from that page's own callback, which is
    // still running.
    m_pages->setCurrentIndex(0);
    if (m_shipments)
        m_shipments->deleteLater();
}

QList<CustomerOrderTileWidget *> CustomerOrdersListTabWidget::tiles() const
{
    if (!m_listColumn)
        return {};
    return m_listColumn->findChildren<CustomerOrderTileWidget *>(Qt::FindDirectChildrenOnly);
}

QList<OrderMatrixOrderRemoteModel>
CustomerOrdersListTabWidget::selectedFirst(const QList<OrderMatrixOrderRemoteModel> &orders, const QString &selectedId)
{
    if (selectedId.isEmpty())
        return orders;
    const auto found =
        std::find_if(orders.cbegin(), orders.cend(), [&selectedId](const OrderMatrixOrderRemoteModel &o) {
            return o.orderDetail->orderId == selectedId;
        });
    if (found == orders.cend())
        return orders;
    QList<OrderMatrixOrderRemoteModel> out{*found};
    // Keeps the remaining orders in their order: A, B, C with C chosen becomes C, A, B. Entries
    // that share the chosen id are represented by the first of them.
    for (const OrderMatrixOrderRemoteModel &order : orders)
        if (order.orderDetail->orderId != selectedId)
            out.append(order);
    return out;
}

qsizetype CustomerOrdersListTabWidget::keepOrders(QList<OrderMatrixOrderRemoteModel> orders)
{
    m_orders = std::move(orders);
    return m_orders.size();
}

QString CustomerOrdersListTabWidget::retryName() const
{
    return QStringLiteral("customerOrdersRetry");
}

QCoro::Task<void> CustomerOrdersListTabWidget::present(quint64 generation)
{
    // The tab can be destroyed while the coroutine is suspended, so self is tested after the wait
    // and before any member is touched.
    QPointer<CustomerOrdersListTabWidget> self(this);
    if (!co_await settled(generation, kOrdersListSettleTime) || !self)
        co_return;
    // Must precede showList, whose buildTiles would otherwise take up the offset of the previous
    // list.
    ordersListScrollOffset.reset();
    showList();
    // Back on the shipments of the order a shipment action left.
    if (const std::optional<QString> back = std::exchange(ordersListReturnTo(), std::nullopt)) {
        // The exchange above has emptied the slot, so the return happens once. If no order has the
        // id, this stays empty and the shipments page opens without an order.
        std::optional<OrderMatrixOrderRemoteModel> order;
        for (const OrderMatrixOrderRemoteModel &candidate : std::as_const(m_orders))
            if (candidate.orderDetail->orderId == *back)
                order = candidate;
        showShipments(order);
    }
}

void CustomerOrdersListTabWidget::dropBody()
{
    // Emptying the pointers here makes page() give 0, tiles() give nothing and showShipments do
    // nothing until a new list is built, even if the old widgets still exist for a while.
    m_scroll = nullptr;
    m_listColumn = nullptr;
    m_pages = nullptr;
    m_shipments = nullptr;
    shipmentsOrder.reset();
}

void CustomerOrdersListTabWidget::fillBody(State state, QVBoxLayout *column, QWidget *body)
{
    // Only the loading state is filled here; the list state gets its content from showList.
    if (state != State::loading)
        return;
    // Tile-shaped placeholders on a page of their own, as tall as they need.
    const auto tile = [](QWidget *parent) -> QWidget * { return new CustomerOrderTileLoaderWidget(parent); };
    column->addWidget(CustomerPanelListParts::loaderPage(body, kOrdersListLoaderTiles, tile));
}

void CustomerOrdersListTabWidget::showList()
{
    showState(State::list);
    // Two pages, switched by the actions alone: the list, and the shipments of one order.
    auto *pages = new QStackedWidget(body());
    body()->layout()->addWidget(pages);
    m_pages = pages;
    QScrollArea *scroll = BareScrollArea::make(pages, BareScrollArea::Trait::noSideways);
    scroll->setObjectName(QStringLiteral("customerOrdersList"));
    pages->addWidget(scroll);
    pages->show();
    m_scroll = scroll;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [](int value) { ordersListScrollOffset = value; });
    // The list's remembered choice, else the host page's.
    const std::optional<QJsonObject> selected = CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder
                                                    ? CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder
                                                    : OrdersAnalysisController::instance().selectedOrder();
    buildTiles(selected);
}

void CustomerOrdersListTabWidget::onSelectedOrder(const std::optional<QJsonObject> &selected)
{
    // Clearing the choice (after the flash) leaves the list as it is.
    if (state() == State::list && m_scroll && selected)
        buildTiles(selected);
}

// Rereads the order from the stored analysis, copies its three statuses into the shared headers,
// then updates the tiles. An analysis that is absent or not ready, or an unknown id, changes
// nothing.
void CustomerOrdersListTabWidget::onOrderAmended(const QString &orderId)
{
    const std::optional<OrdersAnalysisController::CustomerAnalysis> stored =
        OrdersAnalysisController::instance().customerOrdersAnalysis();
    const std::optional<CustomerOrdersDetailAnalysisModel> analysis = stored ? stored->valueIfReady() : std::nullopt;
    if (!analysis)
        return;
    std::optional<OrderMatrixOrderDetailsRemoteModel> amended;
    for (const QJsonObject &object : analysis->orders) {
        const QJsonObject detail = object.value(QLatin1String("order_detail")).toObject();
        if (detail.value(QLatin1String("order_id")) != QJsonValue(orderId))
            continue;
        try {
            amended = OrderMatrixOrderDetailsRemoteModel::fromMap(detail);
        } catch (...) {
            return; // the list read it once; nothing to follow
        }
    }
    if (!amended)
        return;
    bool statusChanged = false;
    for (const OrderMatrixOrderRemoteModel &order : std::as_const(m_orders)) {
        // The list is const but the header behind orderDetail is not: writing here also changes
        // what the order's tile sees.
        OrderMatrixOrderDetailsRemoteModel &header = *order.orderDetail;
        if (header.orderId != orderId)
            continue;
        // Compared before the assignment below, after which both sides would be equal.
        statusChanged = statusChanged || header.orderStatus != amended->orderStatus;
        header.paymentStatus = amended->paymentStatus;
        header.status = amended->status;
        header.orderStatus = amended->orderStatus;
    }
    for (CustomerOrderTileWidget *tile : tiles()) {
        if (tile->orderId() != orderId)
            continue;
        if (!statusChanged) {
            tile->showStatus();
            continue;
        }
        auto *column = qobject_cast<QVBoxLayout *>(m_listColumn->layout());
        const int at = column ? column->indexOf(tile) : -1;
        if (at < 0)
            continue;
        // The new tile takes the old tile's order, whose header already holds the amended
        // statuses.
        auto *fresh = new CustomerOrderTileWidget(
            tile->order(), CustomerOrderActionsRowWidget::factoryFor(AuthController::instance().accessLevel()),
            m_listColumn);
        column->insertWidget(at, fresh);
        column->removeWidget(tile);
        // Unparenting takes the tile out of tiles() and off the screen at once. Deletion is
        // deferred because the amendment may have been started by this tile's own actions.
        tile->setParent(nullptr);
        tile->deleteLater();
    }
}

void CustomerOrdersListTabWidget::buildTiles(const std::optional<QJsonObject> &selected)
{
    QString selectedId;
    if (selected) {
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder = selected;
        selectedId = CustomerOrderFigures::selectedOrderId(*selected);
    }
    const QList<OrderMatrixOrderRemoteModel> shown = selectedFirst(m_orders, selectedId);
    // Every build of the list makes every tile afresh.
    const CustomerOrderTileWidget::ActionsFactory actions =
        CustomerOrderActionsRowWidget::factoryFor(AuthController::instance().accessLevel());
    // The lambda owns copies of the orders and the factory, so tiles made later still match their
    // index even if m_orders has been replaced.
    auto *column =
        new CustomerPanelTileColumn(m_scroll, int(shown.size()), [shown, actions](int index, QWidget *parent) {
            return new CustomerOrderTileWidget(shown.at(index), actions, parent);
        });
    m_listColumn = column;
    if (selected) {
        m_scroll->verticalScrollBar()->setValue(0);
        // Set by hand because a bar already at 0 emits no valueChanged, which would leave the old
        // offset in place.
        ordersListScrollOffset = 0;
        // Only the host page's current choice flashes, once.
        const std::optional<QJsonObject> current = OrdersAnalysisController::instance().selectedOrder();
        // The remembered choice outlives the controller's. Once the flash has cleared the latter,
        // a rebuild still puts the order first but does not flash it again.
        if (current && CustomerOrderFigures::selectedOrderId(*current) == selectedId)
            pulseSelected(selectedId);
    } else if (ordersListScrollOffset) {
        const int offset = *ordersListScrollOffset;
        QPointer<QScrollArea> scroll = m_scroll;
        QPointer<CustomerPanelTileColumn> made = column;
        QTimer::singleShot(0, this, [scroll, made, offset] {
            if (!scroll || !made)
                return;
            // Tiles have to be filled down to the offset first, since a scroll bar clamps to its
            // range: with a maximum of 400, an offset of 1200 would end at 400.
            made->fillTo(offset);
            scroll->verticalScrollBar()->setValue(offset);
        });
    }
}

void CustomerOrdersListTabWidget::pulseSelected(const QString &orderId)
{
    for (CustomerOrderTileWidget *tile : tiles()) {
        if (tile->orderId() != orderId)
            continue;
        // Clearing the selection comes back to onSelectedOrder as an empty value, which it
        // ignores, so no rebuild follows. The controller is looked up when the flash ends, as it
        // may no longer exist by then.
        tile->pulse([] {
            if (auto *orders = ControllerRegistry::find<OrdersAnalysisController>())
                orders->setSelectedOrder(std::nullopt);
        });
        return;
    }
}

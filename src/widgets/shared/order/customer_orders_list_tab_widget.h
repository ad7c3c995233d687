#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include "widgets/shared/order/customer_panel_list_tab.h"

#include <QJsonObject>
#include <QPointer>

#include <optional>

class CustomerOrderTileWidget;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The Orders tab of the customer orders panel: the customer's orders of the stored analysis as
// tiles, placeholders while it loads (and a moment longer once it has), "No Data Available"
// without orders, or the failed load with Retry. The order chosen on the host page comes first
// and flashes, after which the choice is cleared.
class CustomerOrdersListTabWidget final : public CustomerPanelListTab {
    Q_OBJECT
public:
    explicit CustomerOrdersListTabWidget(QWidget *parent = nullptr);
    ~CustomerOrdersListTabWidget() override;

    [[nodiscard]] QList<CustomerOrderTileWidget *> tiles() const;

    // The orders with the chosen one first (all unchanged when none of them has its id).
    [[nodiscard]] static QList<OrderMatrixOrderRemoteModel>
    selectedFirst(const QList<OrderMatrixOrderRemoteModel> &orders, const QString &selectedId);
    // The list's scroll offset, kept while the panels come and go; forgotten with a new list.
    static std::optional<int> ordersListScrollOffset;
    // The order whose shipments the second page lists, while it does.
    static std::optional<OrderMatrixOrderRemoteModel> shipmentsOrder;
    // After a shipment was saved or deleted: the next list shown on the Orders tab opens on the
    // shipments of that order (none: the page with "No Shipments Found" when the order is gone).
    static void returnToShipmentsOf(const QString &orderId);
    // Any other tab chosen meanwhile cancels that.
    static void forgetReturnToShipments();

    // The list (0) or the shipments of one order (1).
    [[nodiscard]] int page() const;
    [[nodiscard]] QWidget *shipmentsPage() const { return m_shipments; }
    void showShipments(const std::optional<OrderMatrixOrderRemoteModel> &order);
    void showOrderList();

protected:
    void clearRecords() override { m_orders.clear(); }
    qsizetype keepOrders(QList<OrderMatrixOrderRemoteModel> orders) override;
    QCoro::Task<void> present(quint64 generation) override;
    void fillBody(State state, QVBoxLayout *column, QWidget *body) override;
    void dropBody() override;
    [[nodiscard]] QString retryName() const override;

private:
    void showList();
    void onSelectedOrder(const std::optional<QJsonObject> &selected);
    // The stored analysis changed the order in place: its tile shows it where it stands; a tile
    // whose order status changed is made again at its place (its controls follow that status).
    void onOrderAmended(const QString &orderId);
    void buildTiles(const std::optional<QJsonObject> &selected);
    void pulseSelected(const QString &orderId);

    QList<OrderMatrixOrderRemoteModel> m_orders;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_listColumn;
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_shipments;
};

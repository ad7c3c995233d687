#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class CustomerOrderTileWidget;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The Orders tab of the customer orders panel: the customer's orders of the stored analysis as
// tiles, placeholders while it loads (and a moment longer once it has), "No Data Available"
// without orders, or the failed load with Retry. The order chosen on the host page comes first
// and flashes, after which the choice is cleared.
class CustomerOrdersListTabWidget final : public QWidget {
    Q_OBJECT
public:
    enum class State { none, loading, failed, empty, list };

    explicit CustomerOrdersListTabWidget(QWidget *parent = nullptr);
    ~CustomerOrdersListTabWidget() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString failureText() const { return m_failure; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    [[nodiscard]] QList<CustomerOrderTileWidget *> tiles() const;
    // Builds the tab again from the stored analysis, as on coming back from another tab.
    Q_INVOKABLE void restart();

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

private:
    QCoro::Task<void> load(quint64 generation);
    void showState(State state);
    void showList();
    void onSelectedOrder(const std::optional<QJsonObject> &selected);
    // The stored analysis changed the order in place: its tile shows it where it stands; a tile
    // whose order status changed is made again at its place (its controls follow that status).
    void onOrderAmended(const QString &orderId);
    void buildTiles(const std::optional<QJsonObject> &selected);
    void pulseSelected(const QString &orderId);

    State m_state = State::none;
    quint64 m_generation = 0;
    QString m_failure;
    QList<OrderMatrixOrderRemoteModel> m_orders;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_retry;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_listColumn;
    QPointer<QStackedWidget> m_pages;
    QPointer<QWidget> m_shipments;
};

#pragma once

#include "core/bindable_field.h"
#include "controllers/list_page/list_page_source.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/entities/filters/my_order_matrix_filters_params_entity.h"
#include "data/repositories/remote/my_order_matrix/my_order_matrix_remote_repository.h"

#include <QBindable>
#include <QCoroTask>
#include <QDateTime>
#include <QProperty>

#include <chrono>
#include <functional>
#include <optional>

// The partner's read-only order list for the whole process: the cached list of all its orders
// (newest created first), the status tab, the time view and the cached grouping of the list by
// both. The page and the app-wide search share the cached list; a result of none is not loaded
// and the next view that needs it starts the load. Sorting and grouping run in workers on copies.
//
// getAllOrders and getFilteredOrders pass an AppException on unchanged and hand any other failure
// to the global error handler first; getOrderDetails hands every failure to it.
class MyOrderMatrixController final : public Controller, public ListPageSource<MyOrderMatrixOrderDetailsRef> {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(MyOrderMatrixController)
public:
    using Order = MyOrderMatrixOrderDetailsRemoteModel;
    using OrderRef = MyOrderMatrixOrderDetailsRef;
    using OrderList = QList<OrderRef>;
    using OrdersResult = SharedResult<OrderList>;
    using Grouped = DateGrouped<OrderRef>;
    using GroupedResult = SharedResult<Grouped>;

    // "all", "open", "partial", "completed", "cancelled".
    [[nodiscard]] static const QStringList &statusTabs();
    // Whether an order belongs under a status tab; an unknown tab takes none.
    [[nodiscard]] static bool orderPassesTab(const Order &order, const QString &tab);
    // The calendar moment the grouping reads of an order: a timestamp read with a zone counts
    // by its UTC day, one without by its local day.
    [[nodiscard]] static QDateTime groupingDate(const Order &order);
    // The grouping of `orders` (in their order) by view and tab at `now`, empty groups dropped,
    // groups newest first. Runs in a worker.
    [[nodiscard]] static QCoro::Task<Grouped> group(OrderList orders, MyOrderMatrixOrderTimeViewEnum view, QString tab,
                                                    QDateTime now);

    // The partner's orders, newest created first (sorted in a worker).
    QCoro::Task<OrderList> getAllOrders(QString partnerId);
    // The cached list (an empty one when none) grouped by the filter's view and the tab; the
    // cached list is replaced by the worker's copy.
    QCoro::Task<Grouped> getFilteredOrders(MyOrderMatrixFiltersParamsEntity filters, QString statusTab);
    QCoro::Task<MyOrderMatrixOrderRemoteModel> getOrderDetails(QString orderId);
    // ordersFuture, started for the signed-in partner when none (an empty list without a profile).
    OrdersResult ensureOrders();

    // Its value means nothing: inverting it makes the orders page rebuild.
    VTX_BINDABLE_FIELD(bool, refresh, Refresh)
    void invertRefresh() { m_refresh = !m_refresh.value(); }

    VTX_BINDABLE_READ(QString, statusTab, StatusTab)
    // A new tab drops the cached grouping.
    void setStatusTab(const QString &tab);

    [[nodiscard]] MyOrderMatrixFiltersParamsEntity filters() const { return m_filters; }
    // A changed filter drops the cached grouping and inverts refresh.
    void setFilters(MyOrderMatrixFiltersParamsEntity filters);

    [[nodiscard]] const std::optional<OrdersResult> &ordersFuture() const { return m_ordersFuture; }
    // A replaced or dropped result is let go as SharedResult::replace lets it go.
    void setOrdersFuture(std::optional<OrdersResult> result);
    [[nodiscard]] const std::optional<GroupedResult> &groupedOrdersFuture() const { return m_groupedOrdersFuture; }
    void setGroupedOrdersFuture(std::optional<GroupedResult> result);

    // The list page's source: the orders of the tab grouped by the view (one group is handed as a
    // plain list, without a head); rebuilt on refresh, the tab and the signed-in user; Retry drops
    // both results; searched by the section's search text.
    [[nodiscard]] QCoro::Task<ListPageLoad<OrderRef>> load(ListPageRequest request) override;
    void watchRebuild(CoalescedChangeWatch &watch) override;
    void rebuild() override;
    [[nodiscard]] QBindable<std::optional<QString>> bindableSearchText() override;
    [[nodiscard]] std::function<bool(const OrderRef &)> searchTest(const QString &query) const override;

    // refresh false, the default view, no results, the tab "all".
    void logout() override;

    // The clock of the grouping (the key of the default view's one group).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // The pauses after sorting and around handing a grouping back.
    std::chrono::milliseconds sortGap{200};
    std::chrono::milliseconds groupGap{100};

private:
    MyOrderMatrixRemoteRepository m_repository;
    QProperty<bool> m_refresh{false};
    QProperty<QString> m_statusTab{QStringLiteral("all")};
    MyOrderMatrixFiltersParamsEntity m_filters;
    std::optional<OrdersResult> m_ordersFuture;
    std::optional<GroupedResult> m_groupedOrdersFuture;
};

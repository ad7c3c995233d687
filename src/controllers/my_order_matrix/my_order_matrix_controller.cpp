/*
 * Serves the partner's order list to list pages in two cached stages: the orders read and sorted
 * newest first, and their grouping by time view for the chosen status tab. load() makes sure of
 * the first, then starts or joins the second. Changing the tab or the filters drops only the
 * grouping, while rebuild() and logout() drop both. Much of the work is done in coroutines that
 * can outlive the controller, so they hold a QPointer to it and test that after a wait before
 * touching members.
 */
#include "my_order_matrix_controller.h"

#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_order_matrix_loads.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/app_workers.h"
#include "core/coalesced_change_watch.h"
#include "core/failure_report.h"
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "core/reported_task.h"
#include "core/worker_result.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QPointer>

namespace {

const QString kMyOrderMatrixLibrary = QStringLiteral("MyOrderMatrixController");

// The body is taken by reference, so the caller must keep it alive until the task is done; the
// callers here hold it as a local of their own coroutine and await the task at once.
template<class T, class Body>
QCoro::Task<T> myOrderMatrixReportingLoad(Body &body, QString context)
{
    return QuoteOrderMatrixLoads::reporting<T>(body, kMyOrderMatrixLibrary, std::move(context));
}

QuoteOrderViewPickerEnum myOrderMatrixBucketView(MyOrderMatrixOrderTimeViewEnum view)
{
    switch (view) {
    case MyOrderMatrixOrderTimeViewEnum::default_: break;
    case MyOrderMatrixOrderTimeViewEnum::dates: return QuoteOrderViewPickerEnum::dates;
    case MyOrderMatrixOrderTimeViewEnum::weeks: return QuoteOrderViewPickerEnum::weeks;
    case MyOrderMatrixOrderTimeViewEnum::months: return QuoteOrderViewPickerEnum::months;
    }
    return QuoteOrderViewPickerEnum::default_;
}

} // namespace

const QStringList &MyOrderMatrixController::statusTabs()
{
    static const QStringList tabs{QStringLiteral("all"), QStringLiteral("open"), QStringLiteral("partial"),
                                  QStringLiteral("completed"), QStringLiteral("cancelled")};
    return tabs;
}

bool MyOrderMatrixController::orderPassesTab(const Order &order, const QString &tab)
{
    if (tab == QLatin1String("all"))
        return true;
    // Apart from "all", an order passes just the tab of its own status: an open one passes "open"
    // and not "partial". A tab name outside statusTabs() lets no order through.
    switch (order.orderStatus) {
    case OrderStatus::open: return tab == QLatin1String("open");
    case OrderStatus::partial: return tab == QLatin1String("partial");
    case OrderStatus::completed: return tab == QLatin1String("completed");
    case OrderStatus::cancelled: return tab == QLatin1String("cancelled");
    }
    return false;
}

QDateTime MyOrderMatrixController::groupingDate(const Order &order)
{
    const QDateTime &at = order.createdAt;
    // A local time is kept as it is, and any other is turned into UTC, which can change its day:
    // 02:00 on the 10th at offset +05:30 becomes 20:30 on the 9th.
    return at.timeSpec() == Qt::LocalTime ? at : at.toUTC();
}

QCoro::Task<MyOrderMatrixController::Grouped>
MyOrderMatrixController::group(OrderList orders, MyOrderMatrixOrderTimeViewEnum view, QString tab, QDateTime now)
{
    DateBucketEngine::RecordAccess<OrderRef> access;
    // The pointers are dereferenced without a test, so the list must hold no null entry;
    // getAllOrders wraps each order with make_shared.
    access.date = [](const OrderRef &order) { return std::optional<QDateTime>(groupingDate(*order)); };
    // These orders give the engine no account manager to go by.
    access.accountManager = [](const OrderRef &) { return std::optional<QString>(); };
    access.statusPasses = [tab](const OrderRef &order) { return orderPassesTab(*order, tab); };
    DateBucketEngine::Options options;
    options.view = myOrderMatrixBucketView(view);
    options.now = now;
    Grouped grouped =
        co_await DateBucketEngine::groupRecords<OrderRef>(std::move(orders), std::move(access), std::move(options));
    co_return grouped;
}

QCoro::Task<MyOrderMatrixController::OrderList> MyOrderMatrixController::getAllOrders(QString partnerId)
{
    // This lambda is a coroutine that reads its captures after it has been suspended. It is
    // therefore a named local awaited below; a temporary would be gone, captures included, while
    // the coroutine still ran.
    auto body = [&]() -> QCoro::Task<OrderList> {
        QPointer<MyOrderMatrixController> self(this);
        const MyOrderMatrixOrderListParamsModel params{partnerId};
        QList<Order> read = co_await m_repository.getOrders(params);
        // Each order is wrapped on a worker, and the list read is let go there: tens of
        // thousands of orders would hold the window for as long.
        const auto wrap = [](QList<Order> records) {
            OrderList wrapped;
            wrapped.reserve(records.size());
            for (Order &order : records)
                wrapped.append(std::make_shared<const Order>(std::move(order)));
            return wrapped;
        };
        OrderList orders = co_await WorkerResult::taken(AppWorkers::run(wrap, std::move(read)));
        const std::function<qint64(const OrderRef &)> key = [](const OrderRef &o) {
            return o->createdAt.toMSecsSinceEpoch();
        };
        OrderList sorted = co_await QuoteOrderMatrixLoads::sortedNewestFirst(std::move(orders), key);
        // Without the controller the pause is skipped, as its length is a member, but the sorted
        // list is still returned.
        if (self)
            co_await QCoro::sleepFor(self->sortGap);
        co_return sorted;
    };
    auto result = co_await myOrderMatrixReportingLoad<OrderList>(body, QStringLiteral("getAllOrders"));
    co_return result;
}

QCoro::Task<MyOrderMatrixController::Grouped>
MyOrderMatrixController::getFilteredOrders(MyOrderMatrixFiltersParamsEntity filters, QString tab)
{
    auto body = [&]() -> QCoro::Task<Grouped> {
        QPointer<MyOrderMatrixController> self(this);
        OrderList orders;
        // The wait is on a local copy, because the member can be replaced or dropped in the
        // meantime. With nothing cached, an empty list is grouped.
        if (const std::optional<OrdersResult> cached = m_ordersFuture)
            orders = co_await cached->wait();
        if (!self)
            co_return Grouped{};
        const QDateTime now = clock();
        // The orders are passed as a copy, not moved, because they are needed again below; the
        // copied list shares its buffer.
        Grouped grouped = co_await group(orders, filters.timeView, tab, now);
        if (!self)
            co_return grouped;
        // Read into a local so that the pauses themselves do not depend on the controller being
        // alive.
        const std::chrono::milliseconds gap = groupGap;
        co_await QCoro::sleepFor(gap);
        if (!self)
            co_return grouped;
        // Puts the orders just grouped back as a finished result, so the next ensureOrders() finds
        // them without a request.
        OrdersResult::replace(m_ordersFuture, OrdersResult::ready(orders));
        co_await QCoro::sleepFor(gap);
        co_return grouped;
    };
    auto result = co_await myOrderMatrixReportingLoad<Grouped>(body, QStringLiteral("getFilteredOrders"));
    co_return result;
}

QCoro::Task<MyOrderMatrixOrderRemoteModel> MyOrderMatrixController::getOrderDetails(QString orderId)
{
    QCoro::Task<MyOrderMatrixOrderRemoteModel> load = m_repository.getOrderDetails(orderId);
    co_return co_await reportedUnlessShown(std::move(load), kMyOrderMatrixLibrary, QStringLiteral("getOrderDetails"));
}

MyOrderMatrixController::OrdersResult MyOrderMatrixController::ensureOrders()
{
    // A pending result counts as well as a finished one, so loads that overlap share one request.
    if (m_ordersFuture)
        return *m_ordersFuture;
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const std::optional<LoginProfileGeneralLocalModel> general =
        record && record->profile ? record->profile->general : std::nullopt;
    // Without a general profile there is no partner to ask for, so an empty finished list is
    // cached and no request is made. A profile that merely lacks the partner id does make the
    // request, with an empty id.
    if (!general) {
        OrdersResult::replace(m_ordersFuture, OrdersResult::ready({}));
    } else {
        const QString partnerId = general->partnerId.value_or(QString());
        QPointer<MyOrderMatrixController> self(this);
        OrdersResult::replace(m_ordersFuture, OrdersResult::start([self, partnerId]() -> QCoro::Task<OrderList> {
                                  if (!self)
                                      co_return OrderList{};
                                  OrderList orders = co_await self->getAllOrders(partnerId);
                                  co_return orders;
                              }));
    }
    return *m_ordersFuture;
}

void MyOrderMatrixController::setOrdersFuture(std::optional<OrdersResult> result)
{
    OrdersResult::replace(m_ordersFuture, std::move(result));
}

void MyOrderMatrixController::setGroupedOrdersFuture(std::optional<GroupedResult> result)
{
    GroupedResult::replace(m_groupedOrdersFuture, std::move(result));
}

void MyOrderMatrixController::setStatusTab(const QString &tab)
{
    if (tab == m_statusTab.value())
        return;
    // The grouping goes before the tab changes: pages watch the tab, and load() would hand them a
    // grouping of the old tab if one were still kept. The orders stay, since the tab only selects
    // among them.
    GroupedResult::replace(m_groupedOrdersFuture);
    m_statusTab = tab;
}

void MyOrderMatrixController::setFilters(MyOrderMatrixFiltersParamsEntity filters)
{
    if (filters == m_filters)
        return;
    // The filters are not among the watched properties, so invertRefresh() is what makes the pages
    // load again. It comes last, when the new filters are in place and the old grouping is gone.
    m_filters = filters;
    GroupedResult::replace(m_groupedOrdersFuture);
    invertRefresh();
}

// The request is ignored: the whole list comes in one load, so `more` stays false, and the order
// is the source's own.
QCoro::Task<ListPageLoad<MyOrderMatrixController::OrderRef>> MyOrderMatrixController::load(ListPageRequest)
{
    QPointer<MyOrderMatrixController> self(this);
    const OrdersResult orders = ensureOrders();
    co_await orders.wait();
    if (!self)
        co_return ListPageLoad<OrderRef>{};
    // Tested after the wait, since another load may have begun the grouping by then; this one then
    // joins it. Filters and tab are copied for a new grouping, so it works on one consistent pair
    // even if they change while it runs.
    if (!m_groupedOrdersFuture) {
        const MyOrderMatrixFiltersParamsEntity filters = m_filters;
        const QString tab = m_statusTab.value();
        GroupedResult::replace(m_groupedOrdersFuture,
                               GroupedResult::start([self, filters, tab]() -> QCoro::Task<Grouped> {
                                   if (!self)
                                       co_return Grouped{};
                                   Grouped grouped = co_await self->getFilteredOrders(filters, tab);
                                   co_return grouped;
                               }));
    }
    // A copy is awaited because a change of tab or filters can drop the member while this load is
    // waiting.
    const GroupedResult running = *m_groupedOrdersFuture;
    Grouped grouped = co_await running.wait();
    ListPageLoad<OrderRef> out;
    // A single bucket is handed over as a flat list, so it gets no group head. No buckets at all,
    // or two and more, go out grouped.
    if (grouped.size() == 1)
        out.rows = grouped.first().records;
    else
        out.rows = std::move(grouped);
    co_return out;
}

void MyOrderMatrixController::watchRebuild(CoalescedChangeWatch &watch)
{
    watch.watch(bindableRefresh()).watch(bindableStatusTab()).watch(AuthController::instance().bindableLoginModel());
}

void MyOrderMatrixController::rebuild()
{
    // Both stages are dropped before the refresh is signalled; a load that still found either
    // would show the old orders again.
    OrdersResult::replace(m_ordersFuture);
    GroupedResult::replace(m_groupedOrdersFuture);
    invertRefresh();
}

QBindable<std::optional<QString>> MyOrderMatrixController::bindableSearchText()
{
    return QBindable<std::optional<QString>>(
        FiltersController::instance(SideBarSections::name(SideBarEnum::myOrderMatrix)).bindableSearchText());
}

std::function<bool(const MyOrderMatrixController::OrderRef &)>
MyOrderMatrixController::searchTest(const QString &query) const
{
    // The managers are read once for each query and captured by value, so testing a record does
    // not go back to the settings.
    const QList<QPair<QString, QString>> managers = SettingsController::instance().vtxAndChangeAms();
    return [query, managers](const OrderRef &o) { return MyOrderMatrixOrderSearch::matches(*o, query, managers); };
}

void MyOrderMatrixController::logout()
{
    m_refresh = false;
    m_filters = {};
    OrdersResult::replace(m_ordersFuture);
    GroupedResult::replace(m_groupedOrdersFuture);
    // Set directly rather than through setStatusTab(), as the grouping has been dropped already.
    m_statusTab = QStringLiteral("all");
}

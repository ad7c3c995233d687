/*
 * Loads the orders of the order matrix, groups them by date, runs the order and shipment actions
 * and builds the tests behind the search text. The loads run inside a reporting wrapper and return
 * their result without storing it; listCaches gives these loaders, with the getters and setters of
 * the held lists, to the generic list source. An order reply may also carry a user list, which is
 * merged into the account managers on the way. Search uses a snapshot of the managers' names,
 * which foldedSearchTest remembers for searchNarrows.
 */
#include "order_matrix_controller.h"

#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/root_controller.h"
#include "controllers/quote_order_matrix/quote_order_matrix_list_source_impl.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "functions/folded_search_query.h"
#include "functions/quote_matrix/order_matrix_order_search.h"
#include "l10n/text_accessors.h"
#include "core/reported_task.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QPointer>

namespace {

const QString kOrderMatrixLibrary = QStringLiteral("OrderMatrixController");

// Takes the body by reference and is not a coroutine itself, so the body must outlive the returned
// task. That is why the loads below keep their lambda in a named local and await the result before
// they return.
template<class T, class Body>
QCoro::Task<T> orderMatrixReportingLoad(Body &body, QString context)
{
    return QuoteOrderMatrixLoads::reporting<T>(body, kOrderMatrixLibrary, std::move(context));
}

// An action wrapper: the repository's call under the controller's failure reporting.
template<class T, class Call>
QCoro::Task<T> orderMatrixAction(Call call, QString context)
{
    // The call object lives in this coroutine's frame until the wait ends, which keeps the
    // repository and params captured in it valid while the task runs.
    QCoro::Task<T> task = call();
    co_return co_await reportedUnlessShown<T>(std::move(task), kOrderMatrixLibrary, std::move(context));
}

QString orderStatusName(OrderStatus status)
{
    // The open case only leaves the switch, so open and a value outside the enumeration share the
    // final return. The names are in lower case because orderPassesStatus compares them with a
    // lowered chip value.
    switch (status) {
    case OrderStatus::open: break;
    case OrderStatus::partial: return QStringLiteral("partial");
    case OrderStatus::completed: return QStringLiteral("completed");
    case OrderStatus::cancelled: return QStringLiteral("cancelled");
    }
    return QStringLiteral("open");
}

DateBucketEngine::RecordAccess<OrderMatrixOrderDetailsRef> orderMatrixAccess(const std::optional<QString> &value)
{
    // Without a value statusPasses stays unset, so no status test is supplied. With one, the value
    // is lowered once here and copied into the test, since orderPassesStatus lowers only the
    // order's side.
    DateBucketEngine::RecordAccess<OrderMatrixOrderDetailsRef> access;
    access.date = [](const OrderMatrixOrderDetailsRef &o) { return std::optional<QDateTime>(o->recordDate()); };
    access.accountManager = [](const OrderMatrixOrderDetailsRef &o) { return std::optional<QString>(o->orderBy); };
    if (value) {
        const QString lowered = value->toLower();
        access.statusPasses = [lowered](const OrderMatrixOrderDetailsRef &o) {
            return OrderMatrixController::orderPassesStatus(*o, lowered);
        };
    }
    return access;
}

} // namespace

OrderMatrixController::OrderMatrixController()
    : QuoteOrderMatrixAggregateTabs(kOrderMatrixLibrary, {"continent", "country", "company", "product", "am"})
{
}

const QStringList &OrderMatrixController::tabValues()
{
    return OrderMatrixTabEnum::values();
}

void OrderMatrixController::fillAccountManagers(const QJsonArray &userList)
{
    IdNameList managers;
    for (const QJsonValue &entry : userList) {
        const QJsonObject user = entry.toObject();
        const QJsonValue id = user.value(QStringLiteral("id"));
        const QJsonValue name = user.value(QStringLiteral("name"));
        // Only a text name with a text or numeric id is taken. The id is kept as text, so 42 and
        // "42" give the same manager id.
        if (!name.isString() || !(id.isString() || id.isDouble()))
            continue;
        managers.append({id.isString() ? id.toString() : QString::number(id.toInteger()), name.toString()});
    }
    mergeAccountManagers(managers);
}

QList<OrderMatrixSubTabEntity> OrderMatrixController::getSubTabList()
{
    // The first chip has no value and so asks for no status test. The next four carry the names
    // orderStatusName gives; the general statuses after them are matched through the order's own
    // status text.
    QList<OrderMatrixSubTabEntity> chips{
        {Tr::buttonAll(), std::nullopt},
        {Tr::constantOpen(), QStringLiteral("open")},
        {Tr::constantPartial(), QStringLiteral("partial")},
        {Tr::constantCompleted(), QStringLiteral("completed")},
        {Tr::constantCancelled(), QStringLiteral("cancelled")},
    };
    for (const QString &general : OrderMatrixStatusWire::generalStatuses())
        chips.append({OrderMatrixStatusWire::generalStatusTitle(general), general});
    return chips;
}

// Expects `value` in lower case. An order with orderStatus completed and status "Packed" passes
// for "completed" and for "packed"; once cancelled it passes only for "cancelled", because the
// status text is then ignored.
bool OrderMatrixController::orderPassesStatus(const OrderMatrixOrderDetailsRemoteModel &order, const QString &value)
{
    if (orderStatusName(order.orderStatus) == value)
        return true;
    return order.orderStatus != OrderStatus::cancelled && order.status && order.status->toLower() == value;
}

QList<QPair<OrderMatrixPOCurrencyEnum, QString>> OrderMatrixController::currencies()
{
    QList<QPair<OrderMatrixPOCurrencyEnum, QString>> out;
    for (auto currency : {OrderMatrixPOCurrencyEnum::usd, OrderMatrixPOCurrencyEnum::aed,
                          OrderMatrixPOCurrencyEnum::rmb, OrderMatrixPOCurrencyEnum::inr})
        out.append({currency, OrderMatrixRequestWire::currencyLabel(currency)});
    return out;
}

QCoro::Task<OrderMatrixOrderList> OrderMatrixController::getAllOrdersData(LoginProfileLocalModel profile)
{
    auto body = [&]() -> QCoro::Task<OrderMatrixOrderList> {
        QPointer<OrderMatrixController> self(this);
        // No day limits: the whole list is asked for, so a change of the chosen dates does not
        // affect it.
        const OrderMatrixOrderListParamsModel params{profile, std::nullopt, std::nullopt};
        OrderMatrixOrderListReply reply = co_await m_repository.getOrders(params);
        if (self && reply.userList)
            fillAccountManagers(*reply.userList);
        const std::function<qint64(const OrderMatrixOrderDetailsRef &)> key = [](const OrderMatrixOrderDetailsRef &o) {
            return o->createdAt.toMSecsSinceEpoch();
        };
        OrderMatrixOrderList sorted = co_await QuoteOrderMatrixLoads::sortedNewestFirst(std::move(reply.orders), key);
        // The pause is skipped when the controller is gone, since its length is read from there.
        if (self)
            co_await QCoro::sleepFor(self->resultGap * 2);
        co_return sorted;
    };
    auto result = co_await orderMatrixReportingLoad<OrderMatrixOrderList>(body, QStringLiteral("getAllOrdersData"));
    co_return result;
}

QCoro::Task<DateGrouped<OrderMatrixOrderDetailsRef>>
OrderMatrixController::getInternallyFilteredOrders(QuoteOrderMatrixFiltersParamsEntity filters,
                                                   std::optional<OrderMatrixSubTabEntity> chip)
{
    using Grouped = DateGrouped<OrderMatrixOrderDetailsRef>;
    auto body = [&]() -> QCoro::Task<Grouped> {
        // A missing chip and the chip without a value both end as none, so neither filters by
        // status.
        const std::optional<QString> value = chip ? chip->value : std::nullopt;
        return QuoteOrderMatrixLoads::groupedAfterGaps<OrderMatrixOrderDetailsRef>(
            this, filters, m_filteredOrdersData, m_allOrdersData, orderMatrixAccess(value));
    };
    auto result = co_await orderMatrixReportingLoad<Grouped>(body, QStringLiteral("getInternallyFilteredOrders"));
    co_return result;
}

QCoro::Task<DateGrouped<OrderMatrixOrderDetailsRef>>
OrderMatrixController::getFilteredOrdersData(QuoteOrderMatrixFiltersParamsEntity filters,
                                             LoginProfileLocalModel profile)
{
    using Grouped = DateGrouped<OrderMatrixOrderDetailsRef>;
    auto body = [&]() -> QCoro::Task<Grouped> {
        const std::function<QCoro::Task<OrderMatrixOrderList>(DateBucketEngine::LoadPlan)> fetch =
            [this, profile](DateBucketEngine::LoadPlan plan) -> QCoro::Task<OrderMatrixOrderList> {
            QPointer<OrderMatrixController> self(this);
            // Turns the ends of a load plan into days: the time is dropped, so 14:30 on a day
            // becomes just that day, and a missing end stays none.
            const auto dayOf = [](const std::optional<QDateTime> &at) {
                return at ? std::optional<QDate>(at->date()) : std::nullopt;
            };
            const OrderMatrixOrderListParamsModel params{profile, dayOf(plan.from), dayOf(plan.to)};
            const OrderMatrixOrderListReply reply = co_await m_repository.getOrders(params);
            if (self && reply.userList)
                fillAccountManagers(*reply.userList);
            co_return reply.orders;
        };
        // orderMatrixAccess uses the same recordDate, so orders filtered from the held lists and
        // orders fetched for a plan are dated alike.
        const std::function<std::optional<QDateTime>(const OrderMatrixOrderDetailsRef &)> loadDate =
            [](const OrderMatrixOrderDetailsRef &o) { return std::optional<QDateTime>(o->recordDate()); };
        return QuoteOrderMatrixLoads::datedBuckets<OrderMatrixOrderDetailsRef>(filters, fetch, loadDate);
    };
    auto result = co_await orderMatrixReportingLoad<Grouped>(body, QStringLiteral("getFilteredOrdersData"));
    co_return result;
}

OrderMatrixController::SpanAsk OrderMatrixController::otherTabAsk(const QString &tab,
                                                                  const LoginProfileLocalModel &profile) const
{
    // Captures copies of the repository, tab and profile and not `this`, so the function does not
    // depend on the controller still being there when it is called.
    return [repository = m_repository, tab, profile](std::optional<QDateTime> from, std::optional<QDateTime> to) {
        const auto dayOf = [](const std::optional<QDateTime> &at) {
            return at ? std::optional<QDate>(at->date()) : std::nullopt;
        };
        return repository.getOtherTabData(OrderMatrixTabParamsModel{tab, profile, dayOf(from), dayOf(to)});
    };
}

QCoro::Task<OrderMatrixController::Companies> OrderMatrixController::loadCustomersAndPartners(QString search)
{
    auto body = [&]() -> QCoro::Task<Companies> {
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        using General = LoginProfileGeneralLocalModel;
        const OrderMatrixGetPartnersAndCustomersParamsModel params{
            LoginLocalModel::generalText(record, &General::partnerId),
            LoginLocalModel::generalText(record, &General::userId),
            LoginLocalModel::generalText(record, &General::role),
            LoginLocalModel::generalText(record, &General::accountType),
            LoginLocalModel::generalText(record, &General::group),
            search};
        Companies companies = co_await m_repository.getPartnersAndCustomers(params);
        co_return companies;
    };
    auto result = co_await orderMatrixReportingLoad<Companies>(body, QStringLiteral("loadCustomersAndPartners"));
    co_return result;
}

QCoro::Task<OrderMatrixOrderRemoteModel> OrderMatrixController::getOrderDetails(QString orderId)
{
    auto body = [&]() -> QCoro::Task<OrderMatrixOrderRemoteModel> {
        OrderMatrixOrderRemoteModel order = co_await m_repository.getOrderDetails(orderId);
        co_return order;
    };
    auto result =
        co_await orderMatrixReportingLoad<OrderMatrixOrderRemoteModel>(body, QStringLiteral("getOrderDetails"));
    co_return result;
}

// Defines one action method. The repository and params are copied into `run`, so the request does
// not depend on the controller once it has started, and #name puts the method's own name into the
// failure report. `call` is separate because the repository's name can differ:
// updateOrderPaymentStatus calls updatePaymentStatus.
#define VTX_ORDER_MATRIX_ACTION(Result, name, Params, call)                                                            \
    QCoro::Task<Result> OrderMatrixController::name(Params params)                                                     \
    {                                                                                                                  \
        const OrderMatrixRemoteRepository repository = m_repository;                                                   \
        const auto run = [repository, params]() { return repository.call(params); };                                   \
        co_return co_await orderMatrixAction<Result>(run, QStringLiteral(#name));                                      \
    }

// These actions leave the held lists as they are; a caller that wants fresh orders has to drop
// them, for instance with dropOrderLists.
VTX_ORDER_MATRIX_ACTION(void, saveOrder, OrderMatrixSaveOrderParamsModel, saveOrder)
VTX_ORDER_MATRIX_ACTION(bool, validateOrderOrShipmentNumber, OrderMatrixValidateOrderAndShipmentNumberParamsModel,
                        validateOrderOrShipmentNumber)
VTX_ORDER_MATRIX_ACTION(void, saveShipment, OrderMatrixSaveShipmentParamsModel, saveShipment)
VTX_ORDER_MATRIX_ACTION(void, deleteOrder, OrderMatrixDeleteOrderParamsModel, deleteOrder)
VTX_ORDER_MATRIX_ACTION(void, cancelOrder, OrderMatrixCancelOrderParamsModel, cancelOrder)
VTX_ORDER_MATRIX_ACTION(void, openOrder, OrderMatrixOpenOrderParamsModel, openOrder)
VTX_ORDER_MATRIX_ACTION(void, deleteShipment, OrderMatrixDeleteShipmentParamsModel, deleteShipment)
VTX_ORDER_MATRIX_ACTION(void, triggerEmail, OrderMatrixEmailTriggerParamsModel, triggerEmail)
VTX_ORDER_MATRIX_ACTION(void, updateOrderPaymentStatus, OrderMatrixTogglePaymentStatusParamsModel, updatePaymentStatus)
VTX_ORDER_MATRIX_ACTION(void, updateOrderGeneralStatus, OrderMatrixUpdateOrderGeneralStatusParamsModel,
                        updateOrderGeneralStatus)

#undef VTX_ORDER_MATRIX_ACTION

void OrderMatrixController::setAllOrdersData(std::optional<OrderListResult> result)
{
    OrderListResult::replace(m_allOrdersData, std::move(result));
}

void OrderMatrixController::setFilteredOrdersData(std::optional<OrderGroupedResult> result)
{
    OrderGroupedResult::replace(m_filteredOrdersData, std::move(result));
}

void OrderMatrixController::dropOrderLists()
{
    OrderListResult::replace(m_allOrdersData);
    OrderGroupedResult::replace(m_filteredOrdersData);
    // Comes last, so whoever reacts to the refresh finds both order lists already dropped.
    invertRefresh();
}

void OrderMatrixController::dropDateDependentLists()
{
    // The base class drops its own part first. m_allOrdersData stays, because getAllOrdersData
    // loads it without day limits and other dates do not make it stale.
    QuoteOrderMatrixFiltersHolder::dropDateDependentLists();
    OrderGroupedResult::replace(m_filteredOrdersData);
    dropDatedAggregates();
}

void OrderMatrixController::logout()
{
    OrderListResult::replace(m_allOrdersData);
    dropAllAggregates();
    // The companies were asked for with the signed-in user's ids, role and group, so they must not
    // outlive the session.
    CompaniesResult::replace(m_customersAndPartners);
    QuoteOrderMatrixFiltersHolder::logout();
}

QuoteOrderMatrixLoads::ListCaches<OrderMatrixOrderDetailsRef> OrderMatrixController::listCaches()
{
    // Passed by position: getter and setter of the full list, then of the filtered one, then the
    // three loaders. The last function gives the texts of a row for the search.
    return QuoteOrderMatrixLoads::cachesOf<OrderMatrixController, OrderMatrixOrderDetailsRef>(
        &OrderMatrixController::allOrdersData, &OrderMatrixController::setAllOrdersData,
        &OrderMatrixController::filteredOrdersData, &OrderMatrixController::setFilteredOrdersData,
        &OrderMatrixController::getAllOrdersData, &OrderMatrixController::getFilteredOrdersData,
        &OrderMatrixController::getInternallyFilteredOrders,
        [](const OrderMatrixOrderDetailsRef &row) { return OrderMatrixOrderSearch::searchTexts(*row); });
}

QBindable<std::optional<QString>> OrderMatrixController::bindableSearchText()
{
    return QBindable<std::optional<QString>>(
        FiltersController::instance(SideBarSections::name(SideBarEnum::orderMatrix)).bindableSearchText());
}

std::function<bool(const OrderMatrixOrderDetailsRef &)> OrderMatrixController::searchTest(const QString &query) const
{
    // The names are fixed when the test is made; managers that arrive later are seen only by a new
    // test.
    const QList<QPair<QString, QString>> managers = SettingsController::instance().vtxAndChangeAms();
    return [query, managers](const OrderMatrixOrderDetailsRef &o) {
        return OrderMatrixOrderSearch::matches(*o, query, managers);
    };
}

OrderMatrixController::FoldedTest OrderMatrixController::foldedSearchTest(const QString &query) const
{
    const QList<QPair<QString, QString>> managers = SettingsController::instance().vtxAndChangeAms();
    // Remembered for searchNarrows, which compares it with the current names. A further call
    // overwrites it, so it describes the latest test only.
    m_searchedManagers = managers;
    // The query is folded together with its amount form once, not per order. If the folded query
    // cannot be used, the test falls back to matching the order itself and ignores the prepared
    // texts.
    const FoldedSearchQuery folded(query, OrderMatrixOrderSearch::amountSearchQuery(query));
    if (!folded.usable())
        return [query, managers](const OrderMatrixOrderDetailsRef &o, const FoldedSearchTexts &) {
            return OrderMatrixOrderSearch::matches(*o, query, managers);
        };
    // The account managers' names are matched once per query; an order then matches by its id
    // (the tag of its texts).
    const QList<QString> ids = OrderMatrixOrderSearch::matchingManagers(managers, query);
    if (ids.isEmpty())
        return [folded](const OrderMatrixOrderDetailsRef &, const FoldedSearchTexts &texts) {
            return folded.matches(texts);
        };
    // If matchingManagers gives "17", an order whose texts are tagged "17" passes even when the
    // folded query does not match them.
    return [folded, ids](const OrderMatrixOrderDetailsRef &, const FoldedSearchTexts &texts) {
        return folded.matches(texts) || ids.contains(texts.tag());
    };
}

// Tells whether the matches of `query` can be looked for among those of `earlier` alone. It relies
// on foldedSearchTest having run for `earlier`, since that call stored the names compared here.
bool OrderMatrixController::searchNarrows(const QString &earlier, const QString &query) const
{
    // Names that came in since the earlier query's test was made may match where it found nothing.
    if (SettingsController::instance().vtxAndChangeAms() != m_searchedManagers)
        return false;
    return FoldedSearchQuery(query, OrderMatrixOrderSearch::amountSearchQuery(query))
        .narrows(FoldedSearchQuery(earlier, OrderMatrixOrderSearch::amountSearchQuery(earlier)));
}

// Creates the list source's code for this controller and row type, using the definitions from the
// included impl header.
template class QuoteOrderMatrixListSource<OrderMatrixController, OrderMatrixOrderDetailsRef>;

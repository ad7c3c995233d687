/*
 * Turns changes of the customer, the aggregate entry and the filters into fetches held by two
 * slots. A setter ignores an equal value, stores a new one and calls its reaction, which passes
 * the subject and the current filters to the slot if reactionsMayFetch agrees. The history methods
 * move an index through a list of entries and reuse the entry setter, so stepping back or forward
 * fetches by the same path as opening an entry. Refresh and store calls go to the slots directly,
 * without a change of subject.
 */
#include "orders_analysis_controller.h"

#include "core/failure_report.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"
#include "core/report_unless_shown.h"
#include "core/reported_task.h"

const QString OrdersAnalysisController::tag = QStringLiteral("orders_analysis_controller_tag");

void OrdersAnalysisController::logout()
{
    stopAndForget();
    m_otherTabAnalysisParams = std::nullopt;
    m_selectedOrder = std::nullopt;
    // Assigned directly and not through setFilters, so no reaction runs during sign-out.
    m_filters = defaultFilters;
    m_customerFetch.clear();
    m_otherTabFetch.clear();
    m_history = QList<OrderOtherAnalysisTabParamsEntity>();
    m_historyIndex = 0;
}

void OrdersAnalysisController::setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value)
{
    if (m_customerAnalysisParams.value() == value)
        return;
    m_customerAnalysisParams = std::move(value);
    // The reaction reads the property and not the argument, which has been moved from by now.
    onCustomerAnalysisParamsChanged();
}

void OrdersAnalysisController::setOtherTabAnalysisParams(std::optional<OrderOtherAnalysisTabParamsEntity> value)
{
    if (m_otherTabAnalysisParams.value() == value)
        return;
    m_otherTabAnalysisParams = std::move(value);
    onOtherTabAnalysisParamsChanged();
}

void OrdersAnalysisController::setFilters(GraphAnalysisFiltersParamsEntity value)
{
    if (m_filters.value() == value)
        return;
    m_filters = std::move(value);
    onFiltersChanged();
}

void OrdersAnalysisController::clearCustomerOrdersAnalysis()
{
    m_customerFetch.clear();
}

void OrdersAnalysisController::clearOtherTabAnalysis()
{
    m_otherTabFetch.clear();
}

void OrdersAnalysisController::clearForReload()
{
    // The setters run first: a cleared subject makes the reaction skip its fetch, so nothing
    // refills the slots emptied afterwards. The filters and the drill-down history stay as they
    // are.
    setCustomerAnalysisParams(std::nullopt);
    setSelectedOrder(std::nullopt);
    clearCustomerOrdersAnalysis();
    setOtherTabAnalysisParams(std::nullopt);
    clearOtherTabAnalysis();
}

void OrdersAnalysisController::onCustomerAnalysisParamsChanged()
{
    // Reopening the customer last fetched shows the analysis already held.
    if (const auto subject = m_customerAnalysisParams.value(); subject && reactionsMayFetch())
        m_customerFetch.open(*subject, m_filters.value());
}

void OrdersAnalysisController::onOtherTabAnalysisParamsChanged()
{
    if (const auto subject = m_otherTabAnalysisParams.value(); subject && reactionsMayFetch())
        m_otherTabFetch.open(*subject, m_filters.value());
}

void OrdersAnalysisController::onFiltersChanged()
{
    if (!reactionsMayFetch())
        return;
    // One copy serves both slots, so the two analyses are brought to the same filters.
    const GraphAnalysisFiltersParamsEntity filters = m_filters.value();
    m_customerFetch.follow(m_customerAnalysisParams.value(), filters);
    m_otherTabFetch.follow(m_otherTabAnalysisParams.value(), filters);
}

void OrdersAnalysisController::refreshCustomerOrdersAnalysis()
{
    // Works for an unchanged customer too, where setCustomerAnalysisParams would return early.
    m_customerFetch.refresh(m_customerAnalysisParams.value(), m_filters.value());
}

void OrdersAnalysisController::refreshOtherTabAnalysis()
{
    m_otherTabFetch.refresh(m_otherTabAnalysisParams.value(), m_filters.value());
}

void OrdersAnalysisController::storeCustomerOrdersAnalysis(const CustomerAnalysisParamsEntity &customer)
{
    m_customerFetch.remember(customer, m_filters.value());
}

void OrdersAnalysisController::amendCustomerOrder(const OrderMatrixOrderDetailsRemoteModel &order)
{
    // The property itself is not assigned here, so its observers get no change notification from
    // this method; customerOrderAmended is what announces the amendment.
    const std::optional<CustomerAnalysis> stored = m_customerOrdersAnalysis.value();
    if (!stored)
        return;
    const QString detailKey = QStringLiteral("order_detail");
    bool held = false;
    stored->amend([&](CustomerOrdersDetailAnalysisModel &analysis) {
        for (QJsonObject &entry : analysis.orders) {
            // toObject gives a copy, so the changed detail has to be inserted into the entry again
            // below. An entry without a detail gives an empty object, whose missing id matches no
            // order.
            QJsonObject detail = entry.value(detailKey).toObject();
            if (detail.value(QLatin1String("order_id")) != QJsonValue(order.orderId))
                continue;
            detail.insert(QStringLiteral("payment_status"), OrderMatrixStatusWire::text(order.paymentStatus));
            // An order without a status writes a JSON null, so the old status does not linger.
            detail.insert(QStringLiteral("status"), order.status ? QJsonValue(*order.status) : QJsonValue());
            detail.insert(QStringLiteral("order_status"), OrderMatrixStatusWire::text(order.orderStatus));
            entry.insert(detailKey, detail);
            // The loop goes on after a match, so each entry with this id is amended, while the
            // signal is still sent once.
            held = true;
        }
    });
    if (held)
        Q_EMIT customerOrderAmended(order.orderId);
}

// Neither fetch touches the controller after it has started, so a controller dropped at
// sign-out leaves nothing dangling.
QCoro::Task<CustomerOrdersDetailAnalysisModel>
OrdersAnalysisController::getCustomerOrdersDetailAnalysis(CustomerAnalysisParamsModel params)
{
    co_return co_await reportedUnlessShown(repository().getCustomerOrdersAnalysis(std::move(params)),
                                           QStringLiteral("analysis"), QStringLiteral("the customer orders analysis"));
}

QCoro::Task<OrderOtherTabDetailAnalysisModel>
OrdersAnalysisController::getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params)
{
    co_return co_await reportedUnlessShown(repository().getOrderOtherTabDetailAnalysis(std::move(params)),
                                           QStringLiteral("analysis"), QStringLiteral("the aggregate entry analysis"));
}

void OrdersAnalysisController::updateHistory(const OrderOtherAnalysisTabParamsEntity &entry, bool truncate)
{
    QList<OrderOtherAnalysisTabParamsEntity> history = m_history.value();
    // The first entry leaves the index untouched: it is 0 after resetHistory or logout, which
    // already points at that entry.
    if (history.isEmpty()) {
        history.append(entry);
        m_history = history;
        return;
    }
    const int index = m_historyIndex.value();
    // With entries A, B, C, index 0 and truncate set, the list shrinks to A, then takes the new
    // entry D, and the index becomes 1, which is D.
    if (index != history.size() - 1 && truncate)
        history.resize(index + 1);
    history.append(entry);
    m_history = history;
    m_historyIndex = index + 1;
}

void OrdersAnalysisController::resetHistory()
{
    m_history = QList<OrderOtherAnalysisTabParamsEntity>();
    m_historyIndex = 0;
}

void OrdersAnalysisController::goToHistory(int index)
{
    const QList<OrderOtherAnalysisTabParamsEntity> history = m_history.value();
    // An index outside the list is ignored; with an empty list the upper bound is -1, so no index
    // passes.
    if (index < 0 || index > history.size() - 1)
        return;
    m_historyIndex = index;
    setOtherTabAnalysisParams(history.at(index));
}

void OrdersAnalysisController::goBackInOtherHistory()
{
    const int index = m_historyIndex.value();
    const QList<OrderOtherAnalysisTabParamsEntity> history = m_history.value();
    // An index equal to the size is still accepted, since only the entry before it is read: with
    // three entries, index 3 opens entry 2.
    if (index < 1 || index > history.size())
        return;
    setOtherTabAnalysisParams(history.at(index - 1));
    m_historyIndex = index - 1;
}

void OrdersAnalysisController::goForwardInOtherHistory()
{
    const int index = m_historyIndex.value();
    const QList<OrderOtherAnalysisTabParamsEntity> history = m_history.value();
    // An index of -1 is accepted and opens entry 0. With an empty list the first test is already
    // true for -1, so nothing is read.
    if (index >= history.size() - 1 || index < -1)
        return;
    setOtherTabAnalysisParams(history.at(index + 1));
    m_historyIndex = index + 1;
}

void OrdersAnalysisController::openOtherTabEntry(const OrderOtherAnalysisTabParamsEntity &entry)
{
    // Worked out before the list changes. At index 0 of three entries 0 < 2 holds and the later
    // entries go; at the last entry, or with an empty list, nothing is cut.
    const bool truncate = m_historyIndex.value() < m_history.value().size() - 1;
    updateHistory(entry, truncate);
    setOtherTabAnalysisParams(entry);
}

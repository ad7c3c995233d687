#include "orders_analysis_controller.h"

#include "controllers/analysis/analysis_request_rule.h"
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
    m_filters = defaultFilters;
    m_customerOrdersAnalysis = std::nullopt;
    m_otherTabAnalysis = std::nullopt;
    m_history = QList<OrderOtherAnalysisTabParamsEntity>();
    m_historyIndex = 0;
    m_lastCustomerParams.reset();
    m_lastOtherTabParams.reset();
    m_customerFetchFilters.reset();
    m_otherTabFetchFilters.reset();
}

void OrdersAnalysisController::setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value)
{
    if (m_customerAnalysisParams.value() == value)
        return;
    m_customerAnalysisParams = std::move(value);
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
    m_customerOrdersAnalysis = std::nullopt;
    m_lastCustomerParams.reset();
    m_customerFetchFilters.reset();
}

void OrdersAnalysisController::clearOtherTabAnalysis()
{
    m_otherTabAnalysis = std::nullopt;
    m_lastOtherTabParams.reset();
    m_otherTabFetchFilters.reset();
}

void OrdersAnalysisController::onCustomerAnalysisParamsChanged()
{
    const auto subject = m_customerAnalysisParams.value();
    if (!subject || !reactionsMayFetch())
        return;
    // Reopening the customer last fetched shows the analysis already held.
    if (m_customerOrdersAnalysis.value().has_value() && m_lastCustomerParams == subject)
        return;
    fetchCustomer(*subject);
    m_lastCustomerParams = subject;
}

void OrdersAnalysisController::onOtherTabAnalysisParamsChanged()
{
    const auto subject = m_otherTabAnalysisParams.value();
    if (!subject || !reactionsMayFetch())
        return;
    if (m_otherTabAnalysis.value().has_value() && m_lastOtherTabParams == subject)
        return;
    fetchOtherTab(*subject);
    m_lastOtherTabParams = subject;
}

void OrdersAnalysisController::onFiltersChanged()
{
    if (!reactionsMayFetch())
        return;
    const GraphAnalysisFiltersParamsEntity filters = m_filters.value();
    if (const auto customer = m_customerAnalysisParams.value())
        if (!m_customerOrdersAnalysis.value().has_value() || m_customerFetchFilters != filters)
            fetchCustomer(*customer);
    if (const auto entry = m_otherTabAnalysisParams.value())
        if (!m_otherTabAnalysis.value().has_value() || m_otherTabFetchFilters != filters)
            fetchOtherTab(*entry);
}

void OrdersAnalysisController::fetchCustomer(const CustomerAnalysisParamsEntity &subject)
{
    const GraphAnalysisFiltersParamsEntity filters = m_filters.value();
    const CustomerAnalysisParamsModel request = AnalysisRequestRule::customerRequest(subject, filters);
    CustomerAnalysis::Body body = [this, request]() { return getCustomerOrdersDetailAnalysis(request); };
    m_customerFetchFilters = filters;
    m_customerOrdersAnalysis = CustomerAnalysis::start(std::move(body));
}

void OrdersAnalysisController::fetchOtherTab(const OrderOtherAnalysisTabParamsEntity &subject)
{
    const GraphAnalysisFiltersParamsEntity filters = m_filters.value();
    const OrderOtherTabAnalysisParamsModel request = AnalysisRequestRule::otherTabRequest(subject, filters);
    OtherTabAnalysis::Body body = [this, request]() { return getOrderOtherTabDetailAnalysis(request); };
    m_otherTabFetchFilters = filters;
    m_otherTabAnalysis = OtherTabAnalysis::start(std::move(body));
}

void OrdersAnalysisController::refreshCustomerOrdersAnalysis()
{
    if (const auto subject = m_customerAnalysisParams.value())
        fetchCustomer(*subject);
}

void OrdersAnalysisController::storeCustomerOrdersAnalysis(const CustomerAnalysisParamsEntity &customer)
{
    fetchCustomer(customer);
    m_lastCustomerParams = customer;
}

void OrdersAnalysisController::amendCustomerOrder(const OrderMatrixOrderDetailsRemoteModel &order)
{
    const std::optional<CustomerAnalysis> stored = m_customerOrdersAnalysis.value();
    if (!stored)
        return;
    const QString detailKey = QStringLiteral("order_detail");
    bool held = false;
    stored->amend([&](CustomerOrdersDetailAnalysisModel &analysis) {
        for (QJsonObject &entry : analysis.orders) {
            QJsonObject detail = entry.value(detailKey).toObject();
            if (detail.value(QLatin1String("order_id")) != QJsonValue(order.orderId))
                continue;
            detail.insert(QStringLiteral("payment_status"), OrderMatrixStatusWire::text(order.paymentStatus));
            detail.insert(QStringLiteral("status"), order.status ? QJsonValue(*order.status) : QJsonValue());
            detail.insert(QStringLiteral("order_status"), OrderMatrixStatusWire::text(order.orderStatus));
            entry.insert(detailKey, detail);
            held = true;
        }
    });
    if (held)
        Q_EMIT customerOrderAmended(order.orderId);
}

void OrdersAnalysisController::refreshOtherTabAnalysis()
{
    if (const auto subject = m_otherTabAnalysisParams.value())
        fetchOtherTab(*subject);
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
    if (history.isEmpty()) {
        history.append(entry);
        m_history = history;
        return;
    }
    const int index = m_historyIndex.value();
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
    if (index < 0 || index > history.size() - 1)
        return;
    m_historyIndex = index;
    setOtherTabAnalysisParams(history.at(index));
}

void OrdersAnalysisController::goBackInOtherHistory()
{
    const int index = m_historyIndex.value();
    const QList<OrderOtherAnalysisTabParamsEntity> history = m_history.value();
    if (index < 1 || index > history.size())
        return;
    setOtherTabAnalysisParams(history.at(index - 1));
    m_historyIndex = index - 1;
}

void OrdersAnalysisController::goForwardInOtherHistory()
{
    const int index = m_historyIndex.value();
    const QList<OrderOtherAnalysisTabParamsEntity> history = m_history.value();
    if (index >= history.size() - 1 || index < -1)
        return;
    setOtherTabAnalysisParams(history.at(index + 1));
    m_historyIndex = index + 1;
}

void OrdersAnalysisController::openOtherTabEntry(const OrderOtherAnalysisTabParamsEntity &entry)
{
    const bool truncate = m_historyIndex.value() < m_history.value().size() - 1;
    updateHistory(entry, truncate);
    setOtherTabAnalysisParams(entry);
}

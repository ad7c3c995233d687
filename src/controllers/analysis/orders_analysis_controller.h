#pragma once

#include "core/bindable_field.h"
#include "controllers/analysis/analysis_fetch_slot.h"
#include "controllers/analysis/analysis_request_rule.h"
#include "controllers/analysis/customer_analysis_subject_controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/entities/analysis/order_other_analysis_tab_params_entity.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "data/models/remote/orders_analysis/customer_orders_detail_analysis_model.h"
#include "data/models/remote/orders_analysis/order_other_tab_detail_analysis_model.h"
#include "data/models/remote/params/analysis_params_models.h"

#include <QJsonObject>
#include <QList>
#include <QProperty>

#include <memory>
#include <optional>

// The orders analysis of one customer and of one aggregate entry of the order matrix, with the
// drill-down history of aggregate entries. Hosts set a subject; the controller's reactions fetch
// inside that write and store the running fetch at once, before it completes; the panels wait on
// the stored one, so a newer fetch leaves an older one unseen. Nothing is fetched while signed out.
class OrdersAnalysisController final : public CustomerAnalysisSubjectController {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(OrdersAnalysisController)
public:
    using CustomerAnalysis = SharedResult<CustomerOrdersDetailAnalysisModel>;
    using OtherTabAnalysis = SharedResult<OrderOtherTabDetailAnalysisModel>;

    // The tag of the customer panels' view state.
    static const QString tag;

    // Stops the reactions, then restores every per-user default.
    void logout() override;

    // --- Subjects and filters (assigning an equal value changes nothing) ----------------------
    void setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value);

    VTX_BINDABLE_READ(std::optional<OrderOtherAnalysisTabParamsEntity>, otherTabAnalysisParams, OtherTabAnalysisParams)
    void setOtherTabAnalysisParams(std::optional<OrderOtherAnalysisTabParamsEntity> value);

    void setFilters(GraphAnalysisFiltersParamsEntity value);

    // The order the customer panel brings into view (an order object of the reply), or none.
    VTX_BINDABLE_FIELD(std::optional<QJsonObject>, selectedOrder, SelectedOrder)

    // --- The stored analyses ------------------------------------------------------------------
    VTX_BINDABLE_READ(std::optional<CustomerAnalysis>, customerOrdersAnalysis, CustomerOrdersAnalysis)
    VTX_BINDABLE_READ(std::optional<OtherTabAnalysis>, otherTabAnalysis, OtherTabAnalysis)

    // Fetches the customer's (the entry's) analysis again by the request rule and stores it: the
    // panels' Retry, and the editors after a save. Nothing without a subject.
    void refreshCustomerOrdersAnalysis();
    void refreshOtherTabAnalysis();
    // Fetches the given customer's analysis by the request rule and stores it, whatever the
    // subject: the editors after a save, so that an open customer panel shows the change. The
    // stored analysis is then that customer's: reopening it shows it, another customer fetches.
    void storeCustomerOrdersAnalysis(const CustomerAnalysisParamsEntity &customer);
    // The stored customer analysis takes the payment, general and order status of `order` for
    // its entry of that order, in place: no new fetch, and a panel built from it later shows the
    // change. Tells customerOrderAmended when it held the order.
    void amendCustomerOrder(const OrderMatrixOrderDetailsRemoteModel &order);
    // Drops the stored analysis, so the next subject fetches again (a page's reload).
    void clearCustomerOrdersAnalysis();
    void clearOtherTabAnalysis();
    // A page's reload: both subjects and the chosen order cleared (open panels close through
    // their subjects) and both stored analyses dropped.
    void clearForReload();

    // One fetch; a failure goes to the global error handler once and is thrown on.
    QCoro::Task<CustomerOrdersDetailAnalysisModel> getCustomerOrdersDetailAnalysis(CustomerAnalysisParamsModel params);
    QCoro::Task<OrderOtherTabDetailAnalysisModel>
    getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params);

    // --- Drill-down history -------------------------------------------------------------------
    VTX_BINDABLE_READ(QList<OrderOtherAnalysisTabParamsEntity>, history, History)
    VTX_BINDABLE_READ(int, historyIndex, HistoryIndex)
    // Appends an entry; with `truncate` the entries after the current one go first.
    void updateHistory(const OrderOtherAnalysisTabParamsEntity &entry, bool truncate);
    void resetHistory();
    void goToHistory(int index);
    void goBackInOtherHistory();
    void goForwardInOtherHistory();
    // The calling order of every host that opens an aggregate entry: history, then subject.
    void openOtherTabEntry(const OrderOtherAnalysisTabParamsEntity &entry);

Q_SIGNALS:
    // An order of the stored customer analysis changed in place (amendCustomerOrder).
    void customerOrderAmended(const QString &orderId);

private:
    void onCustomerAnalysisParamsChanged();
    void onOtherTabAnalysisParamsChanged();
    void onFiltersChanged();

    QProperty<std::optional<OrderOtherAnalysisTabParamsEntity>> m_otherTabAnalysisParams;
    QProperty<std::optional<QJsonObject>> m_selectedOrder;
    QProperty<std::optional<CustomerAnalysis>> m_customerOrdersAnalysis;
    QProperty<std::optional<OtherTabAnalysis>> m_otherTabAnalysis;
    // Each stored analysis with its request rule, its fetch, and what it was fetched for, so that
    // a filter change refetches both parts when both are open.
    AnalysisFetchSlot<CustomerAnalysisParamsEntity, CustomerAnalysisParamsModel, CustomerOrdersDetailAnalysisModel>
        m_customerFetch{m_customerOrdersAnalysis, &AnalysisRequestRule::customerRequest, this,
                        &OrdersAnalysisController::getCustomerOrdersDetailAnalysis};
    AnalysisFetchSlot<OrderOtherAnalysisTabParamsEntity, OrderOtherTabAnalysisParamsModel,
                      OrderOtherTabDetailAnalysisModel>
        m_otherTabFetch{m_otherTabAnalysis, &AnalysisRequestRule::otherTabRequest, this,
                        &OrdersAnalysisController::getOrderOtherTabDetailAnalysis};
    QProperty<int> m_historyIndex{0};
    QProperty<QList<OrderOtherAnalysisTabParamsEntity>> m_history;
};

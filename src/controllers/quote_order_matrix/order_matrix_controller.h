#pragma once

#include "core/bindable_field.h"
#include "controllers/quote_order_matrix/quote_order_matrix_aggregate_tabs.h"
#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "controllers/quote_order_matrix/quote_order_matrix_list_source.h"
#include "controllers/quote_order_matrix/quote_order_matrix_loads.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/local/login_profile_local_model.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QBindable>
#include <QCoroTask>
#include <QJsonArray>
#include <QProperty>

#include <chrono>
#include <optional>

// A status chip of the order matrix: its caption and the status it selects (none for All).
using OrderMatrixSubTabEntity = QuoteMatrixSubTabEntity;

// The customer the CRM hands to a new purchase order.
struct OrderMatrixNewPOCustomer {
    QString id;
    QString name;
    QString type;
    bool operator==(const OrderMatrixNewPOCustomer &) const = default;
};

// The order matrix's state for the whole process and the gateway to every order call: its
// filters and status chip (in the holder), the cached pending results behind its six tabs, the
// customers a purchase order can be written for, and the customer handed over by the CRM. A
// result of none is not loaded: the first view that needs it starts the load and stores it here.
// Whoever empties a result inverts the refresh flag afterwards.
//
// Every call passes an AppException on unchanged and hands any other failure to the global error
// handler first. The action wrappers touch no cache: their callers empty what changed.
class OrderMatrixController final
    : public QuoteOrderMatrixFiltersHolder,
      public QuoteOrderMatrixListSource<OrderMatrixController, OrderMatrixOrderDetailsRef>,
      public QuoteOrderMatrixAggregateTabs<OrderMatrixOtherDataRemoteModel, 5> {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(OrderMatrixController)
public:
    using OrderListResult = SharedResult<OrderMatrixOrderList>;
    using OrderGroupedResult = SharedResult<DateGrouped<OrderMatrixOrderDetailsRef>>;
    using Companies = QList<CustomerRemoteModel>;
    using CompaniesResult = SharedResult<Companies>;

    OrderMatrixController();

    // "po", "continent", "country", "company", "product", "am".
    [[nodiscard]] static const QStringList &tabValues();
    [[nodiscard]] QStringList tabNames() const override { return tabValues(); }
    [[nodiscard]] QStringList dateDependentTabs() const override { return tabValues(); }

    // The account managers of an order list reply's "user_list" (entries with "id" and "name";
    // others are skipped) whose ids the settings' map lacks, the map kept in name order.
    static void fillAccountManagers(const QJsonArray &userList);

    // All, Open, Partial, Completed, Cancelled (from the catalog, else English), then the four
    // general statuses as they stand.
    [[nodiscard]] static QList<OrderMatrixSubTabEntity> getSubTabList();
    // Whether an order passes a chip's lower-cased value: its order status by name ("open",
    // "partial", "completed", "cancelled"), or, unless cancelled, its general status in any case.
    [[nodiscard]] static bool orderPassesStatus(const OrderMatrixOrderDetailsRemoteModel &order, const QString &value);
    // The currencies a purchase order is written in, with their labels, in menu order.
    [[nodiscard]] static QList<QPair<OrderMatrixPOCurrencyEnum, QString>> currencies();

    // Every order of the user, newest created first.
    QCoro::Task<OrderMatrixOrderList> getAllOrdersData(LoginProfileLocalModel profile);
    // The loaded orders (allOrdersData, or the date-loaded buckets under a date selection) grouped
    // by the view or the selected dates, by order date else creation date, narrowed by account
    // managers ("order_by") and the chip.
    QCoro::Task<DateGrouped<OrderMatrixOrderDetailsRef>>
    getInternallyFilteredOrders(QuoteOrderMatrixFiltersParamsEntity filters,
                                std::optional<OrderMatrixSubTabEntity> chip);
    // The orders of the selected dates, one bucket per selected day or range, oldest first.
    QCoro::Task<DateGrouped<OrderMatrixOrderDetailsRef>>
    getFilteredOrdersData(QuoteOrderMatrixFiltersParamsEntity filters, LoginProfileLocalModel profile);
    // The partners, then the customers, a purchase order can be written for.
    QCoro::Task<Companies> loadCustomersAndPartners(QString search = {});
    QCoro::Task<OrderMatrixOrderRemoteModel> getOrderDetails(QString orderId);

    QCoro::Task<void> saveOrder(OrderMatrixSaveOrderParamsModel params);
    QCoro::Task<bool> validateOrderOrShipmentNumber(OrderMatrixValidateOrderAndShipmentNumberParamsModel params);
    QCoro::Task<void> saveShipment(OrderMatrixSaveShipmentParamsModel params);
    QCoro::Task<void> deleteOrder(OrderMatrixDeleteOrderParamsModel params);
    QCoro::Task<void> cancelOrder(OrderMatrixCancelOrderParamsModel params);
    QCoro::Task<void> openOrder(OrderMatrixOpenOrderParamsModel params);
    QCoro::Task<void> deleteShipment(OrderMatrixDeleteShipmentParamsModel params);
    QCoro::Task<void> triggerEmail(OrderMatrixEmailTriggerParamsModel params);
    QCoro::Task<void> updateOrderPaymentStatus(OrderMatrixTogglePaymentStatusParamsModel params);
    QCoro::Task<void> updateOrderGeneralStatus(OrderMatrixUpdateOrderGeneralStatusParamsModel params);

    // The first tab's cached results and loads, reaching the controller through instance().
    [[nodiscard]] static QuoteOrderMatrixLoads::ListCaches<OrderMatrixOrderDetailsRef> listCaches();
    // The cached results. Setting one changes nothing else; callers invert refresh afterwards. A
    // replaced or dropped result is let go as SharedResult::replace lets it go.
    [[nodiscard]] const std::optional<OrderListResult> &allOrdersData() const { return m_allOrdersData; }
    void setAllOrdersData(std::optional<OrderListResult> result);
    [[nodiscard]] const std::optional<OrderGroupedResult> &filteredOrdersData() const { return m_filteredOrdersData; }
    void setFilteredOrdersData(std::optional<OrderGroupedResult> result);
    [[nodiscard]] const std::optional<CompaniesResult> &customersAndPartners() const { return m_customersAndPartners; }
    void setCustomersAndPartners(std::optional<CompaniesResult> result)
    {
        CompaniesResult::replace(m_customersAndPartners, std::move(result));
    }
    // Empties both order lists (after an order or shipment changed) and inverts refresh.
    void dropOrderLists();

    VTX_BINDABLE_READ(std::optional<OrderMatrixNewPOCustomer>, newPOCustomer, NewPOCustomer)
    void setNewPOCustomer(std::optional<OrderMatrixNewPOCustomer> customer) { m_newPOCustomer = std::move(customer); }

    // How the Orders tab's source (the matrix list source) searches its records.
    [[nodiscard]] std::function<bool(const OrderMatrixOrderDetailsRef &)>
    searchTest(const QString &query) const override;
    [[nodiscard]] QBindable<std::optional<QString>> bindableSearchText() override;
    [[nodiscard]] FoldedTest foldedSearchTest(const QString &query) const override;
    [[nodiscard]] bool searchNarrows(const QString &earlier, const QString &query) const override;

    // The date-grouped results and the holder's marks.
    void dropDateDependentLists() override;
    // Filters, chip, every cache and the purchase-order companies, at once; the new-PO customer stays.
    void logout() override;

private:
    // The aggregate tabs' call: "continent", "country", "company", "product", "am".
    [[nodiscard]] SpanAsk otherTabAsk(const QString &tab, const LoginProfileLocalModel &profile) const override;

    OrderMatrixRemoteRepository m_repository;
    std::optional<OrderListResult> m_allOrdersData;
    std::optional<OrderGroupedResult> m_filteredOrdersData;
    std::optional<CompaniesResult> m_customersAndPartners;
    QProperty<std::optional<OrderMatrixNewPOCustomer>> m_newPOCustomer;
    // The account managers the last folded search test matched by.
    mutable QList<QPair<QString, QString>> m_searchedManagers;
};

#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/params/order_matrix_params_models.h"

#include <QCoroTask>
#include <QProperty>

#include <optional>

// A customer chosen beforehand for a new PO (the CRM sets it).
struct OrderMatrixPOPreselectedCustomer {
    QString id;
    QString name;
    QString type;
    bool operator==(const OrderMatrixPOPreselectedCustomer &) const = default;
};

// What the PO editor needs of the order matrix's state and calls: the shared customers-and-
// partners load, the customer preselected for a new PO, the cached order lists the editor drops
// after a save with the refresh flag, and the order calls. It stands in for those parts of the
// order matrix's controller until that controller carries them.
class OrderMatrixPOEditorOrderCalls final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(OrderMatrixPOEditorOrderCalls)
public:
    using CustomersLoad = SharedResult<QList<CustomerRemoteModel>>;

    QProperty<std::optional<CustomersLoad>> customersAndPartners;
    QProperty<std::optional<OrderMatrixPOPreselectedCustomer>> newPOCustomer;
    // Flipped after every save, so the order matrix fetches its PO list again.
    QProperty<bool> refresh{false};
    // How many times the cached all-orders and PO-tab lists were dropped.
    QProperty<int> droppedOrderLists{0};

    // Drops the cached order lists and flips the refresh flag.
    void dropOrderLists();
    // Stores a new customers-and-partners load (always, or only into an empty slot) and gives it.
    CustomersLoad startCustomersAndPartners(std::optional<QString> search, bool onlyWhenEmpty);

    // Errors other than the application's own are reported to the global error handler and
    // passed on.
    QCoro::Task<OrderMatrixOrderRemoteModel> getOrderDetails(QString orderId);
    QCoro::Task<QList<CustomerRemoteModel>> loadCustomersAndPartners(std::optional<QString> search);
    QCoro::Task<bool> validateOrderOrShipmentNumber(OrderMatrixValidateOrderAndShipmentNumberParamsModel params);
    QCoro::Task<void> saveOrder(OrderMatrixSaveOrderParamsModel params);

    void logout() override;
};

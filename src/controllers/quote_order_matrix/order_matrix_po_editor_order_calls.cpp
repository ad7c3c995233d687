/*
 * Sends the PO editor's order calls to the order matrix repository and holds the customers load
 * its callers share. Each call coroutine owns its repository, catches a failure and hands it to
 * one helper, which throws it again. The customers request is filled from the login record, and
 * its result is kept in a property. Saving an order does not mark the cached lists as out of date;
 * that takes a separate call to dropOrderLists.
 */
#include "order_matrix_po_editor_order_calls.h"

#include "controllers/auth_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"

#include <QPointer>

namespace {
// Never returns, so a coroutine can end on this call without a co_return after it.
[[noreturn]] void poCallsPassOn(const std::exception_ptr &error, const QString &context)
{
    if (!isAppException(error))
        reportUnexpectedError(error, QStringLiteral("order_matrix"), context);
    std::rethrow_exception(error);
}

// Gives an empty string alike for no login record, no general section and no value in the field.
QString poCallsProfileText(std::optional<QString> LoginProfileGeneralLocalModel::*field)
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const LoginProfileGeneralLocalModel *general = record ? record->general() : nullptr;
    return general ? (general->*field).value_or(QString()) : QString();
}
} // namespace

void OrderMatrixPOEditorOrderCalls::dropOrderLists()
{
    // Goes up before the flag flips, so code reacting to the flag reads the new count. Two drops
    // in a row bring the flag back to its old value, but the count is 2 higher.
    droppedOrderLists = droppedOrderLists.value() + 1;
    refresh = !refresh.value();
}

OrderMatrixPOEditorOrderCalls::CustomersLoad
OrderMatrixPOEditorOrderCalls::startCustomersAndPartners(std::optional<QString> search, bool onlyWhenEmpty)
{
    // Only presence is checked, so a load still running is handed out again instead of starting a
    // second request.
    if (onlyWhenEmpty && customersAndPartners.value())
        return *customersAndPartners.value();
    // The body holds a guarded pointer, so it throws instead of calling into a destroyed
    // controller.
    QPointer<OrderMatrixPOEditorOrderCalls> self(this);
    CustomersLoad::Body body = [self, search]() -> QCoro::Task<QList<CustomerRemoteModel>> {
        if (!self)
            throw AppUnknownException(QStringLiteral("Something went wrong"), 404, QString());
        auto load = self->loadCustomersAndPartners(search);
        QList<CustomerRemoteModel> list = co_await std::move(load);
        co_return list;
    };
    const CustomersLoad load = CustomersLoad::start(std::move(body));
    customersAndPartners = load;
    return load;
}

QCoro::Task<OrderMatrixOrderRemoteModel> OrderMatrixPOEditorOrderCalls::getOrderDetails(QString orderId)
{
    OrderMatrixRemoteRepository repository;
    std::exception_ptr error;
    try {
        OrderMatrixOrderRemoteModel order = co_await repository.getOrderDetails(std::move(orderId));
        co_return order;
    } catch (...) {
        error = std::current_exception();
    }
    poCallsPassOn(error, QStringLiteral("order details"));
}

QCoro::Task<QList<CustomerRemoteModel>> OrderMatrixPOEditorOrderCalls::loadCustomersAndPartners(std::optional<QString> search)
{
    OrderMatrixGetPartnersAndCustomersParamsModel params;
    params.partnerId = poCallsProfileText(&LoginProfileGeneralLocalModel::partnerId);
    params.userId = poCallsProfileText(&LoginProfileGeneralLocalModel::userId);
    params.role = poCallsProfileText(&LoginProfileGeneralLocalModel::role);
    params.accountType = poCallsProfileText(&LoginProfileGeneralLocalModel::accountType);
    params.group = poCallsProfileText(&LoginProfileGeneralLocalModel::group);
    // No search and an empty search send the same request.
    params.search = search.value_or(QString());
    OrderMatrixRemoteRepository repository;
    std::exception_ptr error;
    try {
        QList<CustomerRemoteModel> list = co_await repository.getPartnersAndCustomers(std::move(params));
        co_return list;
    } catch (...) {
        error = std::current_exception();
    }
    poCallsPassOn(error, QStringLiteral("partners and customers"));
}

QCoro::Task<bool>
OrderMatrixPOEditorOrderCalls::validateOrderOrShipmentNumber(OrderMatrixValidateOrderAndShipmentNumberParamsModel params)
{
    OrderMatrixRemoteRepository repository;
    std::exception_ptr error;
    try {
        const bool valid = co_await repository.validateOrderOrShipmentNumber(std::move(params));
        co_return valid;
    } catch (...) {
        error = std::current_exception();
    }
    poCallsPassOn(error, QStringLiteral("number check"));
}

QCoro::Task<void> OrderMatrixPOEditorOrderCalls::saveOrder(OrderMatrixSaveOrderParamsModel params)
{
    OrderMatrixRemoteRepository repository;
    std::exception_ptr error;
    try {
        co_await repository.saveOrder(std::move(params));
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    poCallsPassOn(error, QStringLiteral("save order"));
}

// Emptying the slot makes the next onlyWhenEmpty start load again, with the profile of that
// moment. The count and the flag keep their values.
void OrderMatrixPOEditorOrderCalls::logout()
{
    customersAndPartners = std::nullopt;
    newPOCustomer = std::nullopt;
}

/*
 * Carries the order section's server calls: reading orders, changing orders and shipments, and
 * fetching lists and analyses. Calls answered by a status alone go through postOrderAction; those
 * that return data bring a reader to postSignedInGuarded. getOrders instead builds its request and
 * guard itself, so that the decoding also happens in its reader. The two analysis calls are handed
 * to AnalysisRemoteRepository. Nothing is kept between calls, so they may be made in any order as
 * far as this class is concerned.
 */
#include "order_matrix_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_post.h"

namespace {

// Shared by the calls guarded here, so their failures are mapped alike; the two analysis calls do
// not use it.
constexpr auto kOrderMatrixVariant = RemoteFailureVariant::standard;

// A call that answers with its "status" alone.
QCoro::Task<void> postOrderAction(QString envKey, RequestFields own, bool needsOk, const char *what)
{
    // With needsOk the HTTP status is checked first and the body's status second; without it the
    // body's status alone decides. Since what is captured as a pointer, callers pass string
    // literals, which live for the whole program.
    const auto passed = [needsOk, what](const HttpReply &http, const QJsonObject &reply) {
        if (needsOk)
            requireOk(http, what);
        requireStatusOne(reply, what);
        // Only a placeholder for the bool result type: a failed action leaves through an
        // exception, never as false.
        return true;
    };
    co_await postSignedInGuarded<bool>(kOrderMatrixVariant, envKey, own, passed);
}

} // namespace

QCoro::Task<OrderMatrixOrderListReply>
OrderMatrixRemoteRepository::getOrders(OrderMatrixOrderListParamsModel params) const
{
    auto body = [&]() -> QCoro::Task<OrderMatrixOrderListReply> {
        // Tens of thousands of orders: decoded and read on a worker, the window keeps drawing.
        const auto readOrders = [](const ReadReply &read) {
            const QJsonObject reply = read.object();
            // Comes before the lists are read, so a refused reply that carries no "order_list" is
            // reported by its status and not as a malformed list.
            requireStatusOne(reply, "The order list");
            OrderMatrixOrderListReply out;
            // The user list is optional: missing or null leaves out.userList as
            // default-constructed. Once some other value is present it has to be an array, unlike
            // "order_list", which is required every time.
            const QJsonValue users = reply.value(QLatin1String("user_list"));
            if (!users.isUndefined() && !users.isNull())
                out.userList = ReplyReader::requiredArray(reply, QStringLiteral("user_list"), "The order list");
            OrderMatrixOrderList &orders = out.orders;
            // Keeps the server's order. Each record gets its own shared_ptr, so copying the order
            // list copies pointers and not the records; a change made through one copy is seen
            // through the others.
            for (const QJsonValue &element :
                 ReplyReader::requiredArray(reply, QStringLiteral("order_list"), "The order list"))
                orders.append(
                    std::make_shared<OrderMatrixOrderDetailsRemoteModel>(OrderMatrixOrderDetailsRemoteModel::fromMap(
                        ReplyReader::objectElement(element, QStringLiteral("order_list")))));
            return out;
        };
        const HttpRequest request =
            SignedInRequest::build(QStringLiteral("ORDER_MATRIX_ORDER_LIST_API_URL"), params.toMap());
        // The reader captures nothing and works only on the reply it is given, which is what
        // allows it to run away from the calling thread.
        OrderMatrixOrderListReply out =
            co_await SignedInRequest::readWith<OrderMatrixOrderListReply>(request, readOrders);
        co_return out;
    };
    auto result = co_await guardRemote<OrderMatrixOrderListReply>(kOrderMatrixVariant, body);
    co_return result;
}

QCoro::Task<OrderMatrixOrderRemoteModel> OrderMatrixRemoteRepository::getOrderDetails(QString orderId) const
{
    RequestFields form{{QStringLiteral("order_id"), orderId}};
    const auto read = [](const HttpReply &http, const QJsonObject &reply) {
        // The HTTP check precedes fromMap, so the body of an error reply is never read as an
        // order.
        requireOk(http, "The order details");
        return OrderMatrixOrderRemoteModel::fromMap(reply);
    };
    co_return co_await postSignedInGuarded<OrderMatrixOrderRemoteModel>(
        kOrderMatrixVariant, QStringLiteral("ORDER_MATRIX_ORDER_DETAILS_API_URL"), std::move(form), read);
}

QCoro::Task<void> OrderMatrixRemoteRepository::saveOrder(OrderMatrixSaveOrderParamsModel params) const
{
    // The false means that HTTP 200 is not demanded: a save whose body reports success passes
    // whatever the HTTP status handed to the check.
    co_await postOrderAction(QStringLiteral("ORDER_MATRIX_SAVE_ORDER_API_URL"), params.toMap(), false,
                             "The order save");
}

QCoro::Task<bool> OrderMatrixRemoteRepository::validateOrderOrShipmentNumber(
    OrderMatrixValidateOrderAndShipmentNumberParamsModel params) const
{
    const auto read = [](const HttpReply &http, const QJsonObject &reply) {
        requireOk(http, "The number check");
        // A false flag is an ordinary answer and is returned as such; only a failed call or an
        // unusable reply throws. Callers must not take an exception to mean that the number is
        // invalid.
        return ReplyReader::requiredFlag(reply, QStringLiteral("valid"), "The number check");
    };
    co_return co_await postSignedInGuarded<bool>(kOrderMatrixVariant,
                                                 QStringLiteral("ORDER_MATIX_VALIDATE_ORDER_AND_SHIPMENT_NO_API_URL"),
                                                 params.toMap(), read);
}

QCoro::Task<void> OrderMatrixRemoteRepository::saveShipment(OrderMatrixSaveShipmentParamsModel params) const
{
    // Judged like saveOrder, by the body's status alone.
    co_await postOrderAction(QStringLiteral("ORDER_MATRIX_SAVE_SHIPMENT_API_URL"), params.toMap(), false,
                             "The shipment save");
}

QCoro::Task<void> OrderMatrixRemoteRepository::deleteOrder(OrderMatrixDeleteOrderParamsModel params) const
{
    // The true demands HTTP 200 as well as a successful status in the body. Cancelling, reopening
    // and shipment deletion are held to the same double check.
    co_await postOrderAction(QStringLiteral("ORDER_MATIX_DELETE_ORDER_API_URL"), params.toMap(), true, "The deletion");
}

QCoro::Task<void> OrderMatrixRemoteRepository::cancelOrder(OrderMatrixCancelOrderParamsModel params) const
{
    co_await postOrderAction(QStringLiteral("ORDER_MATIX_CANCEL_ORDER_API_URL"), params.toMap(), true,
                             "The cancellation");
}

QCoro::Task<void> OrderMatrixRemoteRepository::openOrder(OrderMatrixOpenOrderParamsModel params) const
{
    co_await postOrderAction(QStringLiteral("ORDER_MATIX_OPEN_ORDER_API_URL"), params.toMap(), true, "The reopening");
}

QCoro::Task<void> OrderMatrixRemoteRepository::deleteShipment(OrderMatrixDeleteShipmentParamsModel params) const
{
    co_await postOrderAction(QStringLiteral("ORDER_MATIX_DELETE_SHIPMENT_API_URL"), params.toMap(), true,
                             "The shipment deletion");
}

QCoro::Task<void> OrderMatrixRemoteRepository::triggerEmail(OrderMatrixEmailTriggerParamsModel params) const
{
    // Returning normally means that the server reported success for the request; it says nothing
    // about the e-mail's delivery.
    co_await postOrderAction(QStringLiteral("ORDER_MATRIX_EMAIL_TRIGGER_API_URL"), params.toMap(), false, "The e-mail");
}

QCoro::Task<void>
OrderMatrixRemoteRepository::updatePaymentStatus(OrderMatrixTogglePaymentStatusParamsModel params) const
{
    // No new payment state is returned, so a caller that shows it has to update its own copy or
    // load the order again.
    co_await postOrderAction(QStringLiteral("ORDER_MATRIX_TOGGLE_PAYMENT_STATUS_API_URL"), params.toMap(), false,
                             "The payment status change");
}

QCoro::Task<void>
OrderMatrixRemoteRepository::updateOrderGeneralStatus(OrderMatrixUpdateOrderGeneralStatusParamsModel params) const
{
    co_await postOrderAction(QStringLiteral("ORDER_MATRIX_ORDER_GENERAL_STATUS_UPDATE_API_URL"), params.toMap(), false,
                             "The status change");
}

QCoro::Task<QList<CustomerRemoteModel>>
OrderMatrixRemoteRepository::getPartnersAndCustomers(OrderMatrixGetPartnersAndCustomersParamsModel params) const
{
    using Customers = QList<CustomerRemoteModel>;
    const auto read = [](const HttpReply &, const QJsonObject &reply) {
        // Both arrays are demanded before either is converted, so a reply with only one of them
        // fails as a whole and never gives half the companies.
        const QJsonArray partners = ReplyReader::requiredArray(reply, QStringLiteral("partner_list"), "The companies");
        const QJsonArray customers =
            ReplyReader::requiredArray(reply, QStringLiteral("customer_list"), "The companies");
        // Partners come first and customers follow, each group in reply order: 2 partners and 3
        // customers fill positions 0 to 1 and 2 to 4. The merge does not sort or remove
        // duplicates.
        Customers out = ReplyReader::records<CustomerRemoteModel>(partners, QStringLiteral("partner_list"));
        out.append(ReplyReader::records<CustomerRemoteModel>(customers, QStringLiteral("customer_list")));
        return out;
    };
    co_return co_await postSignedInGuarded<Customers>(
        kOrderMatrixVariant, QStringLiteral("ORDER_MATRIX_PARTNERS_AND_CUSTOMERS_API_URL"), params.toMap(), read);
}

QCoro::Task<QList<OrderMatrixOtherDataRemoteModel>>
OrderMatrixRemoteRepository::getOtherTabData(OrderMatrixTabParamsModel params) const
{
    using Rows = QList<OrderMatrixOtherDataRemoteModel>;
    const auto read = [](const HttpReply &http, const QJsonObject &reply) {
        requireOk(http, "The aggregate list");
        // One key serves both the lookup and the record reader, so the two cannot drift apart.
        const QString key = QStringLiteral("data");
        return ReplyReader::records<OrderMatrixOtherDataRemoteModel>(
            ReplyReader::requiredArray(reply, key, "The aggregate list"), key);
    };
    co_return co_await postSignedInGuarded<Rows>(kOrderMatrixVariant, QStringLiteral("ORDERS_ANALYSIS_LIST_API_URL"),
                                                 params.toMap(), read);
}

QCoro::Task<OrderOtherTabDetailAnalysisModel>
OrderMatrixRemoteRepository::getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params) const
{
    // The repository is a local of this coroutine and stays alive across the await. No guard is
    // added here, so failures reach the caller just as the analysis repository raises them.
    AnalysisRemoteRepository analysis;
    auto result = co_await analysis.getOrderOtherTabDetailAnalysis(std::move(params));
    co_return result;
}

QCoro::Task<CustomerOrdersDetailAnalysisModel>
OrderMatrixRemoteRepository::getCustomerOrdersAnalysis(CustomerAnalysisParamsModel params) const
{
    AnalysisRemoteRepository analysis;
    // params is this coroutine's own copy and is not used again, so it can be moved on; as above,
    // failures pass through unmapped.
    auto result = co_await analysis.getCustomerOrdersAnalysis(std::move(params));
    co_return result;
}

/*
 * Makes the two signed-in order calls, each through the same two layers. The public method wraps
 * its work in guardRemote, and postMyOrders inside it sends the form, decodes the object, checks
 * HTTP and hands the object to the method's own reader. The readers differ in what they demand:
 * the list needs an "order_list" array, the details are read from the whole reply.
 */
#include "my_order_matrix_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

namespace {

// Posts, refuses "status" "0", decodes the object and needs HTTP 200; `reader` makes the records
// of the object, on a worker when the body is large. `reader` touches nothing but its reply.
template<class T, class Reader>
QCoro::Task<T> postMyOrders(QString envKey, RequestFields own, const char *what, Reader reader)
{
    // Both captures are copies, since the reader may run on a worker; what is only a pointer, so
    // callers must pass text that outlives the call, as the literals below do.
    const auto read = [what, reader](const ReadReply &replied) -> T {
        const QJsonObject body = replied.object();
        requireOk(replied.http, what);
        return reader(body);
    };
    T records = co_await SignedInRequest::readWith<T>(SignedInRequest::build(envKey, std::move(own)), read);
    co_return records;
}

} // namespace

QCoro::Task<QList<MyOrderMatrixOrderDetailsRemoteModel>>
MyOrderMatrixRemoteRepository::getOrders(MyOrderMatrixOrderListParamsModel params) const
{
    // Captures params by reference, which holds because the guard is awaited before this
    // coroutine's frame ends.
    auto body = [&]() -> QCoro::Task<QList<MyOrderMatrixOrderDetailsRemoteModel>> {
        using Orders = QList<MyOrderMatrixOrderDetailsRemoteModel>;
        const auto read = [](const QJsonObject &reply) {
            // Checked before the list is looked up, so a refusal is reported as such and not as a
            // missing "order_list".
            refuseStatusZero(reply);
            const QString key = QStringLiteral("order_list");
            return ReplyReader::records<MyOrderMatrixOrderDetailsRemoteModel>(
                ReplyReader::requiredArray(reply, key, "The order list"), key);
        };
        co_return co_await postMyOrders<Orders>(QStringLiteral("MY_ORDER_MATRIX_ORDER_LIST_API_URL"), params.toMap(),
                                                "The order list", read);
    };
    auto result =
        co_await guardRemote<QList<MyOrderMatrixOrderDetailsRemoteModel>>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<MyOrderMatrixOrderRemoteModel> MyOrderMatrixRemoteRepository::getOrderDetails(QString orderId) const
{
    auto body = [&]() -> QCoro::Task<MyOrderMatrixOrderRemoteModel> {
        RequestFields form{{QStringLiteral("order_id"), orderId}};
        const auto read = [](const QJsonObject &reply) { return MyOrderMatrixOrderRemoteModel::fromMap(reply); };
        co_return co_await postMyOrders<MyOrderMatrixOrderRemoteModel>(
            QStringLiteral("MY_ORDER_MATRIX_ORDER_DETAILS_API_URL"), std::move(form), "The order details", read);
    };
    auto result = co_await guardRemote<MyOrderMatrixOrderRemoteModel>(RemoteFailureVariant::standard, body);
    co_return result;
}

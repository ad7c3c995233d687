#include "my_order_matrix_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

namespace {

// Posts, refuses "status" "0", decodes the object and needs HTTP 200.
QCoro::Task<QJsonObject> postMyOrders(QString envKey, RequestFields own, const char *what)
{
    const ReadReply read = co_await SignedInRequest::read(SignedInRequest::build(envKey, std::move(own)));
    const HttpReply &reply = read.http;
    QJsonObject body = read.object();
    requireOk(reply, what);
    co_return body;
}

} // namespace

QCoro::Task<QList<MyOrderMatrixOrderDetailsRemoteModel>>
MyOrderMatrixRemoteRepository::getOrders(MyOrderMatrixOrderListParamsModel params) const
{
    auto body = [&]() -> QCoro::Task<QList<MyOrderMatrixOrderDetailsRemoteModel>> {
        const QJsonObject reply = co_await postMyOrders(QStringLiteral("MY_ORDER_MATRIX_ORDER_LIST_API_URL"),
                                                        params.toMap(), "The order list");
        refuseStatusZero(reply);
        QList<MyOrderMatrixOrderDetailsRemoteModel> orders;
        const QString key = QStringLiteral("order_list");
        for (const QJsonValue &element : ReplyReader::requiredArray(reply, key, "The order list"))
            orders.append(MyOrderMatrixOrderDetailsRemoteModel::fromMap(ReplyReader::objectElement(element, key)));
        co_return orders;
    };
    auto result =
        co_await guardRemote<QList<MyOrderMatrixOrderDetailsRemoteModel>>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<MyOrderMatrixOrderRemoteModel> MyOrderMatrixRemoteRepository::getOrderDetails(QString orderId) const
{
    auto body = [&]() -> QCoro::Task<MyOrderMatrixOrderRemoteModel> {
        RequestFields form{{QStringLiteral("order_id"), orderId}};
        const QJsonObject reply = co_await postMyOrders(QStringLiteral("MY_ORDER_MATRIX_ORDER_DETAILS_API_URL"),
                                                        std::move(form), "The order details");
        co_return MyOrderMatrixOrderRemoteModel::fromMap(reply);
    };
    auto result = co_await guardRemote<MyOrderMatrixOrderRemoteModel>(RemoteFailureVariant::standard, body);
    co_return result;
}

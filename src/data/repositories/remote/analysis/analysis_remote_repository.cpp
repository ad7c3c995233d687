#include "analysis_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <string>
#include <utility>

namespace {

const QString kCustomerOrdersAnalysisKey = QStringLiteral("CUSTOMER_ORDERS_ANALYSIS_API_URL");
const QString kOrderOtherTabAnalysisKey = QStringLiteral("ORDER_OTHER_TAB_ANALYSIS_LIST_API_URL");
const QString kCustomerQuotesAnalysisKey = QStringLiteral("CUSTOMER_QUOTES_ANALYSIS_API_URL");

// The record read in the worker, or the text of its failure: the thread pool would wrap a
// worker's own exception type away.
template<class Reply>
struct DecodedAnalysisReply {
    std::optional<Reply> reply;
    std::string failure;
};

template<class Reply>
DecodedAnalysisReply<Reply> decodeAnalysisReplyInWorker(const QByteArray &body)
{
    try {
        return {Reply::fromMap(decodeReplyObject(body)), {}};
    } catch (const ReplyFormatError &error) {
        return {std::nullopt, error.what()};
    } catch (const std::exception &error) {
        return {std::nullopt, std::string("The analysis reply could not be read: ") + error.what()};
    }
}

template<class Reply>
QCoro::Task<Reply> postAnalysis(QString envKey, RequestFields own, const char *what)
{
    auto body = [&]() -> QCoro::Task<Reply> {
        const HttpReply reply = co_await SignedInRequest::send(SignedInRequest::build(envKey, std::move(own)));
        requireOk(reply, what);
        // Large replies (two years of orders): read them off the UI thread, on a copy.
        QFuture<DecodedAnalysisReply<Reply>> decoding =
            QtConcurrent::run(decodeAnalysisReplyInWorker<Reply>, QByteArray(reply.body));
        DecodedAnalysisReply<Reply> decoded = co_await decoding;
        if (!decoded.reply.has_value())
            throw ReplyFormatError(decoded.failure);
        co_return std::move(*decoded.reply);
    };
    Reply result = co_await guardRemote<Reply>(RemoteFailureVariant::standard, body);
    co_return result;
}

} // namespace

QCoro::Task<CustomerOrdersDetailAnalysisModel>
AnalysisRemoteRepository::getCustomerOrdersAnalysis(CustomerAnalysisParamsModel params)
{
    return postAnalysis<CustomerOrdersDetailAnalysisModel>(kCustomerOrdersAnalysisKey, params.toMap(),
                                                           "The customer orders analysis");
}

QCoro::Task<OrderOtherTabDetailAnalysisModel>
AnalysisRemoteRepository::getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params)
{
    return postAnalysis<OrderOtherTabDetailAnalysisModel>(kOrderOtherTabAnalysisKey, params.toMap(),
                                                          "The aggregate entry analysis");
}

QCoro::Task<CustomerQuotesDetailAnalysisModel>
AnalysisRemoteRepository::getCustomerQuotesAnalysis(CustomerAnalysisParamsModel params)
{
    return postAnalysis<CustomerQuotesDetailAnalysisModel>(kCustomerQuotesAnalysisKey, params.toMap(),
                                                           "The customer quotes analysis");
}

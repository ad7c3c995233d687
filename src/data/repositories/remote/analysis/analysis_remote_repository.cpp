/*
 * The three calls differ only in their address key, their parameters and the reply type, so each
 * one forwards to a single template that posts the form, has the reply read and maps failures
 * through guardRemote. The reply type must offer a static fromMap taking the reply object.
 */
#include "analysis_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

#include <utility>

namespace {

const QString kCustomerOrdersAnalysisKey = QStringLiteral("CUSTOMER_ORDERS_ANALYSIS_API_URL");
const QString kOrderOtherTabAnalysisKey = QStringLiteral("ORDER_OTHER_TAB_ANALYSIS_LIST_API_URL");
const QString kCustomerQuotesAnalysisKey = QStringLiteral("CUSTOMER_QUOTES_ANALYSIS_API_URL");

// `what` is kept as a bare pointer until the reply is read, so it must outlive the task; the
// callers pass string literals.
template<class Reply>
QCoro::Task<Reply> postAnalysis(QString envKey, RequestFields own, const char *what)
{
    auto body = [&]() -> QCoro::Task<Reply> {
        // Large replies (two years of orders) are read off the UI thread.
        const auto readAnalysis = [what](const ReadReply &read) {
            // Checked before the body is decoded, so that a failed request is reported as such and
            // not as a malformed reply.
            requireOk(read.http, what);
            return Reply::fromMap(read.object());
        };
        // The fields are moved out of the coroutine's frame here, so `body` can run only once.
        Reply analysis =
            co_await SignedInRequest::readWith<Reply>(SignedInRequest::build(envKey, std::move(own)), readAnalysis);
        co_return analysis;
    };
    Reply result = co_await guardRemote<Reply>(RemoteFailureVariant::standard, body);
    co_return result;
}

} // namespace

QCoro::Task<CustomerOrdersDetailAnalysisModel>
AnalysisRemoteRepository::getCustomerOrdersAnalysis(CustomerAnalysisParamsModel params)
{
    // No coroutine itself: the parameters are turned into fields before the task is returned, so
    // nothing refers to `params` afterwards.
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

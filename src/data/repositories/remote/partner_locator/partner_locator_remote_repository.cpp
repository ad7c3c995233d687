#include "partner_locator_remote_repository.h"

#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "platform/http_client.h"

QCoro::Task<PartnerLocatorRemoteModel> PartnerLocatorRemoteRepository::getPartners() const
{
    auto body = [&]() -> QCoro::Task<PartnerLocatorRemoteModel> {
        HttpRequest request(Env::value(QStringLiteral("PARTNERS_LIST_API_URL")));
        HttpClient client;
        const HttpReply reply = co_await client.post(request);
        PartnerLocatorRemoteModel model = PartnerLocatorRemoteModel::fromReply(reply.body);
        co_return model;
    };
    auto result = co_await guardRemote<PartnerLocatorRemoteModel>(RemoteFailureVariant::service, body);
    co_return result;
}

/*
 * Fetches the partner list with a bare request, reads the reply object and its raw body into one
 * model, and passes failures through guardRemote's service mapping.
 */
#include "partner_locator_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

QCoro::Task<PartnerLocatorRemoteModel> PartnerLocatorRemoteRepository::getPartners() const
{
    auto body = [&]() -> QCoro::Task<PartnerLocatorRemoteModel> {
        const HttpRequest request = SignedInRequest::buildBare(QStringLiteral("PARTNERS_LIST_API_URL"));
        const auto readPartners = [](const ReadReply &read) {
            return PartnerLocatorRemoteModel::fromReply(read.object(), read.http.body);
        };
        // The unchecked read applies no "status" refusal, so what counts as a usable reply is
        // decided in fromReply.
        PartnerLocatorRemoteModel model =
            co_await SignedInRequest::readWithUnchecked<PartnerLocatorRemoteModel>(request, readPartners);
        co_return model;
    };
    auto result = co_await guardRemote<PartnerLocatorRemoteModel>(RemoteFailureVariant::service, body);
    co_return result;
}

/*
 * Fetches the software list with one bare POST and turns the reply into entries. The public call
 * runs fetchSoftwares inside guardRemote, which maps its failures under the service variant. The
 * request's reader and decodeSoftwares both end in readSoftwares, so a live reply and raw bytes
 * meet the same check on the list.
 */
#include "downloads_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "remote_failure.h"

#include <QJsonArray>

#include <QCoroTimer>

#include <chrono>
#include <utility>

namespace {

const QString kSoftwaresKey = QStringLiteral("DOWNLOADS_SOFTWARE_API_URL");

QCoro::Task<QList<SoftwaresRemoteModel>> fetchSoftwares()
{
    const HttpRequest request = SignedInRequest::buildBare(kSoftwaresKey);
    const auto readSoftwares = [](const ReadReply &read) {
        return DownloadsRemoteRepository::readSoftwares(read.object());
    };
    QList<SoftwaresRemoteModel> entries =
        co_await SignedInRequest::readWithUnchecked<QList<SoftwaresRemoteModel>>(request, readSoftwares);
    // Reached only once the entries are read: a successful call takes at least 300 ms, while a
    // failure throws above and surfaces without this wait.
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    co_return entries;
}

} // namespace

QList<SoftwaresRemoteModel> DownloadsRemoteRepository::decodeSoftwares(const QByteArray &body)
{
    return readSoftwares(decodeReplyObject(body));
}

QList<SoftwaresRemoteModel> DownloadsRemoteRepository::readSoftwares(const QJsonObject &reply)
{
    // A missing key gives an undefined value, which fails isArray() just as null does; an empty
    // array passes and gives no entries.
    const QJsonValue list = reply.value(QLatin1String("product_list"));
    if (!list.isArray())
        throw ReplyFormatError("software list reply: \"product_list\" is missing or not a list");
    return ReplyReader::records<SoftwaresRemoteModel>(list.toArray(), QStringLiteral("product_list"));
}

QCoro::Task<QList<SoftwaresRemoteModel>> DownloadsRemoteRepository::getDownloadsSoftwares() const
{
    auto body = [] { return fetchSoftwares(); };
    QList<SoftwaresRemoteModel> entries =
        co_await guardRemote<QList<SoftwaresRemoteModel>>(RemoteFailureVariant::service, body);
    co_return entries;
}

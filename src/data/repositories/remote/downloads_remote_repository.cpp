#include "downloads_remote_repository.h"

#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "platform/http_client.h"
#include "remote_failure.h"

#include <QJsonArray>

#include <QCoroTimer>

#include <chrono>
#include <utility>

namespace {

const QString kSoftwaresKey = QStringLiteral("DOWNLOADS_SOFTWARE_API_URL");

QCoro::Task<QList<SoftwaresRemoteModel>> fetchSoftwares()
{
    HttpClient client;
    HttpRequest request(Env::value(kSoftwaresKey));
    HttpReply reply = co_await client.post(std::move(request));
    QList<SoftwaresRemoteModel> entries = DownloadsRemoteRepository::decodeSoftwares(reply.body);
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    co_return entries;
}

} // namespace

QList<SoftwaresRemoteModel> DownloadsRemoteRepository::decodeSoftwares(const QByteArray &body)
{
    const QJsonObject reply = decodeReplyObject(body);
    const QJsonValue list = reply.value(QLatin1String("product_list"));
    if (!list.isArray())
        throw ReplyFormatError("software list reply: \"product_list\" is missing or not a list");
    QList<SoftwaresRemoteModel> entries;
    for (const QJsonValue &entry : list.toArray())
        entries.append(
            SoftwaresRemoteModel::fromMap(ReplyReader::objectElement(entry, QStringLiteral("product_list"))));
    return entries;
}

QCoro::Task<QList<SoftwaresRemoteModel>> DownloadsRemoteRepository::getDownloadsSoftwares() const
{
    auto body = [] { return fetchSoftwares(); };
    QList<SoftwaresRemoteModel> entries =
        co_await guardRemote<QList<SoftwaresRemoteModel>>(RemoteFailureVariant::service, body);
    co_return entries;
}

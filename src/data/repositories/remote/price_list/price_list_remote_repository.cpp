#include "price_list_remote_repository.h"

#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

namespace {
const QString kPriceListDownloadKey = QStringLiteral("DOWNLOAD_PRICE_LIST_API_URL");
} // namespace

PriceListRemoteRepository::PriceListRemoteRepository(Clock clock) : m_clock(std::move(clock)) {}

QString PriceListRemoteRepository::priceListFileName(const QDateTime &at)
{
    const QDateTime local = at.toLocalTime();
    return QStringLiteral("VANTORIX_Price_List_") + local.toString(QStringLiteral("yyyy_MM_dd")) + QLatin1Char('_')
           + QString::number(local.toMSecsSinceEpoch() * 1000) + QStringLiteral(".xlsx");
}

QCoro::Task<PriceListDownloadedFileResponseRemoteModel> PriceListRemoteRepository::download(
    PriceListDownloadFileParamsModel params)
{
    using Result = PriceListDownloadedFileResponseRemoteModel;
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = SignedInRequest::build(kPriceListDownloadKey, params.toMap());
        const HttpReply reply = co_await SignedInRequest::send(request);
        const QJsonObject object = decodeReplyObject(reply.body);
        requireOk(reply, "The price-list download");
        Result result;
        result.file = ReplyReader::requiredText(object, QStringLiteral("file"));
        result.fileName = priceListFileName(m_clock());
        co_return result;
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::code500, body);
    co_return result;
}

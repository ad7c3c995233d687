/*
 * Downloads the price workbook of a given kind and uploads a workbook for its products, each as a
 * post built with the caller's token. Both methods put the request into a coroutine lambda and run
 * it through guardRemote, so failures are classified in one place. A reader turns the reply into
 * the file's text or the list of products. The clock kept by the object is used only for the
 * download's result.
 */
#include "download_price_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/download_price/download_price_downloaded_file_response_remote_model.h"
#include "data/models/remote/download_price/download_price_upload_file_params_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/server_workbook_reply.h"
#include "data/repositories/remote/signed_in_request.h"

#include <stdexcept>

namespace {

const QString kDownloadPriceDownloadKey = QStringLiteral("DOWNLOAD_DOWNLOAD_PRICE_API_URL");
const QString kDownloadPriceUploadKey = QStringLiteral("UPLOAD_DOWNLOAD_PRICE_API_URL");
constexpr const char *kDownloadPriceWorkbook = "The download-price workbook";

} // namespace

DownloadPriceRemoteRepository::DownloadPriceRemoteRepository(ServerWorkbookName::Clock clock)
    : m_clock(std::move(clock))
{
}

QCoro::Task<DownloadPriceDownloadedFileResponseRemoteModel>
DownloadPriceRemoteRepository::download(DownloadPriceDownloadFileParamsModel params, QString token)
{
    using Result = DownloadPriceDownloadedFileResponseRemoteModel;
    // Captures `params` and `token` by reference, which holds because this frame owns both and
    // waits for guardRemote below.
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = SignedInRequest::buildWithToken(kDownloadPriceDownloadKey, token, params.toMap());
        const auto reader = [](const ReadReply &read) {
            return serverWorkbookFile(read, kDownloadPriceWorkbook, kDownloadPriceWorkbook);
        };
        QString file = co_await SignedInRequest::readWith<QString>(request, reader);
        // The reader captures nothing and gives only the file's text; the kind's name prefix and
        // the clock are added here, after the reply has been read.
        co_return serverWorkbookOf<Result>(std::move(file), DownloadPriceKinds::fileNamePrefix(params.kind), m_clock);
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<QList<DownloadPriceUploadProductRemoteModel>>
DownloadPriceRemoteRepository::upload(DownloadPriceUploadFileParamsModel params, QString token)
{
    using Result = QList<DownloadPriceUploadProductRemoteModel>;
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = SignedInRequest::buildWithToken(kDownloadPriceUploadKey, token, params.toMap());
        const auto reader = [](const ReadReply &read) -> Result {
            const QJsonObject object = read.object();
            // Only an exact "1" is an accepted workbook: "10" or "-1" are no success.
            requireStatusOneRefusingAnyZero(object, "The upload");
            // Reached only after the status was accepted. A reply without a "data" list then
            // fails, so it cannot pass for an upload that held no products.
            const QString key = QStringLiteral("data");
            return ReplyReader::records<DownloadPriceUploadProductRemoteModel>(
                ReplyReader::requiredArray(object, key, "The upload's reply"), key);
        };
        co_return co_await SignedInRequest::readWith<Result>(request, reader);
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::standard, body);
    co_return result;
}

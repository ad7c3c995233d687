/*
 * Asks the server for the gallery and downloads its files one at a time. getGalleryData builds a
 * bare request with one form field, checks and decodes the reply in a reader, and maps failures
 * through guardRemote. downloadPhoto has no guard of its own because
 * FileDownloaderRepository::download already applies one.
 */
#include "gallery_remote_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/gallery/gallery_remote_model.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "platform/http_client.h"

namespace {

// The name of the request's only form field; no default.
QString galleryParamsImgFor()
{
    return Env::require(QStringLiteral("GALLERY_BODY_PARAM__IMG_FOR"));
}

} // namespace

QCoro::Task<std::pair<int, GalleryRemoteModel>> GalleryRemoteRepository::getGalleryData()
{
    using Result = std::pair<int, GalleryRemoteModel>;
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = SignedInRequest::buildBare(QStringLiteral("GALLERY_API_URL"));
        request.form.add(galleryParamsImgFor(), QStringLiteral("VTX"));
        const auto reader = [](const ReadReply &read) -> Result {
            const QJsonObject object = read.object();
            // Runs before the model is built, so a reply with another HTTP status never yields a
            // gallery or a count.
            requireOk(read.http, "The gallery");
            GalleryRemoteModel model = GalleryRemoteModel::fromMap(object);
            // The count is read before the model is moved into the pair; taking it afterwards
            // would ask a moved-from object.
            Result result{int(model.itemCount()), std::move(model)};
            return result;
        };
        co_return co_await SignedInRequest::readWith<Result>(request, reader);
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<void> GalleryRemoteRepository::downloadPhoto(QString address, QString savePath, Progress progress)
{
    const FileDownloaderRepository downloader;
    // An empty progress is fine here, as the downloader installs its handler only for a callback
    // that is set.
    co_await downloader.download(progress, savePath, address);
}

#include "gallery_remote_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/gallery/gallery_remote_model.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "data/repositories/remote/remote_reply.h"
#include "platform/http_client.h"


namespace {

QString galleryApiUrl()
{
    return Env::value(QStringLiteral("GALLERY_API_URL"));
}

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
        HttpRequest request(galleryApiUrl());
        request.form.add(galleryParamsImgFor(), QStringLiteral("VTX"));
        HttpClient client;
        const HttpReply reply = co_await client.post(request);
        const QJsonObject object = decodeReplyObject(reply.body);
        checkErrorInResponse(object);
        if (reply.statusCode != 200) {
            const QString message = jsonValueText(object.value(QLatin1String("message")));
            throw AppUnknownException(object.contains(QLatin1String("message")) ? message
                                                                                 : QStringLiteral("Something went wrong"),
                                      reply.statusCode, QStringLiteral("The gallery answered with HTTP %1").arg(reply.statusCode));
        }
        GalleryRemoteModel model = GalleryRemoteModel::fromMap(object);
        Result result{int(model.itemCount()), std::move(model)};
        co_return result;
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<void> GalleryRemoteRepository::downloadPhoto(QString address, QString savePath, Progress progress)
{
    const FileDownloaderRepository downloader;
    co_await downloader.download(progress, savePath, address);
}

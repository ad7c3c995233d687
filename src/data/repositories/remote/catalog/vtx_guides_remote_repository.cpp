/*
 * Fetches guide and datasheet descriptions for a product and downloads the files they refer to.
 * Both lookups post a bare request, turn the reply into the same model type and run under
 * guardRemote with the files variant. They separate "nothing there", an empty optional, from a
 * malformed reply, which throws. The file download resolves its address first and does not use the
 * guard.
 */
#include "vtx_guides_remote_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "core/web_address.h"
#include "data/models/remote/catalog/vtx_guide_remote_model.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "platform/http_client.h"

#include <QCoroTimer>

#include <chrono>

QCoro::Task<std::optional<VTXGuideRemoteModel>> VTXGuidesRemoteRepository::getCliGuiGuide(QString kind, QString modelId)
{
    auto body = [&]() -> QCoro::Task<std::optional<VTXGuideRemoteModel>> {
        HttpRequest request = SignedInRequest::buildBare(QStringLiteral("CLI_GUI_API_URL"));
        request.form.add(QStringLiteral("using_part_code"), modelId);
        // A kind other than these two still sends the request, with `doc_request` empty, so the
        // server decides the answer; the model is built with the kind as given.
        const bool known = kind == QLatin1String("cli") || kind == QLatin1String("gui");
        request.form.add(QStringLiteral("doc_request"), known ? kind : QString());
        // Takes its own copy of `kind`, so the reader does not depend on the enclosing frame.
        const auto reader = [kind](const ReadReply &read) -> std::optional<VTXGuideRemoteModel> {
            const QJsonObject object = read.object();
            // Comes before `message` is read, so a refused request fails on its status and not on
            // the shape of its message.
            requireStatusOne(object, "The guide reply");
            const QJsonValue message = object.value(QStringLiteral("message"));
            if (!message.isObject())
                throw ReplyFormatError("The guide reply's \"message\" is not an object");
            VTXGuideRemoteModel guide = VTXGuideRemoteModel::fromMap(message.toObject(), kind);
            std::optional<VTXGuideRemoteModel> found;
            // A well-formed guide without sections counts as no guide, so callers need not test
            // for an empty one.
            if (!guide.sections.isEmpty())
                found = guide;
            return found;
        };
        co_return co_await SignedInRequest::readWithUnchecked<std::optional<VTXGuideRemoteModel>>(request, reader);
    };
    std::optional<VTXGuideRemoteModel> guide =
        co_await guardRemote<std::optional<VTXGuideRemoteModel>>(RemoteFailureVariant::files, body);
    co_return guide;
}

QCoro::Task<std::optional<VTXGuideRemoteModel>> VTXGuidesRemoteRepository::getDatasheet(QString modelId)
{
    auto body = [&]() -> QCoro::Task<std::optional<VTXGuideRemoteModel>> {
        HttpRequest request = SignedInRequest::buildBare(QStringLiteral("DATASHEET_API_URL"));
        request.form.add(QStringLiteral("series"), modelId);
        // None for a reply of null: no datasheet.
        const auto reader = [](const ReadReply &read) -> std::optional<VTXGuideRemoteModel> {
            // Works on the raw value because null is a legitimate answer here; asking for an
            // object straight away would leave no room for it.
            const QJsonValue &value = read.value;
            if (value.isNull())
                return std::nullopt;
            if (!value.isObject())
                throw ReplyFormatError("The datasheet reply is not an object");
            // The reply object itself is the record, unlike the guide reply, which nests it under
            // `message`. The fixed kind marks the model as a datasheet.
            return VTXGuideRemoteModel::fromMap(value.toObject(), QStringLiteral("datasheet"));
        };
        std::optional<VTXGuideRemoteModel> found =
            co_await SignedInRequest::readWithUnchecked<std::optional<VTXGuideRemoteModel>>(request, reader);
        // An empty result is held back for 300 ms before it is returned; a found datasheet returns
        // at once, and a failure skips the wait.
        if (!found)
            co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        co_return found;
    };
    std::optional<VTXGuideRemoteModel> datasheet =
        co_await guardRemote<std::optional<VTXGuideRemoteModel>>(RemoteFailureVariant::files, body);
    co_return datasheet;
}

QCoro::Task<void> VTXGuidesRemoteRepository::downloadGuideData(std::function<void(double)> onProgress, QString savePath,
                                                               QString relativePath)
{
    const FileDownloaderRepository downloader;
    // The downloader needs a full address, while the caller passes a path relative to the web
    // server.
    const QString url = WebAddress::of(relativePath);
    co_await downloader.download(onProgress, savePath, url);
}

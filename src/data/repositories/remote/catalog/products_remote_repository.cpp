/*
 * Fetches the category menu and the product list and saves product images, all as coroutines. Both
 * fetches follow the same path: build the request, check the HTTP status, decode the body, and let
 * guardRemote handle what was thrown on the way, each with its own failure variant. The image
 * download bypasses that guard and leaves failures to the downloader.
 */
#include "products_remote_repository.h"

#include "core/app_workers.h"
#include "core/env.h"
#include "data/models/remote/catalog/product_sidebar_tile_data_remote_model.h"
#include "data/models/remote/catalog/product_list_reply_reader.h"
#include "data/models/remote/catalog/products_list_remote_model.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "data/repositories/remote/signed_in_request.h"
#include "platform/http_client.h"

#include <QJsonArray>

#include <QCoroFuture>
#include <QCoroTimer>

#include <chrono>
#include <utility>

namespace {

// A decoded reply or the text of why it could not be read; worker results carry no exceptions.
template<class T>
struct Decoded {
    // Set on success; when empty, `error` holds the reason. The caller tests this member, because
    // an exception's text may itself be empty.
    std::optional<T> value;
    std::string error;
};

// The category menu's nodes from the decoded reply.
QList<ProductSidebarTileDataRemoteModel> readMenu(const ReadReply &read)
{
    // An empty array is a valid menu and gives an empty list, while any other JSON type is
    // refused.
    if (!read.value.isArray())
        throw ReplyFormatError("The category menu is not a list");
    QList<ProductSidebarTileDataRemoteModel> nodes;
    for (const QJsonValue &node : read.value.toArray()) {
        // One malformed node fails the whole menu, so a caller never gets a tree with silent gaps.
        if (!node.isObject())
            throw ReplyFormatError("A category menu node is not an object");
        nodes.append(ProductSidebarTileDataRemoteModel::fromMap(node.toObject()));
    }
    return nodes;
}

// Runs on a worker, so it takes what it needs as an argument and touches no shared state. The
// exception's type is lost here: fetchProductsList() raises the text again as a ReplyFormatError.
Decoded<ProductsListRemoteModel> decodeProductList(const QByteArray &body)
{
    Decoded<ProductsListRemoteModel> result;
    try {
        result.value = ProductListReplyReader::read(body);
    } catch (const std::exception &error) {
        result.error = error.what();
    }
    return result;
}

} // namespace

QCoro::Task<QList<ProductSidebarTileDataRemoteModel>> ProductsRemoteRepository::getDynamicProductMenu()
{
    // The closure is a named local because its coroutine reaches the captures through it; it has
    // to stay alive until guardRemote completes.
    auto body = [&]() -> QCoro::Task<QList<ProductSidebarTileDataRemoteModel>> {
        HttpReply reply = co_await SignedInRequest::sendUnchecked(
            SignedInRequest::buildBare(QStringLiteral("PRODUCTS_CATEGORY_MENU")));
        requireOk(reply, "The category menu");
        QList<ProductSidebarTileDataRemoteModel> nodes;
        // The reader returns nothing and hands its result over through `nodes`, which stays in
        // this frame while readReceived is awaited.
        const std::function<void(const ReadReply &)> read = [&nodes](const ReadReply &menu) { nodes = readMenu(menu); };
        co_await SignedInRequest::readReceived(std::move(reply), false, read);
        co_return nodes;
    };
    QList<ProductSidebarTileDataRemoteModel> nodes =
        co_await guardRemote<QList<ProductSidebarTileDataRemoteModel>>(RemoteFailureVariant::code500, body);
    co_return nodes;
}

QCoro::Task<ProductsListRemoteModel> ProductsRemoteRepository::fetchProductsList(QString partnerId, QString role)
{
    auto body = [&]() -> QCoro::Task<ProductsListRemoteModel> {
        // The partner and role travel in fields of their own: no role fields, the token header only.
        HttpRequest request = SignedInRequest::buildWithoutRoleFields(QStringLiteral("PRODUCTS_LIST_API_URL"));
        request.form.add(Env::value(QStringLiteral("PRODUCTS_LIST_BODY_PARAM__PARTNER_ID")), partnerId);
        request.form.add(Env::value(QStringLiteral("PRODUCTS_LIST_BODY_PARAM__ROLE")), role);
        request.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
        // Kept in the coroutine's frame, so the client outlives the request that is awaited on it.
        HttpClient client;
        HttpReply reply = co_await client.post(request);
        // Checked before decoding, so the body of an error reply is not parsed as a product list.
        requireOk(reply, "The product list");
        // The body goes to the worker, which frees it once read.
        QFuture<Decoded<ProductsListRemoteModel>> decoding =
            AppWorkers::run(decodeProductList, std::exchange(reply.body, QByteArray()));
        Decoded<ProductsListRemoteModel> decoded = co_await decoding;
        // Thrown inside the guarded body, so a malformed list passes through guardRemote just as a
        // failed request does.
        if (!decoded.value)
            throw ReplyFormatError(decoded.error);
        ProductsListRemoteModel list = std::move(*decoded.value);
        co_return list;
    };
    ProductsListRemoteModel list = co_await guardRemote<ProductsListRemoteModel>(RemoteFailureVariant::standard, body);
    co_return list;
}

QCoro::Task<void> ProductsRemoteRepository::downloadPhoto(QString url, QString localPath,
                                                          std::function<void(double)> onProgress)
{
    // May be a local: the coroutine's frame keeps it until the awaited download ends.
    const FileDownloaderRepository downloader;
    co_await downloader.download(onProgress, localPath, url);
}

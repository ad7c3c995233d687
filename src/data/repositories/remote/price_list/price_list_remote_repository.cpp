/*
 * Downloads the price-list workbook and posts bulk product changes, with failures of both mapped
 * by guardRemote under the code500 variant. The download turns the reply's file text into a result
 * named from a prefix and the injected clock. The four updateProducts overloads differ only in
 * record type, endpoint key, form field and reply list, and hand these to postPriceListUpdate,
 * which posts the rows and reads the answers. The download uses the plain request builder, while
 * the updates pass on the caller's token.
 */
#include "price_list_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/server_workbook_reply.h"
#include "data/repositories/remote/signed_in_request.h"

#include <QJsonArray>

namespace {
const QString kPriceListDownloadKey = QStringLiteral("DOWNLOAD_PRICE_LIST_API_URL");
const QString kPriceListFilePrefix = QStringLiteral("VANTORIX_Price_List");
} // namespace

PriceListRemoteRepository::PriceListRemoteRepository(ServerWorkbookName::Clock clock) : m_clock(std::move(clock)) {}

QString PriceListRemoteRepository::priceListFileName(std::chrono::system_clock::time_point at)
{
    // Uses the same prefix as download(), so a name made here for a given instant follows the same
    // pattern as a downloaded workbook's.
    return ServerWorkbookName::at(kPriceListFilePrefix, at);
}

QCoro::Task<PriceListDownloadedFileResponseRemoteModel>
PriceListRemoteRepository::download(PriceListDownloadFileParamsModel params)
{
    using Result = PriceListDownloadedFileResponseRemoteModel;
    // The lambda refers to params and this, which is sound only because the task is awaited below
    // while this coroutine's frame still holds them.
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = SignedInRequest::build(kPriceListDownloadKey, params.toMap());
        const auto reader = [](const ReadReply &read) {
            return serverWorkbookFile(read, "The price-list download", nullptr);
        };
        QString file = co_await SignedInRequest::readWith<QString>(request, reader);
        // m_clock is read after the reply has arrived, so the repository must outlive the download
        // and the name's time is not that of the request.
        co_return serverWorkbookOf<Result>(std::move(file), kPriceListFilePrefix, m_clock);
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::code500, body);
    co_return result;
}

// --- Bulk product updates ----------------------------------------------------------------------

namespace {

// One bulk update: the rows' JSON list under `field`, the reply's records under `listKey`.
template<class Record>
QCoro::Task<QList<Record>> postPriceListUpdate(QString envKey, QString field, QString rowsJson, QString listKey,
                                               QString token)
{
    auto body = [&]() -> QCoro::Task<QList<Record>> {
        RequestFields own{{field, rowsJson}};
        // All rows travel in one form field, so a call is a single post however many products it
        // changes.
        HttpRequest request = SignedInRequest::buildWithToken(envKey, token, own);
        // send() refuses "0" with its message; anything but "1" is an unexpected reply.
        const auto reader = [listKey](const ReadReply &read) -> QList<Record> {
            // The status is tested before the list, so a reply with status "2" and a valid list
            // still fails. The lambda holds its own copy of listKey.
            const QJsonObject object = read.object();
            requireStatusOne(object, "The product update");
            const QJsonValue list = object.value(listKey);
            // A missing key gives an undefined value and fails here as well, whereas an empty
            // array passes this test.
            if (!list.isArray())
                throw ReplyFormatError("The product update's reply holds no list of answers");
            return ReplyReader::records<Record>(list.toArray(), listKey);
        };
        co_return co_await SignedInRequest::readWith<QList<Record>>(request, reader);
    };
    auto result = co_await guardRemote<QList<Record>>(RemoteFailureVariant::code500, body);
    co_return result;
}

} // namespace

QCoro::Task<QList<PriceListUpdatedStockResponseRemoteModel>>
PriceListRemoteRepository::updateProducts(QList<PriceListStockUpdateParamsModel> rows, QString token)
{
    // Not a coroutine itself: the arguments go by value into the helper's frame, so the returned
    // task doesn't depend on rows or token here.
    return postPriceListUpdate<PriceListUpdatedStockResponseRemoteModel>(
        QStringLiteral("PRICE_LIST_STOCK_UPDATE_API_URL"), QStringLiteral("stock_list"), priceListRowsJson(rows),
        QStringLiteral("data"), token);
}

QCoro::Task<QList<PriceListUpdatedPriceResponseRemoteModel>>
PriceListRemoteRepository::updateProducts(QList<PriceListPriceUpdateParamsModel> rows, QString token)
{
    return postPriceListUpdate<PriceListUpdatedPriceResponseRemoteModel>(
        QStringLiteral("PRICE_LIST_PRICE_UPDATE_API_URL"), QStringLiteral("price_list"), priceListRowsJson(rows),
        QStringLiteral("data"), token);
}

QCoro::Task<QList<PriceListUpdatedCartonResponseRemoteModel>>
PriceListRemoteRepository::updateProducts(QList<PriceListCartonUpdateParamsModel> rows, QString token)
{
    return postPriceListUpdate<PriceListUpdatedCartonResponseRemoteModel>(
        QStringLiteral("PRICE_LIST_CARTON_UPDATE_API_URL"), QStringLiteral("carton_list"), priceListRowsJson(rows),
        QStringLiteral("data"), token);
}

QCoro::Task<QList<PriceListUpdatedStockColorResponseRemoteModel>>
PriceListRemoteRepository::updateProducts(QList<PriceListStockColorUpdateParamsModel> rows, QString token)
{
    // The answers of this update are under "product_list", not under "data" as for the other three
    // kinds.
    return postPriceListUpdate<PriceListUpdatedStockColorResponseRemoteModel>(
        QStringLiteral("PRICE_LIST_STOCK_COLOR_UPDATE_API_URL"), QStringLiteral("stock_color"), priceListRowsJson(rows),
        QStringLiteral("product_list"), token);
}

// --- End of bulk product updates -----------------------------------------------------------------

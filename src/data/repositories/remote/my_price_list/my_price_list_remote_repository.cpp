/*
 * Serves the partner's own price list: reading the products, fetching a workbook of them, and
 * changing one price or stock figure. The calls share the code500 failure variant and signed-in
 * requests built from the keys below. The product list is read entry by entry here, the workbook
 * goes through downloadServerWorkbook, and both updates go through postUpdate. The clock is the
 * only state kept between calls, and only download uses it.
 */
#include "my_price_list_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/my_price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_figure_params_model.h"
#include "data/models/remote/partner_product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/server_workbook_reply.h"
#include "data/repositories/remote/signed_in_request.h"

#include <QJsonArray>

#include <stdexcept>

namespace {
// These are the names of settings, not addresses; SignedInRequest::build receives the name
// together with the call's own fields.
const QString kProductListKey = QStringLiteral("PARTNER_PANEL_PRODUCT_LIST_API_URL");
const QString kDownloadKey = QStringLiteral("PARTNER_PANEL_DOWNLOAD_PRICE_API_URL");
const QString kPriceUpdateKey = QStringLiteral("PARTNER_PANEL_UPDATE_PRODUCT_PRICE_API_URL");
const QString kStockUpdateKey = QStringLiteral("PARTNER_PANEL_UPDATE_PRODUCT_STOCK_API_URL");

// An update's reply: "status" exactly "1" succeeds; one holding "0" is a refusal; anything else
// is a plain failure.
QCoro::Task<void> postUpdate(QString envKey, RequestFields own)
{
    auto body = [&]() -> QCoro::Task<void> {
        HttpRequest request = SignedInRequest::build(envKey, own);
        // There is nothing to return from an update, so the reader gives a bool that is dropped;
        // its real result is whether the status check throws.
        const auto reader = [](const ReadReply &read) -> bool {
            const QJsonObject object = read.object();
            requireStatusOneRefusingAnyZero(object, "The partner panel");
            return true;
        };
        co_await SignedInRequest::readWith<bool>(request, reader);
    };
    co_await guardRemote<void>(RemoteFailureVariant::code500, body);
}

} // namespace

MyPriceListRemoteRepository::MyPriceListRemoteRepository(ServerWorkbookName::Clock clock) : m_clock(std::move(clock)) {}

QCoro::Task<QList<PartnerProductRemoteModel>> MyPriceListRemoteRepository::fetchProductsList(QString countryIso,
                                                                                             QString partnerId)
{
    using Result = QList<PartnerProductRemoteModel>;
    // The fields are captured by reference from this coroutine's parameters, which stay alive
    // because the guard is awaited below.
    auto body = [&]() -> QCoro::Task<Result> {
        RequestFields own{{QStringLiteral("partner_id"), partnerId}, {QStringLiteral("country_iso"), countryIso}};
        HttpRequest request = SignedInRequest::build(kProductListKey, own);
        const auto reader = [](const ReadReply &read) -> Result {
            const HttpReply &reply = read.http;
            const QJsonObject object = read.object();
            // The HTTP check comes before the list is examined, so a reply outside 200 fails even
            // when it carries a well-formed list.
            requireOk(reply, "The partner price list");
            Result products;
            // A reply without the list (or with null) is no news: taken as empty, the next
            // cross-check would delete every stored partner product.
            const QJsonValue list = object.value(QLatin1String("partner_product_list"));
            if (list.isUndefined() || list.isNull())
                throw ReplyFormatError("The partner price list reply holds no partner_product_list");
            // Text, a number or an object under the key fails here. An empty array is a valid
            // answer: the loop then runs zero times and the result is an empty list.
            if (!list.isArray())
                throw ReplyFormatError("The partner price list reply holds no list");
            // One malformed entry fails the whole call instead of being skipped, since a shortened
            // list would look like products removed on the server.
            for (const QJsonValue &entry : list.toArray())
                products.append(PartnerProductRemoteModel::fromMap(
                    ReplyReader::objectElement(entry, QStringLiteral("partner_product_list"))));
            return products;
        };
        co_return co_await SignedInRequest::readWith<Result>(request, reader);
    };
    auto result = co_await guardRemote<Result>(RemoteFailureVariant::code500, body);
    co_return result;
}

QCoro::Task<MyPriceListDownloadedFileResponseRemoteModel>
MyPriceListRemoteRepository::download(MyPriceListDownloadFileParamsModel params)
{
    using Result = MyPriceListDownloadedFileResponseRemoteModel;
    // Passed on as a callable, so the request is built inside downloadServerWorkbook; it reads
    // params by reference, and they must therefore outlive the await below.
    const auto build = [&] { return SignedInRequest::build(kDownloadKey, params.toMap()); };
    auto result =
        co_await downloadServerWorkbook<Result>(build, RemoteFailureVariant::code500, "The partner price-list download",
                                                nullptr, QStringLiteral("My_Price_List"), m_clock);
    co_return result;
}

QCoro::Task<void> MyPriceListRemoteRepository::updateProductPriceData(MyPriceListProductFigureParamsModel params)
{
    // The price and stock updates take the same params type; the field name given to toMap and the
    // settings key are what tell them apart, so the two must be changed as a pair.
    co_await postUpdate(kPriceUpdateKey, params.toMap(QStringLiteral("product_price")));
}

QCoro::Task<void> MyPriceListRemoteRepository::updateProductStocksData(MyPriceListProductFigureParamsModel params)
{
    co_await postUpdate(kStockUpdateKey, params.toMap(QStringLiteral("product_stock")));
}

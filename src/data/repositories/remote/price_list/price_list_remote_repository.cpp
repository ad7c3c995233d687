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
    return ServerWorkbookName::at(kPriceListFilePrefix, at);
}

QCoro::Task<PriceListDownloadedFileResponseRemoteModel>
PriceListRemoteRepository::download(PriceListDownloadFileParamsModel params)
{
    using Result = PriceListDownloadedFileResponseRemoteModel;
    auto body = [&]() -> QCoro::Task<Result> {
        HttpRequest request = SignedInRequest::build(kPriceListDownloadKey, params.toMap());
        const auto reader = [](const ReadReply &read) {
            return serverWorkbookFile(read, "The price-list download", nullptr);
        };
        QString file = co_await SignedInRequest::readWith<QString>(request, reader);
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
        HttpRequest request = SignedInRequest::buildWithToken(envKey, token, own);
        // send() refuses "0" with its message; anything but "1" is an unexpected reply.
        const auto reader = [listKey](const ReadReply &read) -> QList<Record> {
            const QJsonObject object = read.object();
            requireStatusOne(object, "The product update");
            const QJsonValue list = object.value(listKey);
            if (!list.isArray())
                throw ReplyFormatError("The product update's reply holds no list of answers");
            QList<Record> records;
            for (const QJsonValue &element : list.toArray())
                records.append(Record::fromMap(ReplyReader::objectElement(element, listKey)));
            return records;
        };
        co_return co_await SignedInRequest::readWith<QList<Record>>(request, reader);
    };
    auto result = co_await guardRemote<QList<Record>>(RemoteFailureVariant::code500, body);
    co_return result;
}

} // namespace

// One bulk update of this repository: its rows, the env key of its address, the field the rows go
// under and the reply's list of answers.
#define VTX_PRICE_LIST_UPDATE(Answer, name, Row, envKey, field, listKey)                                               \
    QCoro::Task<QList<Answer>> PriceListRemoteRepository::name(QList<Row> rows, QString token)                         \
    {                                                                                                                  \
        return postPriceListUpdate<Answer>(QStringLiteral(envKey), QStringLiteral(field), priceListRowsJson(rows),     \
                                           QStringLiteral(listKey), token);                                            \
    }

VTX_PRICE_LIST_UPDATE(PriceListUpdatedStockResponseRemoteModel, updateProductsStocksData,
                      PriceListStockUpdateParamsModel, "PRICE_LIST_STOCK_UPDATE_API_URL", "stock_list", "data")
VTX_PRICE_LIST_UPDATE(PriceListUpdatedPriceResponseRemoteModel, updateProductsPricesData,
                      PriceListPriceUpdateParamsModel, "PRICE_LIST_PRICE_UPDATE_API_URL", "price_list", "data")
VTX_PRICE_LIST_UPDATE(PriceListUpdatedCartonResponseRemoteModel, updateProductsCartonData,
                      PriceListCartonUpdateParamsModel, "PRICE_LIST_CARTON_UPDATE_API_URL", "carton_list", "data")
VTX_PRICE_LIST_UPDATE(PriceListUpdatedStockColorResponseRemoteModel, updateProductsStockColorData,
                      PriceListStockColorUpdateParamsModel, "PRICE_LIST_STOCK_COLOR_UPDATE_API_URL", "stock_color",
                      "product_list")

#undef VTX_PRICE_LIST_UPDATE

// --- End of bulk product updates -----------------------------------------------------------------

#pragma once

#include "data/models/remote/params/price_list_update_params_models.h"
#include "data/models/remote/price_list/price_list_updated_response_remote_models.h"
#include "data/repositories/remote/server_workbook_name.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

struct PriceListDownloadFileParamsModel;
struct PriceListDownloadedFileResponseRemoteModel;

// The Price List section's server calls (signed-in requests). A socket failure is "No Internet
// Connection" with code 500; a refusal is raised again as AppUnknownException.
class PriceListRemoteRepository final {
public:
    // The clock names the made workbooks (tests give a fixed one).
    explicit PriceListRemoteRepository(ServerWorkbookName::Clock clock = &ServerWorkbookName::now);

    // --- Price-list workbook ----------------------------------------------------------------
    // The back-end's workbook of the request's rows and columns, named "VANTORIX_Price_List_"
    // with the local date and the same instant in microseconds. A reply outside HTTP 200, no
    // object or without a text "file" is a plain failure.
    QCoro::Task<PriceListDownloadedFileResponseRemoteModel> download(PriceListDownloadFileParamsModel params);

    // The workbook's name at that instant.
    [[nodiscard]] static QString priceListFileName(std::chrono::system_clock::time_point at);

    // --- Bulk product updates ----------------------------------------------------------------
    // Each kind of rows has its call: it posts all rows as one JSON list in one form field and
    // returns the back-end's new values per product, in the reply's order. Only a "status" of exactly "1" succeeds; "0"
    // raises AppUnknownException with the reply's message (code 404); a socket failure is "No Internet Connection"
    // (500). Any other status ("10", "-1") or a reply of another shape fails with an error outside the AppException
    // family.
    QCoro::Task<QList<PriceListUpdatedStockResponseRemoteModel>>
    updateProducts(QList<PriceListStockUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedPriceResponseRemoteModel>>
    updateProducts(QList<PriceListPriceUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedCartonResponseRemoteModel>>
    updateProducts(QList<PriceListCartonUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedStockColorResponseRemoteModel>>
    updateProducts(QList<PriceListStockColorUpdateParamsModel> rows, QString token);
    // --- End of bulk product updates -----------------------------------------------------------

private:
    ServerWorkbookName::Clock m_clock;
};

#pragma once

#include "data/models/remote/params/price_list_update_params_models.h"
#include "data/models/remote/price_list/price_list_updated_response_remote_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The price-list section's calls to the back-end (signed-in requests).
class PriceListRemoteRepository final {
public:
    // --- Bulk product updates ----------------------------------------------------------------
    // Each posts all rows as one JSON list in one form field and returns the back-end's new values
    // per product, in the reply's order. A "status" holding "1" succeeds; one holding "0" raises
    // AppUnknownException with the reply's message (code 404); a socket failure is "No Internet
    // Connection" (500). A reply of another shape fails with an error outside the AppException
    // family.
    QCoro::Task<QList<PriceListUpdatedStockResponseRemoteModel>>
    updateProductsStocksData(QList<PriceListStockUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedPriceResponseRemoteModel>>
    updateProductsPricesData(QList<PriceListPriceUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedCartonResponseRemoteModel>>
    updateProductsCartonData(QList<PriceListCartonUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedStockColorResponseRemoteModel>>
    updateProductsStockColorData(QList<PriceListStockColorUpdateParamsModel> rows, QString token);
    // --- End of bulk product updates -----------------------------------------------------------
};

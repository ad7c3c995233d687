#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/remote/params/price_list_update_params_models.h"
#include "data/models/remote/price_list/price_list_updated_response_remote_models.h"

#include <QCoroTask>
#include <QList>

#include <memory>

class PriceListRemoteRepository;

// The price-list section's controller.
class PriceListController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(PriceListController)
public:
    PriceListController();
    ~PriceListController() override;

    // --- Bulk product updates (the product editor) ----------------------------------------------
    // Each forwards to the repository call of the same role; failures pass through.
    QCoro::Task<QList<PriceListUpdatedStockResponseRemoteModel>>
    updateProductsStocksData(QList<PriceListStockUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedPriceResponseRemoteModel>>
    updateProductsPricesData(QList<PriceListPriceUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedCartonResponseRemoteModel>>
    updateProductsCartonData(QList<PriceListCartonUpdateParamsModel> rows, QString token);
    QCoro::Task<QList<PriceListUpdatedStockColorResponseRemoteModel>>
    updateProductsStocksColorsData(QList<PriceListStockColorUpdateParamsModel> rows, QString token);
    // --- End of bulk product updates -------------------------------------------------------------

private:
    std::unique_ptr<PriceListRemoteRepository> m_remoteRepository;
};

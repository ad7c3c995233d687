#include "price_list_controller.h"

#include "data/repositories/remote/price_list/price_list_remote_repository.h"

PriceListController::PriceListController() : m_remoteRepository(std::make_unique<PriceListRemoteRepository>()) {}

PriceListController::~PriceListController() = default;

// --- Bulk product updates (the product editor) ----------------------------------------------------

QCoro::Task<QList<PriceListUpdatedStockResponseRemoteModel>>
PriceListController::updateProductsStocksData(QList<PriceListStockUpdateParamsModel> rows, QString token)
{
    auto result = co_await m_remoteRepository->updateProductsStocksData(std::move(rows), std::move(token));
    co_return result;
}

QCoro::Task<QList<PriceListUpdatedPriceResponseRemoteModel>>
PriceListController::updateProductsPricesData(QList<PriceListPriceUpdateParamsModel> rows, QString token)
{
    auto result = co_await m_remoteRepository->updateProductsPricesData(std::move(rows), std::move(token));
    co_return result;
}

QCoro::Task<QList<PriceListUpdatedCartonResponseRemoteModel>>
PriceListController::updateProductsCartonData(QList<PriceListCartonUpdateParamsModel> rows, QString token)
{
    auto result = co_await m_remoteRepository->updateProductsCartonData(std::move(rows), std::move(token));
    co_return result;
}

QCoro::Task<QList<PriceListUpdatedStockColorResponseRemoteModel>>
PriceListController::updateProductsStocksColorsData(QList<PriceListStockColorUpdateParamsModel> rows, QString token)
{
    auto result = co_await m_remoteRepository->updateProductsStockColorData(std::move(rows), std::move(token));
    co_return result;
}

// --- End of bulk product updates -------------------------------------------------------------------

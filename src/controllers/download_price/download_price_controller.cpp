/*
 * Runs the price workbook exports and uploads and restores the section's choices at sign-out. An
 * export normally goes straight to the repository, but the kind `all` is rebuilt as a price-list
 * request and handed to PriceListController, whose reply is repacked into this section's reply
 * type. Both routes therefore look the same to the caller. Uploads pass through to the repository
 * unchanged.
 */
#include "download_price_controller.h"

#include "download_price_export_rows.h"

#include "controllers/auth_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/download_price/download_price_downloaded_file_response_remote_model.h"
#include "data/models/remote/download_price/download_price_upload_file_params_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "data/repositories/remote/download_price/download_price_remote_repository.h"

DownloadPriceController::DownloadPriceController() : m_repository(std::make_unique<DownloadPriceRemoteRepository>()) {}

DownloadPriceController::~DownloadPriceController() = default;

void DownloadPriceController::logout()
{
    // Assigning these bindable properties notifies their observers when the value changes, so
    // bound views follow the sign-out.
    m_downloadActionType = DownloadPriceDownloadActionType::price;
    m_downloadType = DownloadPriceDownloadTypeEnum::category;
    reset();
}

void DownloadPriceController::setRepository(std::unique_ptr<DownloadPriceRemoteRepository> repository)
{
    // The previous repository is destroyed here, so no call may still be running on it.
    m_repository = std::move(repository);
}

QCoro::Task<DownloadPriceDownloadedFileResponseRemoteModel>
DownloadPriceController::download(DownloadPriceDownloadFileParamsModel params, QString token)
{
    // The kind is read before the parameters are moved into the repository call. The token is used
    // only on this route.
    if (params.kind != DownloadPriceDownloadActionType::all) {
        auto file = co_await m_repository->download(std::move(params), std::move(token));
        co_return file;
    }
    // "All" is the price-list workbook of the same rows, under the price-list columns.
    PriceListDownloadFileParamsModel priceList;
    priceList.custSetting = getCustSettings();
    priceList.productList.reserve(params.productList.size());
    for (const DownloadPriceDownloadProductParamsModel &row : params.productList)
        priceList.productList.append(priceListRowOf(row));
    // Role, group and account type come from the login record as it is at the moment of the
    // export, not from the caller's parameters.
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    priceList.role = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::role);
    priceList.group = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::group);
    priceList.accountType = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::accountType);
    const PriceListDownloadedFileResponseRemoteModel made =
        co_await PriceListController::instance().download(priceList);
    co_return DownloadPriceDownloadedFileResponseRemoteModel{made.fileName, made.file};
}

QCoro::Task<QList<DownloadPriceUploadProductRemoteModel>>
DownloadPriceController::upload(DownloadPriceUploadFileParamsModel params, QString token)
{
    // Not a coroutine itself: it hands the repository's task straight to the caller, who awaits
    // it.
    return m_repository->upload(std::move(params), std::move(token));
}

/*
 * Keeps the price list's edit mode and passes downloads on to the repository it owns; the category
 * lists and their reset come from the base class.
 */
#include "price_list_controller.h"

#include "constants/app_styles.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "data/repositories/remote/price_list/price_list_remote_repository.h"

PriceListController::PriceListController() : m_repository(std::make_unique<PriceListRemoteRepository>()) {}

PriceListController::~PriceListController() = default;

AppTextStyle PriceListController::tableHeaderStyle()
{
    // The values' text colour at 85% opacity, which sets headers apart from values.
    return AppTextStyle{AppColors::withOpacity(styles().colors().textColor, 0.85), 400, 15};
}

AppTextStyle PriceListController::tableValueStyle()
{
    return AppTextStyle{styles().colors().textColor, 400, 16};
}

void PriceListController::logout()
{
    m_editMode = false;
    reset();
}

void PriceListController::setRepository(std::unique_ptr<PriceListRemoteRepository> repository)
{
    // The former repository is destroyed by this assignment, so no call may still be using it.
    m_repository = std::move(repository);
}

QCoro::Task<PriceListDownloadedFileResponseRemoteModel>
PriceListController::download(PriceListDownloadFileParamsModel params)
{
    return m_repository->download(std::move(params));
}

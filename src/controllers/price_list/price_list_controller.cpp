#include "price_list_controller.h"

#include "constants/app_styles.h"
#include "controllers/settings/settings_controller.h"
#include "core/worker_release.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "data/repositories/remote/price_list/price_list_remote_repository.h"

PriceListController::PriceListController() : m_repository(std::make_unique<PriceListRemoteRepository>())
{
    m_filteredCategoryProducts = emptyCategoryProducts();
}

PriceListController::~PriceListController() = default;

AppTextStyle PriceListController::tableHeaderStyle()
{
    return AppTextStyle{AppColors::withOpacity(styles().colors().textColor, 0.85), 400, 15};
}

AppTextStyle PriceListController::tableValueStyle()
{
    return AppTextStyle{styles().colors().textColor, 400, 16};
}

PriceListController::CategoryProducts PriceListController::emptyCategoryProducts()
{
    CategoryProducts map;
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    if (!tree)
        return map;
    for (int i = 0; i < tree->productTabs.size(); ++i)
        map.insert(i, {});
    return map;
}

void PriceListController::setFilteredCategoryProducts(int categoryIndex, QList<ProductLocalModelV2> products)
{
    CategoryProducts map = m_filteredCategoryProducts.value();
    map.insert(categoryIndex, std::move(products));
    // The map let go holds the category's replaced list (its last holder when nobody shares it).
    WorkerRelease::replaceIn(m_filteredCategoryProducts, std::move(map));
}

void PriceListController::reset()
{
    WorkerRelease::replaceIn(m_filteredCategoryProducts, emptyCategoryProducts());
}

void PriceListController::logout()
{
    m_editMode = false;
    reset();
}

void PriceListController::setRepository(std::unique_ptr<PriceListRemoteRepository> repository)
{
    m_repository = std::move(repository);
}

QCoro::Task<PriceListDownloadedFileResponseRemoteModel>
PriceListController::download(PriceListDownloadFileParamsModel params)
{
    return m_repository->download(std::move(params));
}

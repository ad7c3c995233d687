#pragma once

#include "core/bindable_field.h"
#include "constants/app_text_style.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/download_price/download_price_enums.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QProperty>

#include <memory>

class DownloadPriceRemoteRepository;
struct DownloadPriceDownloadFileParamsModel;
struct DownloadPriceDownloadedFileResponseRemoteModel;
struct DownloadPriceUploadFileParamsModel;
struct DownloadPriceUploadProductRemoteModel;

// The Download Price section's state: the export kind and scope chosen last, the products its
// page last showed in each category under its search and facets, and the export and upload
// calls. Survives the page; sign-out puts it back to a price export of the category.
class DownloadPriceController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(DownloadPriceController)
public:
    using CategoryProducts = QMap<int, QList<ProductLocalModelV2>>;

    DownloadPriceController();
    ~DownloadPriceController() override;

    // The table's header and value text styles (those of the Price List).
    [[nodiscard]] static AppTextStyle tableHeaderStyle();
    [[nodiscard]] static AppTextStyle tableValueStyle();

    // --- State ------------------------------------------------------------------------------
    VTX_BINDABLE_READ(DownloadPriceDownloadActionType, downloadActionType, DownloadActionType)
    void setDownloadActionType(DownloadPriceDownloadActionType kind) { m_downloadActionType = kind; }

    VTX_BINDABLE_READ(DownloadPriceDownloadTypeEnum, downloadType, DownloadType)
    void setDownloadType(DownloadPriceDownloadTypeEnum scope) { m_downloadType = scope; }

    VTX_BINDABLE_READ(CategoryProducts, filteredCategoryProducts, FilteredCategoryProducts)
    // Publishes the list a category tab shows under its filters.
    void setFilteredCategoryProducts(int categoryIndex, QList<ProductLocalModelV2> products);

    // One empty list per category of the catalog tree (none without a tree).
    void reset();
    // A price export of the category, then reset().
    void logout() override;

    // --- Server calls -----------------------------------------------------------------------
    // The workbook of the rows; the kind `all` is the price-list workbook of the same rows.
    QCoro::Task<DownloadPriceDownloadedFileResponseRemoteModel> download(DownloadPriceDownloadFileParamsModel params,
                                                                         QString token);
    QCoro::Task<QList<DownloadPriceUploadProductRemoteModel>> upload(DownloadPriceUploadFileParamsModel params,
                                                                     QString token);

    // Replaces the repository (tests: a fixed clock).
    void setRepository(std::unique_ptr<DownloadPriceRemoteRepository> repository);

Q_SIGNALS:
    void downloadActionTypeChanged();
    void downloadTypeChanged();
    void filteredCategoryProductsChanged();

private:
    std::unique_ptr<DownloadPriceRemoteRepository> m_repository;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DownloadPriceController, DownloadPriceDownloadActionType, m_downloadActionType,
                                         DownloadPriceDownloadActionType::price,
                                         &DownloadPriceController::downloadActionTypeChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DownloadPriceController, DownloadPriceDownloadTypeEnum, m_downloadType,
                                         DownloadPriceDownloadTypeEnum::category,
                                         &DownloadPriceController::downloadTypeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(DownloadPriceController, CategoryProducts, m_filteredCategoryProducts,
                               &DownloadPriceController::filteredCategoryProductsChanged)
};

#pragma once

#include "core/bindable_field.h"
#include "controllers/price_list/category_products_controller.h"
#include "core/controller_registry.h"
#include "data/models/remote/download_price/download_price_enums.h"

#include <QCoroTask>
#include <QList>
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
class DownloadPriceController final : public CategoryProductsController {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(DownloadPriceController)
public:
    DownloadPriceController();
    ~DownloadPriceController() override;

    // --- State ------------------------------------------------------------------------------
    VTX_BINDABLE_READ(DownloadPriceDownloadActionType, downloadActionType, DownloadActionType)
    void setDownloadActionType(DownloadPriceDownloadActionType kind) { m_downloadActionType = kind; }

    VTX_BINDABLE_READ(DownloadPriceDownloadTypeEnum, downloadType, DownloadType)
    void setDownloadType(DownloadPriceDownloadTypeEnum scope) { m_downloadType = scope; }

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

private:
    std::unique_ptr<DownloadPriceRemoteRepository> m_repository;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DownloadPriceController, DownloadPriceDownloadActionType, m_downloadActionType,
                                         DownloadPriceDownloadActionType::price,
                                         &DownloadPriceController::downloadActionTypeChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(DownloadPriceController, DownloadPriceDownloadTypeEnum, m_downloadType,
                                         DownloadPriceDownloadTypeEnum::category,
                                         &DownloadPriceController::downloadTypeChanged)
};

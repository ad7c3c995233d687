#pragma once

#include "core/bindable_field.h"
#include "constants/app_text_style.h"
#include "controllers/price_list/category_products_controller.h"
#include "core/controller_registry.h"
#include "data/models/remote/params/price_list_update_params_models.h"
#include "data/models/remote/price_list/price_list_updated_response_remote_models.h"
#include "data/repositories/remote/price_list/price_list_remote_repository.h"

#include <QCoroTask>
#include <QList>
#include <QProperty>

#include <memory>

struct PriceListDownloadFileParamsModel;
struct PriceListDownloadedFileResponseRemoteModel;

// The Price List section's state: its edit mode, the products its page last showed in each
// category under its search and facets, and the workbook export. Survives the page; sign-out
// puts it back to download mode with empty lists.
class PriceListController final : public CategoryProductsController {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(PriceListController)
public:
    PriceListController();
    ~PriceListController() override;

    // The table's header and value text styles.
    [[nodiscard]] static AppTextStyle tableHeaderStyle();
    [[nodiscard]] static AppTextStyle tableValueStyle();

    // --- State ------------------------------------------------------------------------------
    VTX_BINDABLE_READ(bool, editMode, EditMode)
    void setEditMode(bool on) { m_editMode = on; }

    // Download mode, then reset().
    void logout() override;

    // --- Workbook export --------------------------------------------------------------------
    QCoro::Task<PriceListDownloadedFileResponseRemoteModel> download(PriceListDownloadFileParamsModel params);

    // --- Bulk product updates (the product editor) ----------------------------------------------
    // Forwards the rows to the repository's call for their kind; failures pass through.
    template<class Row>
    auto updateProducts(QList<Row> rows, QString token)
    {
        return m_repository->updateProducts(std::move(rows), std::move(token));
    }
    // --- End of bulk product updates -------------------------------------------------------------

    // Replaces the repository (tests: a fixed clock).
    void setRepository(std::unique_ptr<PriceListRemoteRepository> repository);

Q_SIGNALS:
    void editModeChanged();

private:
    std::unique_ptr<PriceListRemoteRepository> m_repository;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(PriceListController, bool, m_editMode, false,
                                         &PriceListController::editModeChanged)
};

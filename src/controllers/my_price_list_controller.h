#pragma once

#include "core/bindable_field.h"
#include "constants/app_text_style.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/worker_release.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/remote/partner_product_remote_model.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>

#include <memory>

class MyPriceListRemoteRepository;
struct MyPriceListDownloadFileParamsModel;
struct MyPriceListDownloadedFileResponseRemoteModel;
struct MyPriceListProductFigureParamsModel;
class PartnerProductsLocalRepository;

// The partner's own price list ("My Price List"), for partners and their team members: the
// fetched products, the stored ones and the map the partner page shows. The synchronisation run
// and the sign-in drive its phases.
class MyPriceListController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(MyPriceListController)
public:
    // Model id to record, in the order of the list it was built from.
    using ProductsMap = QList<std::pair<QString, PartnerProductLocalModel>>;

    MyPriceListController();
    ~MyPriceListController() override;

    // The partner table's header and value text styles: the Price List's.
    [[nodiscard]] static AppTextStyle tableHeaderStyle();
    [[nodiscard]] static AppTextStyle tableValueStyle();

    void onInit() override;
    // Edit mode off and every list emptied; the stored list is cleared too.
    void logout() override;

    VTX_BINDABLE_FIELD(bool, editMode, EditMode)
    VTX_BINDABLE_READ(QList<PartnerProductLocalModel>, filteredProducts, FilteredProducts)
    // A replaced large list is freed on a worker.
    void setFilteredProducts(QList<PartnerProductLocalModel> value)
    {
        WorkerRelease::replaceIn(m_filteredProducts, std::move(value));
    }
    QList<PartnerProductRemoteModel> remoteProducts;
    VTX_BINDABLE_FIELD(ProductsMap, products, Products)
    QList<PartnerProductLocalModel> localProducts;
    VTX_BINDABLE_READ(QList<PartnerProductLocalModel>, selectedProducts, SelectedProducts)
    void setSelectedProducts(QList<PartnerProductLocalModel> value)
    {
        WorkerRelease::replaceIn(m_selectedProducts, std::move(value));
    }

    // Empties the fetched and local lists, then fetches the partner's products.
    QCoro::Task<void> fetchProductsFromApi(QString countryIso, QString partnerId);
    // Stores every fetched product (replacing the stored one of its model id), then publishes.
    QCoro::Task<void> setupProducts();
    // Deletes the stored products the last fetch no longer lists (nothing unless that fetch
    // returned a list); waits 200 ms.
    QCoro::Task<void> crossCheckProductsForDeletedItems();
    // Reads every stored product and publishes them.
    QCoro::Task<void> loadProducts();
    // Stores edited records in place of their stored ones and publishes.
    QCoro::Task<void> updateProductsData(QList<PartnerProductLocalModel> records);
    // One server request each; the record is patched by the caller.
    QCoro::Task<void> updateProductPriceData(MyPriceListProductFigureParamsModel params);
    QCoro::Task<void> updateProductStocksData(MyPriceListProductFigureParamsModel params);
    QCoro::Task<MyPriceListDownloadedFileResponseRemoteModel> download(MyPriceListDownloadFileParamsModel params);
    // Does nothing; the partner page's search reset.
    void reset() {}

    [[nodiscard]] static ProductsMap mapOf(const QList<PartnerProductLocalModel> &records);
    // The published records of the given copies (pins), in their order: the one of the same
    // model id, else of the same code (a reload can bring new model ids); a copy the list no
    // longer holds is left out. An edit or a synchronisation so shows in every copy.
    [[nodiscard]] QList<PartnerProductLocalModel> currentRecordsOf(const QList<PartnerProductLocalModel> &copies) const;

    // Replaces the server calls (tests: a fixed clock).
    void setRemoteRepository(std::unique_ptr<MyPriceListRemoteRepository> repository);

private:
    bool m_fetchedListHeld = false;
    std::unique_ptr<MyPriceListRemoteRepository> m_remote;
    std::unique_ptr<PartnerProductsLocalRepository> m_local;

    QProperty<bool> m_editMode{false};
    QProperty<QList<PartnerProductLocalModel>> m_filteredProducts;
    QProperty<ProductsMap> m_products;
    QProperty<QList<PartnerProductLocalModel>> m_selectedProducts;
};

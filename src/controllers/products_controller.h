#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/product_sidebar_tile_data_entity.h"
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/favorite_products.h"
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/remote/catalog/open_order_remote_model.h"

#include <QCoroTask>
#include <QMap>
#include <QProperty>

#include <chrono>
#include <memory>
#include <optional>

struct CLIGuideLocalModelV2;
struct DatasheetLocalModelV2;
struct GUIGuideLocalModelV2;
struct ProductProcessEntry;

// The pauses of the catalog stages; tests shorten them.
struct CatalogPauses {
    std::chrono::milliseconds afterProductList{500};
    std::chrono::milliseconds afterImage{200};
    std::chrono::milliseconds afterGuideSection{75};
};

// The one holder of the product catalog: the products in catalog (priority) order, the
// favourites, the signed-in user's open-order quantities, the catalog position last opened and
// the counters of a synchronisation run. It also carries the catalog stages that the
// synchronisation run calls in turn: fetch, set-up, cross-check, images and guides.
class ProductsController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(ProductsController)
public:
    ProductsController();
    ~ProductsController() override;

    [[nodiscard]] static CatalogPauses &pauses();

    // Loads the stored catalog, then the favourites and open orders; failures go to the global
    // error handler.
    void onInit() override;
    // Per-user state kept in memory only: the products chosen for the multi-product editor.
    void logout() override;

    // --- Catalog -----------------------------------------------------------------------------
    // Replaces `products` by the stored catalog in catalog order; a failed read leaves it as it
    // was and passes on.
    QCoro::Task<void> loadProducts();
    QCoro::Task<void> saveProductLocalModelV2(ProductLocalModelV2 product);
    // Stores every product of the catalog; on a failure retries one by one, deleting and storing
    // again a product whose write fails; a second failure passes on.
    QCoro::Task<void> saveAllProductsToLocalDb();
    QCoro::Task<void> clearAllProducts();
    // Takes edited products into the catalog (their serverUpdatedAt becomes now) and stores them.
    QCoro::Task<void> updateProductsData(QList<ProductLocalModelV2> editedProducts);
    // Sign-out: strips the signed-in data of every product in memory and stores them all in one
    // batch on the store's worker thread; nothing is published.
    QCoro::Task<void> reset();
    // The sign-out step: the previous user's prices, stock, open orders and partner price-list
    // products leave memory and the store.
    QCoro::Task<void> signOutCleanup();

    // --- Open orders ---------------------------------------------------------------------------
    QCoro::Task<void> loadOpenOrders();
    QCoro::Task<void> updateOpenOrders(QList<OpenOrderRemoteModel> entries);
    QCoro::Task<void> deleteOpenOrders();
    [[nodiscard]] const QList<OpenOrderLocalModel> &openOrders() const { return m_openOrders; }

    // --- Favourites ----------------------------------------------------------------------------
    QCoro::Task<void> getAllFavoriteProducts();
    // The favourites map changes at once; the store write is awaited and its failure passes to
    // the caller (the in-memory change stays until the next start reloads the store).
    QCoro::Task<void> favoriteProduct(QString modelId);
    QCoro::Task<void> unFavoriteProduct(QString modelId);
    // Forgets the stored favourites whose product is no longer in the catalog. Runs only after a
    // complete synchronisation and never against an empty catalog.
    QCoro::Task<void> pruneFavorites();

    // --- Catalog position ------------------------------------------------------------------------
    // A none argument leaves its value unchanged.
    void updateSideBarEnumInfo(std::optional<QString> value, std::optional<QString> route,
                               std::optional<ProductSidebarTileDataEntity> tile);

    // --- Stores, for the change poll -------------------------------------------------------------
    QCoro::Task<std::optional<ProductLocalModelV2>> getProductByModelIdV2(QString modelId);
    // The stored guides of one record type G (CLIGuideLocalModelV2, GUIGuideLocalModelV2 or
    // DatasheetLocalModelV2), and the removal of one of them by record id.
    template<class G>
    QCoro::Task<QList<G>> storedGuides();
    template<class G>
    QCoro::Task<void> deleteStoredGuide(qint64 id);

    // --- Synchronisation stages ------------------------------------------------------------------
    // Fetches the product list (which also refreshes the catalog tree, price columns, open orders,
    // exchange rates and facets) and shows it at once. Fails only when the request fails or its
    // reply is not a product list; then nothing stored changes. The token comes from the session.
    QCoro::Task<void> fetchProductsFromApi(QString partnerId, QString role, bool authUpdate = false);
    // Builds and stores a record for every fetched product and queues the image-and-guide work
    // (not for a sign-in set-up, `authUpdate`). `force` makes every product due.
    QCoro::Task<void> setupProducts(bool authUpdate = false, bool force = false);
    // Deletes the stored products that the last fetch no longer served, with their guides, files
    // and favourites. Does nothing unless the last regular fetch succeeded with products.
    QCoro::Task<void> crossCheckProductsForDeletedItems();
    // Downloads images and guides of the due queued products; unless `skipCleanup`, then tidies
    // stored products without model id and stale image files.
    QCoro::Task<void> processProducts(bool force, bool skipCleanup);
    // Starts the removal of image files older than 48 hours from the category folders in a
    // worker; returns at once.
    void deleteUnwantedCategoryProductsImages(QStringList categoryNames);

    // --- Observable state --------------------------------------------------------------------------
    VTX_BINDABLE_FIELD(int, totalProductsCount, TotalProductsCount)
    VTX_BINDABLE_FIELD(int, processedProductsCount, ProcessedProductsCount)
    VTX_BINDABLE_FIELD(std::optional<QString>, selectedSideBarValue, SelectedSideBarValue)
    VTX_BINDABLE_FIELD(std::optional<QString>, selectedSideBarRoute, SelectedSideBarRoute)
    VTX_BINDABLE_FIELD(std::optional<ProductSidebarTileDataEntity>, selectedSideBarTile, SelectedSideBarTile)
    VTX_BINDABLE_FIELD(ProductsCatalogMap, products, Products)
    VTX_BINDABLE_FIELD(QList<ProductLocalModelV2>, selectedProductsForEdit, SelectedProductsForEdit)
    [[nodiscard]] QMap<QString, FavoriteProducts> favorites() const { return m_favorites.value(); }
    [[nodiscard]] QBindable<QMap<QString, FavoriteProducts>> bindableFavorites() { return &m_favorites; }
    void setFavorites(QMap<QString, FavoriteProducts> value) { m_favorites = std::move(value); }
    VTX_BINDABLE_FIELD(bool, showFavoritesOnly, ShowFavoritesOnly)
    // What the image-and-guide stage is downloading, and its fraction (-1: none); the
    // synchronisation run shows them.
    VTX_BINDABLE_FIELD(QString, progressLabel, ProgressLabel)
    VTX_BINDABLE_FIELD(double, progressValue, ProgressValue)

    // The stored catalog, favourites and open orders were read once since this controller began
    // (also when that read failed): until then the first read may still replace `products`.
    [[nodiscard]] bool isInitiallyLoaded() const;

private:
    QCoro::Task<void> initialLoad();
    // Replaces `products` by the list, sorted in catalog order when asked.
    QCoro::Task<void> publish(QList<ProductLocalModelV2> list, bool sort);
    // All at once (as `encoded` holds them when given, see ProductsCatalogMap::encodedOf); on a
    // failure one by one, deleting and storing again a product that fails. The list's products
    // are stored with `serverUpdatedAt` as their server update time when one is given. When
    // `listSource` is given, the list is its products, decoded only when the encoded ones cannot
    // be stored as they are.
    QCoro::Task<void> storeProducts(QList<ProductLocalModelV2> list, EncodedBatch encoded,
                                    std::optional<QDateTime> serverUpdatedAt = std::nullopt,
                                    std::optional<ProductsCatalogMap> listSource = std::nullopt);
    // One guide kind (record type G) of one work item; gives the kind's flag.
    template<class G>
    QCoro::Task<bool> refreshGuideKind(const QString &kind, const ProductProcessEntry &item, bool flag);

    struct State;
    std::unique_ptr<State> m_state;
    QList<OpenOrderLocalModel> m_openOrders;

    QProperty<int> m_totalProductsCount{0};
    QProperty<int> m_processedProductsCount{0};
    QProperty<std::optional<QString>> m_selectedSideBarValue;
    QProperty<std::optional<QString>> m_selectedSideBarRoute;
    QProperty<std::optional<ProductSidebarTileDataEntity>> m_selectedSideBarTile;
    QProperty<ProductsCatalogMap> m_products;
    QProperty<QList<ProductLocalModelV2>> m_selectedProductsForEdit;
    QProperty<QMap<QString, FavoriteProducts>> m_favorites;
    QProperty<bool> m_showFavoritesOnly{false};
    QProperty<QString> m_progressLabel;
    QProperty<double> m_progressValue{-1.0};
};

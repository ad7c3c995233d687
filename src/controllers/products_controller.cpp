#include "products_controller.h"

#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"

struct ProductsController::State {};

ProductsController::ProductsController() : m_state(std::make_unique<State>()) {}
ProductsController::~ProductsController() = default;

void ProductsController::onInit() {}

QCoro::Task<void> ProductsController::loadProducts() { co_return; }
QCoro::Task<void> ProductsController::saveProductLocalModelV2(ProductLocalModelV2) { co_return; }
QCoro::Task<void> ProductsController::saveAllProductsToLocalDb() { co_return; }
QCoro::Task<void> ProductsController::clearAllProducts() { co_return; }
QCoro::Task<void> ProductsController::updateProductsData(QList<ProductLocalModelV2>) { co_return; }
QCoro::Task<void> ProductsController::reset() { co_return; }
QCoro::Task<void> ProductsController::loadOpenOrders() { co_return; }
QCoro::Task<void> ProductsController::updateOpenOrders(QList<OpenOrderRemoteModel>) { co_return; }
QCoro::Task<void> ProductsController::deleteOpenOrders() { co_return; }
QCoro::Task<void> ProductsController::getAllFavoriteProducts() { co_return; }
void ProductsController::favoriteProduct(const QString &) {}
void ProductsController::unFavoriteProduct(const QString &) {}
QCoro::Task<void> ProductsController::pruneFavorites() { co_return; }
void ProductsController::updateSideBarEnumInfo(std::optional<QString>, std::optional<QString>,
                                               std::optional<ProductSidebarTileDataEntity>) {}
QCoro::Task<std::optional<ProductLocalModelV2>> ProductsController::getProductByModelIdV2(QString) { co_return std::nullopt; }
QCoro::Task<QList<CLIGuideLocalModelV2>> ProductsController::getAllCLIGuidesV2() { co_return {}; }
QCoro::Task<QList<GUIGuideLocalModelV2>> ProductsController::getAllGUIGuidesV2() { co_return {}; }
QCoro::Task<QList<DatasheetLocalModelV2>> ProductsController::getAllDatasheetsV2() { co_return {}; }
QCoro::Task<void> ProductsController::deleteCLIGuideV2(qint64) { co_return; }
QCoro::Task<void> ProductsController::deleteGUIGuideV2(qint64) { co_return; }
QCoro::Task<void> ProductsController::deleteDatasheetV2(qint64) { co_return; }
QCoro::Task<void> ProductsController::fetchProductsFromApi(QString, QString, std::optional<QString>, bool) { co_return; }
QCoro::Task<void> ProductsController::setupProducts(bool, bool) { co_return; }
QCoro::Task<void> ProductsController::crossCheckProductsForDeletedItems() { co_return; }
QCoro::Task<void> ProductsController::processProducts(bool, bool) { co_return; }
void ProductsController::deleteUnwantedCategoryProductsImages(QStringList) {}

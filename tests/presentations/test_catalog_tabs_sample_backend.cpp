// The category tabs against the sample back-end's catalog: after a sync, the documents and
// favourites tabs, the Price List's tab pass and the quote tool's bulk addition each find a
// category's products by the menu's machine name, which the products' facet category carries.
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/repositories/local/catalog/product_filters_local_repository.h"
#include "data/store/app_database.h"
#include "functions/filters/catalog_tab_products.h"
#include "functions/quote_tool/quote_bulk_addition.h"
#include "presentations/menu/documents/documents_home_page.h"
#include "presentations/menu/favorites/favorite_products_home_page.h"
#include "presentations/menu/pricelist/price_list_passes.h"
#include "widgets/products/catalog_node_image_widget.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"

#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"

#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using TestSupport::await;

namespace {

// Given to the scope at start and compared with the synced product count in initTestCase, so an
// incomplete sync fails there and not later as a mismatch in some tab.
constexpr int kTabsCatalogSize = 60;

// The machine names of the series pages under a menu node.
void collectMenuSeries(const ProductSidebarTileDataEntity &node, QSet<QString> &names)
{
    // A series page ends the descent: its name is taken and its own children are not looked at.
    // The names are added to the caller's set, so a caller that wants one category must pass an
    // empty set.
    for (const ProductSidebarTileDataEntity &child : node.children) {
        if (child.isSeriesPage)
            names.insert(child.machineName);
        else
            collectMenuSeries(child, names);
    }
}

// Turning lists into sets makes the comparisons below about membership alone; the order of
// products and repeated entries play no part.
QSet<QString> idsOf(const QList<ProductLocalModelV2> &products)
{
    QSet<QString> ids;
    for (const ProductLocalModelV2 &p : products)
        ids.insert(p.modelId);
    return ids;
}

// Whether a product has documents is read from the product and not from its id, so the catalog is
// walked and an id it does not hold is dropped.
QSet<QString> withDocuments(const QSet<QString> &ids, const QList<ProductLocalModelV2> &catalog)
{
    QSet<QString> kept;
    for (const ProductLocalModelV2 &p : catalog) {
        if (ids.contains(p.modelId) && CatalogTabProducts::hasDocuments(p))
            kept.insert(p.modelId);
    }
    return kept;
}

} // namespace

// The start-up runs once, so the tests share one synced catalog. Favourites set by the second test
// remain set afterwards; the other two do not read them.
class TestCatalogTabsSampleBackend final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyTabFindsItsMenuProducts();
    void documentsAndFavouritesPagesListTheTabsProducts();
    void everyCategoryCardShowsItsPicture();

private:
    // The tab is an index into the menu's children. The same index is used for productTabs and
    // categoryFilters, so the three lists must run in the same order.
    [[nodiscard]] QSet<QString> menuProductsOf(int tab) const;

    SampleBackendAppScope m_start;
    std::unique_ptr<SampleBackendProcess> m_backend;
    // The tree and the catalog are taken once, after the sync, and serve as the fixed reference
    // that every expected set is worked out from.
    ProductSidebarEntity m_tree;
    QList<ProductLocalModelV2> m_catalog;
};

void TestCatalogTabsSampleBackend::initTestCase()
{
    QVERIFY(m_start.start(kTabsCatalogSize));
    // Set before a page is built, so that preparing and filtering start without a pause and the
    // default timeout of the QTRY checks is left for the work itself.
    CatalogTabsHomePage::preparePause() = std::chrono::milliseconds(0);
    CatalogTabsHomePage::filterPause() = std::chrono::milliseconds(0);
    m_backend = std::make_unique<SampleBackendProcess>();
    QVERIFY(m_backend->start());
    // The back-end has to be running by now, and the wait has to end before the tree and the
    // products are read below.
    await(SharedTask::wait(AppController::instance().loadAndSyncAppData()));
    QVERIFY(SettingsController::instance().productSidebar().has_value());
    m_tree = *SettingsController::instance().productSidebar();
    m_catalog = ProductsController::instance().products().values();
    QCOMPARE(m_catalog.size(), kTabsCatalogSize);
}

void TestCatalogTabsSampleBackend::cleanupTestCase()
{
    // The controllers are cleared while the back-end process still exists; only then is the
    // process object destroyed.
    ControllerRegistry::clear();
    m_backend.reset();
}

QSet<QString> TestCatalogTabsSampleBackend::menuProductsOf(int tab) const
{
    // What the category holds by the menu: the products of its series pages.
    QSet<QString> series;
    collectMenuSeries(m_tree.children.at(tab), series);
    QSet<QString> ids;
    for (const ProductLocalModelV2 &p : m_catalog) {
        // Both the filter and its series are optional. A product that lacks either is counted in
        // no category.
        if (p.filter && p.filter->series && series.contains(*p.filter->series))
            ids.insert(p.modelId);
    }
    return ids;
}

void TestCatalogTabsSampleBackend::everyTabFindsItsMenuProducts()
{
    const auto facets = await(ProductFiltersLocalRepository().getFilters());
    // Checked here because the Price List pass below dereferences the facets, whereas the
    // documents tab takes the optional itself.
    QVERIFY(facets.has_value());
    QuoteBulkAdditionChoices everyCategory;
    for (int tab = 0; tab < m_tree.productTabs.size(); ++tab)
        everyCategory.categories.append(tab);
    // One match over all the categories gives a map keyed by tab index. A category the match left
    // out reads as an empty list from value(), which then differs from the non-empty expected set.
    const QuoteBulkAddition::PinnedMap bulk =
        QuoteBulkAddition::match(m_catalog, m_tree.categoryFilters, everyCategory);

    // The fixed count keeps the loop below from passing without having run.
    QCOMPARE(m_tree.productTabs.size(), 10);
    for (int tab = 0; tab < m_tree.productTabs.size(); ++tab) {
        const QSet<QString> expected = menuProductsOf(tab);
        // With an empty expected set, a tab that finds nothing would pass the comparisons, so an
        // empty category is a failure, reported under its tab name.
        QVERIFY2(!expected.isEmpty(), qPrintable(m_tree.productTabs.at(tab)));
        const CatalogTabProducts::Tab documentsTab =
            CatalogTabProducts::prepare(m_catalog, tab, m_tree.productTabs, m_tree.categoryFilters, facets);
        QCOMPARE(idsOf(documentsTab.list), expected);
        // The category's facet lists are found under the same name.
        QVERIFY2(documentsTab.offered.has_value(), qPrintable(m_tree.categoryFilters.at(tab)));
        const PriceListPasses::TabPass priceList =
            PriceListPasses::tabPass(m_catalog, tab, m_tree.productTabs, m_tree.categoryFilters, facets->filtersList);
        QCOMPARE(idsOf(priceList.list), expected);
        QVERIFY(priceList.offered.has_value());
        QCOMPARE(idsOf(bulk.value(tab)), expected);
    }
}

void TestCatalogTabsSampleBackend::documentsAndFavouritesPagesListTheTabsProducts()
{
    // The first product of every category is a favourite.
    QSet<QString> favourites;
    for (int tab = 0; tab < m_tree.productTabs.size(); ++tab) {
        for (const ProductLocalModelV2 &p : m_catalog) {
            if (menuProductsOf(tab).contains(p.modelId)) {
                favourites.insert(p.modelId);
                await(ProductsController::instance().favoriteProduct(p.modelId));
                // Leaves only the inner loop, so each category gives one favourite, the first in
                // catalog order. A product that is first in two categories is held once in the
                // set.
                break;
            }
        }
    }
    QTRY_COMPARE(ProductsController::instance().favorites().size(), favourites.size());
    isGridView() = true;

    for (const bool documents : {true, false}) {
        FiltersManagerController::instance().setCurrentPage(documents ? SideBarEnum::documents
                                                                      : SideBarEnum::favorites);
        // The page and the test meet in the controller kept under this tag: setting the category
        // index on it below is what moves the page to another tab.
        FiltersController &filters =
            FiltersController::instance(documents ? QStringLiteral("documents") : QStringLiteral("favorites"));
        QWidget window;
        window.resize(1200, 760);
        auto *layout = new QVBoxLayout(&window);
        // The two page types need a cast to their shared base, because the conditional operator
        // finds no common type for two sibling pointers.
        CatalogTabsHomePage *page = documents ? static_cast<CatalogTabsHomePage *>(new DocumentsHomePage)
                                              : static_cast<CatalogTabsHomePage *>(new FavoriteProductsHomePage);
        layout->addWidget(page);
        window.show();
        int tabsWithProducts = 0;
        for (int tab = 0; tab < m_tree.productTabs.size(); ++tab) {
            filters.setCategoryIndex(tab);
            // Index and idle state are awaited together, as the index can already be the new one
            // while the list is still being prepared.
            QTRY_VERIFY(page->tabIndex() == tab && !page->isBusy());
            const QSet<QString> expected =
                documents ? withDocuments(menuProductsOf(tab), m_catalog) : (menuProductsOf(tab) & favourites);
            QCOMPARE(idsOf(page->shownProducts()), expected);
            // Tabs with nothing to show are still compared above, but not counted: of the ten
            // tabs, two have no documents, which leaves eight on the documents page and ten on the
            // favourites page.
            tabsWithProducts += expected.isEmpty() ? 0 : 1;
        }
        // Only the passive categories (cabling, accessories) have no document.
        QCOMPARE(tabsWithProducts, documents ? 8 : 10);
    }
}

// The menu's pictures are locations on the web server ("media/menu/..."): every category and
// series card loads its own picture from the sample back-end, none falls back to the placeholder.
void TestCatalogTabsSampleBackend::everyCategoryCardShowsItsPicture()
{
    QList<ProductSidebarTileDataEntity> cards;
    for (const ProductSidebarTileDataEntity &category : std::as_const(m_tree.children)) {
        cards.append(category);
        for (const ProductSidebarTileDataEntity &series : category.children)
            cards.append(series);
    }
    // Holds only if at least one series was added beside the categories, so the picture check
    // cannot shrink to the top level unnoticed.
    QVERIFY(cards.size() > m_tree.children.size());
    for (const ProductSidebarTileDataEntity &node : std::as_const(cards)) {
        // A location without a scheme is required, since an absolute address would not show that
        // the picture came from the sample back-end.
        QVERIFY2(node.imageUrl && !node.imageUrl->startsWith(QLatin1String("http")), qPrintable(node.title));
        for (const bool large : {true, false}) {
            CatalogNodeImageWidget card(node, large);
            // The wait ends at whatever state follows loading. A card that falls back is then
            // reported at once with its title, without using up the ten seconds.
            QTRY_VERIFY_WITH_TIMEOUT(card.shown() != CatalogNodeImageWidget::Shown::loading, 10000);
            QVERIFY2(card.shown() == CatalogNodeImageWidget::Shown::picture, qPrintable(node.title));
        }
    }
}

QTEST_MAIN(TestCatalogTabsSampleBackend)
#include "test_catalog_tabs_sample_backend.moc"

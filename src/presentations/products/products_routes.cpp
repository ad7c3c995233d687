/*
 * Turns route names into catalog pages and carries out the navigation between them. Opening a node
 * picks its route, pushes it with the node as argument and records the position, which the sidebar
 * watches. When the navigator asks for a card or series page, the filter state is preset from the
 * node before the page is constructed. The remaining functions find the tree node of a product and
 * work out which facets a node stands for.
 */
#include "products_routes.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_card_page.h"
#include "presentations/products/product_highlight_page.h"
#include "presentations/products/products_home_page.h"
#include "presentations/products/products_page.h"
#include "presentations/products/products_series_page.h"
#include "presentations/products/promotions_page.h"
#include "presentations/root/root_routes.h"

#include <QCoreApplication>
#include <QTimer>

namespace ProductsRoutes {

namespace {
// Children go in before their parent: for A with children B and D, where B has child C, the result
// is C, B, D, A.
void appendSubtree(const ProductSidebarTileDataEntity &node, QStringList &names)
{
    for (const ProductSidebarTileDataEntity &child : node.children)
        appendSubtree(child, names);
    names.append(node.machineName);
}

// The order comes from the first list and the second only filters: names a, b, c with known c, a
// give a, c. No known list gives an empty result, not all names.
QStringList inOrderOf(const QStringList &names, const std::optional<QStringList> &known)
{
    QStringList kept;
    if (!known)
        return kept;
    for (const QString &name : names) {
        if (known->contains(name))
            kept.append(name);
    }
    return kept;
}

std::optional<ProductSidebarTileDataEntity> nodeOf(const QVariant &argument)
{
    // canConvert() alone would also accept types with a registered conversion; the exact type
    // check lets through only a stored node.
    if (argument.canConvert<ProductSidebarTileDataEntity>()
        && argument.metaType() == QMetaType::fromType<ProductSidebarTileDataEntity>())
        return argument.value<ProductSidebarTileDataEntity>();
    return std::nullopt;
}

bool isListingRoute(const QString &name)
{
    return name == QLatin1String(productSeriesRoute) || name == QLatin1String(productCardRoute);
}

// Every node below `node`, depth first, each before its children.
void appendDescendants(const ProductSidebarTileDataEntity &node, QList<const ProductSidebarTileDataEntity *> &out)
{
    for (const ProductSidebarTileDataEntity &child : node.children) {
        // The list holds pointers into the caller's tree, so that tree must outlive the list and
        // stay unchanged while it is used.
        out.append(&child);
        appendDescendants(child, out);
    }
}
} // namespace

VDNavigatorKey &productsNavigator()
{
    // Created on the first call and then shared by every caller for the rest of the program, so
    // its address can be handed out.
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Products"));
    return key;
}

void registerPages()
{
    RootRoutes::registerSidebarPage(SideBarEnum::products,
                                    [](const VDRouteSettings &, QWidget *parent) { return new ProductsPage(parent); });
    RootRoutes::registerSidebarRoute(
        QString::fromLatin1(promotionsRoute),
        [](const VDRouteSettings &, QWidget *parent) { return new PromotionsPage(parent); });
    RootRoutes::registerRootPage(QString::fromLatin1(RootRoutes::rootProductHighlightRoute),
                                 [](const VDRouteSettings &settings, QWidget *parent) {
                                     return new ProductHighlightPage(settings.arguments, parent);
                                 });
}

QWidget *onGenerateRouteForProducts(const VDRouteSettings &settings, QWidget *parent)
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    const bool hasNodes = tree && !tree->children.isEmpty();
    if (!hasNodes)
        return new ProductsHomePage({}, parent);
    const bool card = settings.name == QLatin1String(productCardRoute);
    if (card || settings.name == QLatin1String(productSeriesRoute)) {
        const std::optional<ProductSidebarTileDataEntity> node = nodeOf(settings.arguments);
        // A listing route whose argument is no node still gets a page, a series page without a
        // node, and the filter state is left alone.
        if (!node)
            return new ProductsSeriesPage(std::nullopt, parent);
        // Has to come before the page is constructed, so that the chosen facets are already in
        // place when its constructor runs.
        presetFacets(*node, card);
        if (card)
            return new ProductCardPage(*node, parent);
        return new ProductsSeriesPage(*node, parent);
    }
    if (settings.name == QLatin1String(productHighlightRoute))
        return new ProductHighlightPage(settings.arguments);
    return new ProductsHomePage(tree->children);
}

QString routeForNode(const ProductSidebarTileDataEntity &node)
{
    // The node's isSeriesPage flag alone decides; its children are not looked at here.
    return QString::fromLatin1(node.isSeriesPage ? productSeriesRoute : productCardRoute);
}

void openCatalogNode(const ProductSidebarTileDataEntity &node)
{
    const QString route = routeForNode(node);
    if (VDNavigator *navigator = productsNavigator().navigator())
        navigator->pushNamedAndRemoveAboveFirst(route, QVariant::fromValue(node));
    // Recorded even when there was no navigator to push to: a sidebar built later finds this
    // position and opens it through its one-time restore.
    ProductsController::instance().updateSideBarEnumInfo(node.value, route, node);
}

void openCatalogNodeUnlessSelected(const ProductSidebarTileDataEntity &node)
{
    // With nothing selected the comparison is false, so the node is opened.
    if (ProductsController::instance().selectedSideBarValue() == std::optional<QString>(node.value))
        return;
    openCatalogNode(node);
}

void openProductFromSearch(const QVariant &product)
{
    VDNavigator *navigator = productsNavigator().navigator();
    if (!navigator)
        return;
    const QStringList names = navigator->routeNames();
    // Settled before the push because the predicate sees one route at a time. A stack of home,
    // card, product becomes home, card, new product; without a listing route everything down to
    // the home route goes.
    const bool hasListing = std::any_of(names.cbegin(), names.cend(), isListingRoute);
    navigator->pushNamedAndRemoveUntil(
        QString::fromLatin1(productHighlightRoute),
        [hasListing](const VDRouteSettings &route) {
            return hasListing ? isListingRoute(route.name) : route.name == QLatin1String(productsHomeRoute);
        },
        product);
}

std::optional<ProductSidebarTileDataEntity> catalogNodeOfProduct(const ProductLocalModelV2 &product, int categoryIndex)
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    // Rejects an index outside the tree, including the -1 that categoryIndexOf() gives for a
    // priority without a number.
    if (!tree || categoryIndex < 0 || categoryIndex >= tree->children.size())
        return std::nullopt;
    const ProductSidebarTileDataEntity &top = tree->children.at(categoryIndex);
    // The keys run from the narrowest to the widest, series, type, category; absent and empty ones
    // are left out so they cannot match a node without a name.
    QStringList keys;
    if (product.filter)
        for (const std::optional<QString> &key :
             {product.filter->series, product.filter->type, product.filter->category})
            if (key && !key->isEmpty())
                keys.append(*key);
    QList<const ProductSidebarTileDataEntity *> candidates;
    if (!top.children.isEmpty() && !keys.isEmpty())
        appendDescendants(top, candidates);
    // The top-level node stands in when it has no descendants. It is also added when there are no
    // keys, but then the search below has nothing to compare and finds nothing.
    if (candidates.isEmpty())
        candidates.append(&top);
    // Keys form the outer loop, so a series match anywhere in the subtree wins over a type match
    // that comes earlier in the tree. The node is returned as a copy, since the tree is local to
    // this function.
    for (const QString &key : std::as_const(keys))
        for (const ProductSidebarTileDataEntity *node : std::as_const(candidates))
            if (node->machineName == key)
                return *node;
    return std::nullopt;
}

void openProductCatalogNode(const ProductLocalModelV2 &product)
{
    const int category =
        FiltersController::instance(FiltersManagerController::instance().currentPage()).categoryIndex();
    const std::optional<ProductSidebarTileDataEntity> node = catalogNodeOfProduct(product, category);
    if (!node)
        return;
    // The node is copied into the call, and the application is its context, so the step runs even
    // if the widget that asked for it is gone by then.
    QTimer::singleShot(0, qApp, [node = *node] { openCatalogNodeUnlessSelected(node); });
}

int categoryIndexOf(const ProductSidebarTileDataEntity &node)
{
    bool ok = false;
    // Only the part before the first dot counts: "3.2" gives 3 and so index 2. Empty or
    // non-numeric text gives -1, and so does "0".
    const int first = node.priority.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    return ok ? first - 1 : -1;
}

QStringList candidateNames(const ProductSidebarTileDataEntity &node, bool cardRoute, const QStringList &categoryFilters)
{
    QStringList names{node.machineName};
    if (cardRoute) {
        for (const ProductSidebarTileDataEntity &child : node.children)
            appendSubtree(child, names);
    }
    QStringList kept;
    for (const QString &name : std::as_const(names)) {
        // Category names are dropped for card routes only; a series route keeps its node's name
        // even if it is also a category name.
        if (name.isEmpty() || (cardRoute && categoryFilters.contains(name)))
            continue;
        kept.append(name);
    }
    return kept;
}

void presetFacets(const ProductSidebarTileDataEntity &node, bool cardRoute)
{
    FiltersManagerController &manager = FiltersManagerController::instance();
    FiltersController &filters = FiltersController::instance(manager.currentPage());
    // Clearing comes first, because the category and facets set below would otherwise be wiped
    // again.
    filters.clearFilters(false);
    const int category = categoryIndexOf(node);
    filters.setCategoryIndex(category);

    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    const QStringList names = candidateNames(node, cardRoute, tree ? tree->categoryFilters : QStringList());
    // Without stored facets for the category nothing is chosen.
    std::optional<SingleProductFilterLocalModel> facets;
    // The stored list is read only for an index inside it. Otherwise the facets stay unset and
    // inOrderOf() returns empty lists.
    if (const std::optional<ProductFiltersLocalModel> stored = manager.filters();
        stored && category >= 0 && category < stored->filtersList.size())
        facets = stored->filtersList.at(category);

    FiltersController::FacetMap types = filters.typeFilter();
    // Only a category the map already holds is changed, so an index such as -1 adds no entry. The
    // map is a copy and takes effect through the setter.
    if (types.contains(category)) {
        types[category] = inOrderOf(names, facets ? facets->type : std::nullopt);
        filters.setTypeFilter(types);
    }
    FiltersController::FacetMap series = filters.seriesFilter();
    if (series.contains(category)) {
        // The same names are checked against the series: with candidates a and b, stored types b
        // and stored series a, the type choice becomes b and the series choice a.
        series[category] = inOrderOf(names, facets ? facets->series : std::nullopt);
        filters.setSeriesFilter(series);
    }
}

} // namespace ProductsRoutes

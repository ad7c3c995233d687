/*
 * Shows the products of one catalog node and keeps them in step with the catalog, the filters and
 * the window. The node's products and their search texts are held in two lists paired by index, so
 * both have to be replaced together. A watch condenses the filters, the favourites and the grid
 * switch into a key, and its callback runs rebuild(), which narrows the held list, sorts it and
 * swaps the body's content. refresh() starts again from the catalog, while a resize calls
 * rebuild() alone.
 */
#include "products_series_page.h"

#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "functions/product_priority_order.h"
#include "l10n/pre_catalog_texts.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_node_cards.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "presentations/products/product_gallery_button.h"
#include "presentations/products/products_routes.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/products/product_guide_button.h"
#include "widgets/products/product_grid_tile_widget.h"
#include "widgets/products/product_list_tile_widget.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/products_favorites_toggle_button.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"
#include "presentations/products/products_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The name may stand at any of the three levels, so the same test serves a category, a type or a
// series. The comparison is exact, and a product without filter data belongs to none of them.
bool belongsTo(const ProductLocalModelV2 &product, const QString &machineName)
{
    if (!product.filter)
        return false;
    const ProductFilterLocalModel &f = *product.filter;
    return f.category == machineName || f.type == machineName || f.series == machineName;
}
} // namespace

ProductsSeriesPage::ProductsSeriesPage(std::optional<ProductSidebarTileDataEntity> node, QWidget *parent)
    : QWidget(parent), m_node(std::move(node)), m_body(new CatalogBody(this))
{
    if (m_node)
        setProperty("catalogNodeValue", m_node->value);
    m_actions = new QWidget(this);
    m_actionsLayout = new QHBoxLayout(m_actions);
    m_actionsLayout->setContentsMargins(0, 0, 0, 0);
    m_actionsLayout->setSpacing(ProductsStyle::defaults().seriesActionsGap);
    CatalogPageParts::selectablePage(this, [this](QVBoxLayout *column) {
        column->addWidget(CatalogPageParts::titleBar(m_node ? m_node->title : QString(), 500, {m_actions}, this));
        column->addWidget(m_body, 1);
    });

    // The products have to be in place first, because the document buttons and the watch's key
    // below both read m_seriesProducts.
    takeSeriesProducts();
    m_refresh = new CatalogRefreshRule(this, [this] { refresh(); });
    rebuildActions();
    // The favourites switch is offered on the products section only.
    Reactive::watch<bool>(
        this,
        [] {
            (void)ProductsController::instance().selectedSideBarValue();
            // The selected side bar value above is read and dropped so that the watch follows it
            // too; the result comes from sideBarEnum() alone.
            return RootController::instance().sideBarEnum() == SideBarEnum::products;
        },
        [this](bool) { rebuildActions(); }, false);
    // The filtered part follows the search text, the facet choices, the favourites switch and
    // the grid switch at once.
    Reactive::watch<QString>(
        this,
        [this] {
            // The key holds one digit per series product, then the search text, the favourites
            // switch and the grid switch. Three products of which the second fails, searched with
            // "ab", favourites off, as a list, give "1|0|1|ab|0|0". A facet choice that changes no
            // match therefore leaves the key as it was.
            const FiltersController::ProductChoices choices = FiltersManagerController::instance().productChoices();
            const FiltersController::ProductChoices::Prepared passes = choices.prepared();
            QStringList key;
            for (qsizetype i = 0; i < m_seriesProducts.size(); ++i)
                key.append(passes.matches(m_seriesProducts.at(i), m_seriesTexts.at(i)) ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
            // The digits alone would not do: two searches without a match both give zeros, yet the
            // empty view's message names the search text.
            key.append(choices.searchText.value_or(QString()));
            // Each property is read exactly once, whatever the data.
            const bool favouritesOnly = ProductsController::instance().showFavoritesOnly();
            const QStringList favourites = ProductsController::instance().favorites().keys();
            key.append(QString::number(int(favouritesOnly)));
            // The favourites count only while the switch is on, so marking a product with the
            // switch off does not change the key.
            if (favouritesOnly)
                key.append(favourites);
            key.append(QString::number(int(isGridView().value())));
            return key.join(QLatin1Char('|'));
        },
        [this](const QString &) { rebuild(); });
}

QWidget *ProductsSeriesPage::content() const
{
    return m_body->content();
}

// A product is appended at most once, even when the name equals both its category and its type.
QList<ProductLocalModelV2> ProductsSeriesPage::productsOf(const QString &machineName,
                                                          const QList<ProductLocalModelV2> &catalog)
{
    QList<ProductLocalModelV2> found;
    for (const ProductLocalModelV2 &product : catalog) {
        if (belongsTo(product, machineName))
            found.append(product);
    }
    return found;
}

QList<ProductLocalModelV2> ProductsSeriesPage::productsOf(const QString &machineName, const ProductsCatalogMap &catalog)
{
    const auto &schema = ProductFilterLocalModel::storeSchema();
    // Only these three facets are requested from the catalog, so a test on a further facet below
    // needs its id in this list as well.
    const QList<int> facets{schema.propertyId(u"category"), schema.propertyId(u"type"), schema.propertyId(u"series")};
    const ProductsCatalogValues values = catalog.values();
    QList<ProductLocalModelV2> found;
    for (qsizetype i = 0; i < catalog.size(); ++i) {
        // A product without filter data is skipped, as in belongsTo(); the test below repeats that
        // function's rule, and the two overloads agree only while both stay the same.
        const std::optional<ProductFilterLocalModel> filter = catalog.filterOnly(i, facets);
        if (!filter)
            continue;
        if (filter->category == machineName || filter->type == machineName || filter->series == machineName)
            found.append(values.at(i));
    }
    return found;
}

// Without a node the list stays empty. The texts are made from the list just taken, which keeps
// text i with product i for the calls of matches().
void ProductsSeriesPage::takeSeriesProducts()
{
    if (m_node)
        m_seriesProducts = productsOf(m_node->machineName, ProductsController::instance().products());
    m_seriesTexts = ProductSearchTexts::of(m_seriesProducts);
}

void ProductsSeriesPage::refresh()
{
    // m_seriesProducts is a plain member that the watches do not follow, so the actions and the
    // body are both rebuilt by hand once it has been replaced.
    takeSeriesProducts();
    rebuildActions();
    rebuild();
}

void ProductsSeriesPage::rebuildActions()
{
    // The old buttons are deleted from the event loop, not at once, so one whose handler is still
    // running is not destroyed under it.
    VDLayoutItems::clear(m_actionsLayout, VDLayoutItems::Widgets::deleteLater);
    if (!m_node)
        return;
    if (RootController::instance().sideBarEnum() == SideBarEnum::products)
        m_actionsLayout->addWidget(new ProductsFavoritesToggleButton(m_actions));
    const QList<ProductLocalModelV2> all = productsOf(m_node->machineName, ProductsController::instance().products());
    m_actionsLayout->addWidget(new ProductGalleryButton(ProductsRoutes::categoryIndexOf(*m_node), all, m_actions));
    // Each document button opens the first product of the series that has that document.
    auto first = [this](bool ProductLocalModelV2::*flag) -> std::optional<ProductLocalModelV2> {
        // The search follows the held list in catalog order and ignores the filters. If the second
        // and third products have the document, the button gets the second; if none has it, no
        // button is added.
        for (const ProductLocalModelV2 &product : std::as_const(m_seriesProducts)) {
            if (product.*flag)
                return product;
        }
        return std::nullopt;
    };
    if (const auto product = first(&ProductLocalModelV2::hasDatasheet))
        m_actionsLayout->addWidget(new ProductGuideButton(ProductGuideButton::Kind::datasheet, *product, m_actions));
    if (const auto product = first(&ProductLocalModelV2::hasCLI))
        m_actionsLayout->addWidget(new ProductGuideButton(ProductGuideButton::Kind::cliGuide, *product, m_actions));
    if (const auto product = first(&ProductLocalModelV2::hasGUI))
        m_actionsLayout->addWidget(new ProductGuideButton(ProductGuideButton::Kind::guiGuide, *product, m_actions));
}

void ProductsSeriesPage::rebuild()
{
    // The count comes from the window's width, not the page's, and is kept so that resizeEvent()
    // can tell whether a new width changes it.
    m_columns = CatalogPageParts::columnsFor(window()->width(), ProductTileStyle::gridTileWidth);
    const bool grid = isGridView().value();
    // Cleared before the early returns, so shownProducts() is empty in every state but
    // Shows::products.
    m_shown.clear();
    auto empty = [this](Shows shows, const QString &message) {
        m_shows = shows;
        m_emptyMessage = message;
        m_body->setContent(CatalogPageParts::emptyView(message, m_body));
    };
    if (!m_node)
        return empty(Shows::noNode, PreCatalogTexts::noProductAvailable());
    // An empty series counts as loading only while a synchronisation runs. Products already held
    // are shown during one as usual.
    if (m_seriesProducts.isEmpty()) {
        if (AppController::instance().isSyncing()) {
            m_shows = Shows::loading;
            m_emptyMessage.clear();
            m_body->setContent(CatalogNodeCards::productLoaders(m_columns, grid, m_body));
            return;
        }
        return empty(Shows::empty, PreCatalogTexts::noProductAvailable());
    }
    const FiltersController::ProductChoices choices = FiltersManagerController::instance().productChoices();
    const FiltersController::ProductChoices::Prepared passes = choices.prepared();
    QList<ProductLocalModelV2> matching;
    for (qsizetype i = 0; i < m_seriesProducts.size(); ++i) {
        if (passes.matches(m_seriesProducts.at(i), m_seriesTexts.at(i)))
            matching.append(m_seriesProducts.at(i));
    }
    // The filters are judged before the favourites, so the state names the step that emptied the
    // list. Two matches with no favourite among them end as noFavorites; no match at all ends as
    // noMatch, even with the favourites switch on.
    if (matching.isEmpty()) {
        const QString search = choices.searchText.value_or(QString());
        if (search.isEmpty())
            return empty(Shows::noMatch, PreCatalogTexts::noProductAvailable());
        return empty(Shows::noMatch, Tr::noResultFoundNoProductsFoundForFilter(search));
    }
    if (ProductsController::instance().showFavoritesOnly()) {
        const QStringList keys = ProductsController::instance().favorites().keys();
        matching = FiltersManagerController::showFavsProducts(matching, QSet<QString>(keys.cbegin(), keys.cend()));
    }
    // Stable, so products of equal priority keep the order they had. Sorting the separate list
    // leaves the pairing of m_seriesProducts and m_seriesTexts intact.
    std::stable_sort(matching.begin(), matching.end(), &ProductPriorityOrder::lessThan);
    if (matching.isEmpty())
        return empty(Shows::noFavorites, Tr::noResultFoundNoFavoriteProducts());

    m_shows = Shows::products;
    m_emptyMessage.clear();
    m_shown = matching;
    auto *view = new MasonryGridView(m_body);
    view->setObjectName(grid ? QStringLiteral("seriesGrid") : QStringLiteral("seriesList"));
    const int around = ProductsStyle::defaults().gridPadding;
    const MasonryGridOptions options = MasonryGridOptions::gridOrList(grid, m_columns, ProductTileStyle::tileSpacing,
                                                                      QMargins(around, around, around, around));
    // Both callbacks below hold this list by value, so an index the view passes later still means
    // the same product after m_shown has been cleared or replaced.
    const QList<ProductLocalModelV2> shown = matching;
    // Guards the tiles' click handler: once the page is gone, a click does nothing.
    QPointer<ProductsSeriesPage> self(this);
    // The height and the widget have to be chosen by the same grid flag as in make, or a tile
    // would be measured as one kind and built as the other.
    auto heightFor = [shown, grid](int index, int width) {
        return grid ? ProductGridTileWidget::heightFor(shown.at(index), width)
                    : ProductListTileWidget::heightFor(shown.at(index), width);
    };
    auto make = [shown, grid, self](int index, QWidget *parent) -> QWidget * {
        const ProductLocalModelV2 product = shown.at(index);
        auto open = [self, product] {
            if (self)
                self->openProduct(product);
        };
        if (grid)
            return new ProductGridTileWidget(product, open, ProductTileStyle::gridTileWidth, parent);
        return new ProductListTileWidget(product, open, parent);
    };
    view->setItems(options, int(shown.size()), heightFor, make);
    m_body->setContent(view);
}

void ProductsSeriesPage::openProduct(const ProductLocalModelV2 &product)
{
    // The product itself travels as the route's argument. Without a navigator the click is
    // ignored.
    if (VDNavigator *navigator = ProductsRoutes::productsNavigator().navigator())
        navigator->pushNamed(QLatin1String(ProductsRoutes::productHighlightRoute), QVariant::fromValue(product));
}

void ProductsSeriesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width rebuilds the tiles only when it changes the column count, which spares a rebuild
    // on each step of a window drag.
    if (CatalogPageParts::columnsFor(window()->width(), ProductTileStyle::gridTileWidth) != m_columns)
        rebuild();
}

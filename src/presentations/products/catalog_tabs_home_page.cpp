/*
 * Shows one section's products, a category tab at a time, through a chain of delayed steps.
 * takeProducts() collects the section into m_products, rebuildView() prepares the current tab into
 * m_tab, runFilter() narrows it by facets and search text, and showResult() puts the tiles into
 * the body. Every rebuild raises m_generation, and a delayed step that carries an older number
 * stops, so the latest rebuild wins. The selected category lives in the shared filter state: taps
 * on the tab bar write it there, and a watcher brings it back through setTab().
 */
#include "catalog_tabs_home_page.h"

#include "widgets/custom/vd_selection_area.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_grid_tile_widget.h"
#include "widgets/products/product_list_tile_widget.h"
#include "widgets/products/product_tile_loader.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "presentations/products/products_style.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kTabsCellWidth = ProductTileStyle::gridTileWidth;

// Reads the tree afresh on each call, like catalogTabMachineNames(), and gives an empty list while
// there is no tree, so callers have to cope with zero tabs.
QStringList catalogTabTitles()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    return tree ? tree->productTabs : QStringList();
}

QStringList catalogTabMachineNames()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    return tree ? tree->categoryFilters : QStringList();
}

MasonryGridOptions tabsGridOptions(bool grid, int columns, bool loaders)
{
    const ProductsStyle &sizes = ProductsStyle::defaults();
    const int around = loaders ? sizes.loaderGridPadding : sizes.gridPadding;
    // Products get extra room below the last row, while placeholders have the same padding on all
    // four sides.
    return MasonryGridOptions::gridOrList(
        grid, columns, ProductTileStyle::tileSpacing,
        QMargins(around, around, around, loaders ? around : around + sizes.tabsGridEnd));
}
} // namespace

// The filter state is that of the filters manager's current page at this moment and is not looked
// up again, so the right page must be current before this one is constructed.
CatalogTabsHomePage::CatalogTabsHomePage(Kind kind, VDNavigatorKey *navigator, QString productRoute, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_navigator(navigator), m_productRoute(std::move(productRoute)),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage())),
      m_body(new CatalogBody(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_column = CatalogPageParts::selectablePage(this);
    // The order of these steps fixes the layout: the title bar takes position 0, rebuildTabs()
    // inserts the tab bar at position 1, and the body follows with all the spare height. The title
    // bar also creates m_searchBar, which watchCatalog() uses.
    m_column->addWidget(buildTitleBar());
    rebuildTabs();
    m_column->addWidget(m_body, 1);
    addShortcuts();

    // An index of 5 with three tabs becomes 2; without tabs the upper bound would be -1, so it is
    // raised to 0 to keep the clamp's range valid.
    m_tabIndex = std::clamp(m_filters->categoryIndex(), 0, std::max(0, int(m_tabTitles.size()) - 1));
    takeProducts();
    watchCatalog();
    // The filter sits on the application because a click lands on some child widget, not on the
    // page. Qt drops the filter when the page is destroyed.
    qApp->installEventFilter(this);
    // The focus is requested on the next turn of the event loop, when the caller has had the
    // chance to place and show the page.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    rebuildView();
}

QWidget *CatalogTabsHomePage::buildTitleBar()
{
    const bool documents = m_kind == Kind::documents;
    const QString title = documents ? Tr::sidebarTileDocuments() : Tr::sidebarTileFavorites();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("catalogTabsTitleBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ProductsStyle::defaults().tabsBarPadding);
    row->setSpacing(ProductsStyle::defaults().tabsBarGap);
    QLabel *label = CatalogPageParts::barTitle(title, bar);
    label->setObjectName(QStringLiteral("catalogTabsTitle"));
    row->addWidget(label);
    if (documents) {
        ProductActionIconButton *refreshButton = CatalogPageParts::refreshButton([this] { refresh(); }, bar);
        refreshButton->setObjectName(QStringLiteral("documentsRefresh"));
        row->addWidget(refreshButton);
    }
    row->addStretch(1);
    ProductsInPageSearchBarOptions options;
    options.pageLabel = title;
    options.parentFocusScope = this;
    options.showFilters = true;
    options.onResetFilters = [] {};
    // The search bar hands over its closing function here, and handleEscapeIntent() calls it.
    options.registerHideFilters = [this](std::function<void()> hide) { m_closeSearch = std::move(hide); };
    options.onSelected = [this](const QVariant &value) {
        // The variant is expected to hold the product that catalogSuggestions() packed into it; a
        // value of another type is ignored.
        if (value.canConvert<ProductLocalModelV2>())
            openProduct(value.value<ProductLocalModelV2>());
    };
    m_searchBar = new ProductsInPageSearchBarWidget(std::move(options), bar);
    m_searchBar->setFocusSignal(QBindable<bool>(&m_focusSignal));
    row->addWidget(m_searchBar);
    row->addWidget(new GridListViewToggleWidget(bar));
    return bar;
}

void CatalogTabsHomePage::addShortcuts()
{
    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { handleEscapeIntent(); });
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { handleOpenInPageSearchIntent(); });
    if (m_kind == Kind::documents)
        WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { refresh(); });
}

// Sorts what can change by how much work it needs. New products, tabs or a switch between grid and
// list go through rebuildView(), while a change of facets or search text needs only rebuildList(),
// which filters the tab already prepared.
void CatalogTabsHomePage::watchCatalog()
{
    // The page is the rule's parent and deletes it, so no pointer is kept.
    new CatalogRefreshRule(this, [this] {
        // The favourites are taken anew only when they change.
        if (m_kind == Kind::documents)
            takeProducts();
        rebuildView();
    });
    // The search bar suggests every catalog product, taken anew whenever the catalog changes.
    Reactive::watch<ProductsCatalogMap>(
        this, [] { return ProductsController::instance().products(); },
        [this](const ProductsCatalogMap &) { m_searchBar->setSuggestions(CatalogPageParts::catalogSuggestions()); });
    if (m_kind == Kind::favorites) {
        Reactive::watch<QStringList>(
            this, [] { return ProductsController::instance().favorites().keys(); },
            [this](const QStringList &) {
                takeProducts();
                rebuildView();
            },
            false);
    }
    // A new tree rebuilds the tabs; the category index is kept inside them.
    AppTabBarWidget::rebuildOnNewTitles(this, catalogTabTitles, &m_tabTitles, [this] {
        // The tabs come first because setTab() clamps against the new titles. The rebuild after it
        // is still needed: setTab() returns early when the index stays the same, although the tab
        // at that index may now be another category.
        rebuildTabs();
        setTab(m_filters->categoryIndex());
        rebuildView();
    });
    Reactive::watch<int>(
        this, [this] { return m_filters->categoryIndex(); }, [this](int index) { setTab(index); }, false);
    Reactive::watch<bool>(
        this, [] { return isGridView().value(); }, [this](bool) { rebuildView(); }, false);
    Reactive::watch<CatalogTabProducts::Choices>(
        this, [this] { return choices(); }, [this](const CatalogTabProducts::Choices &) { rebuildList(); }, false);
}

CatalogTabsHomePage::~CatalogTabsHomePage() = default;

std::chrono::milliseconds &CatalogTabsHomePage::preparePause()
{
    static std::chrono::milliseconds pause{100};
    return pause;
}

std::chrono::milliseconds &CatalogTabsHomePage::filterPause()
{
    static std::chrono::milliseconds pause{150};
    return pause;
}

int CatalogTabsHomePage::columnsFor(int windowWidth)
{
    // The full window width counts here, with no sidebar taken off as in
    // CatalogPageParts::columnsFor(): 1700 / 560 gives 3 columns, and 500 / 560 gives 0, raised to
    // 1.
    return std::max(1, windowWidth / kTabsCellWidth);
}

QWidget *CatalogTabsHomePage::content() const
{
    return m_body->content();
}

CatalogTabProducts::Choices CatalogTabsHomePage::choices() const
{
    return {m_filters->facetChoices(), m_filters->searchText()};
}

void CatalogTabsHomePage::takeProducts()
{
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    m_products.clear();
    if (m_kind == Kind::documents) {
        for (const ProductLocalModelV2 &product : catalog.values()) {
            if (CatalogTabProducts::hasDocuments(product))
                m_products.append(product);
        }
        return;
    }
    // Found by their keys: only the favourites are read.
    const QMap<QString, FavoriteProducts> favourites = ProductsController::instance().favorites();
    // The two lists are read by the same position, so both must come from this one copy of the
    // catalog. The result follows the catalog's order, and a favourite that the catalog lacks is
    // left out.
    const QStringList modelIds = catalog.keys();
    const ProductsCatalogValues values = catalog.values();
    for (qsizetype i = 0; i < modelIds.size(); ++i) {
        if (favourites.contains(modelIds.at(i)))
            m_products.append(values.at(i));
    }
}

void CatalogTabsHomePage::rebuildTabs()
{
    m_tabTitles = catalogTabTitles();
    // The controller is replaced before the tab bar, because the new bar is built on the new
    // controller.
    m_tabController =
        VDTabController::replace(m_tabController, int(m_tabTitles.size()), m_filters->categoryIndex(), this);
    // A tap moves the page filter state's category; the page follows it.
    m_tabBar = AppTabBarWidget::replace(
        m_tabBar, m_tabController, [this](int i) { m_filters->setCategoryIndex(i); }, m_tabTitles,
        {m_column, 1, QStringLiteral("catalogTabsTabBar"), ProductsStyle::defaults().tabsHeight}, this);
}

void CatalogTabsHomePage::setTab(int index)
{
    // An index past the last tab (a smaller tree, a stale search) is brought inside the tabs.
    const int clamped = std::clamp(index, 0, std::max(0, int(m_tabTitles.size()) - 1));
    // With three tabs, an index of 4 is clamped to 2 and written back, and the watcher then calls
    // setTab(2), which passes this check. Without tabs nothing is written back, so the stored
    // category survives until a tree arrives.
    if (clamped != m_filters->categoryIndex() && !m_tabTitles.isEmpty()) {
        m_filters->setCategoryIndex(clamped);
        return; // the index watcher comes back here
    }
    // After a tap the controller may already be at this index, and it is set only when it differs.
    if (m_tabController && m_tabController->index() != clamped)
        m_tabController->setIndex(clamped);
    // The work is skipped only if this tab is selected and was also the last one prepared, and the
    // first rebuild has begun. While m_tab still holds another tab, a new rebuild is started.
    if (clamped == m_tabIndex && m_tab.index == clamped && m_generation > 0)
        return;
    m_tabIndex = clamped;
    rebuildView();
}

void CatalogTabsHomePage::refresh()
{
    takeProducts();
    rebuildView();
}

void CatalogTabsHomePage::showLoaders()
{
    m_shows = Shows::loading;
    m_emptyMessage.clear();
    // Cleared together with the message, so that shownProducts() and emptyMessage() agree with
    // what is on the screen.
    m_shown.clear();
    const bool grid = isGridView().value();
    const bool documents = m_kind == Kind::documents;
    auto *view = new MasonryGridView(m_body);
    view->setObjectName(QStringLiteral("catalogTabsLoaders"));
    // In a grid of 3 columns the documents page gets 4 × 3 = 12 placeholders and the favourites
    // page 2 × 3 = 6; as a list they get 14 and 10. m_columns must therefore be set before this
    // runs, which rebuildView() does.
    const int count = grid ? (documents ? 4 : 2) * m_columns : (documents ? 14 : 10);
    using Loader = ProductTileLoader::Kind;
    const Loader loader = documents ? (grid ? Loader::documentsGrid : Loader::documentsList)
                                    : (grid ? Loader::productGrid : Loader::cardList);
    auto heightFor = [loader](int, int) { return ProductTileLoader::heightOf(loader); };
    auto make = [loader](int, QWidget *cellParent) -> QWidget * {
        return new ProductTileLoader(loader, cellParent, kTabsCellWidth);
    };
    view->setItems(tabsGridOptions(grid, m_columns, true), count, heightFor, make);
    m_body->setContent(view);
}

// `shows` tells a section without products (empty) from a tab that the category, facets or search
// leave without any (noMatch).
void CatalogTabsHomePage::showEmpty(Shows shows, const QString &message)
{
    m_shows = shows;
    m_emptyMessage = message;
    m_shown.clear();
    m_body->setContent(CatalogPageParts::emptyView(message, m_body));
}

void CatalogTabsHomePage::rebuildView()
{
    m_columns = columnsFor(window()->width());
    // Raised before the empty check, so that steps still waiting from an earlier rebuild cannot
    // put their products over the empty view.
    const int generation = ++m_generation;
    if (m_products.isEmpty()) {
        m_busy = false;
        // An empty section during a synchronisation may still fill up, so it keeps the
        // placeholders; the refresh rule rebuilds the page when the run ends. Nothing is scheduled
        // here, hence m_busy is false even though the page shows loading.
        if (AppController::instance().isSyncing())
            return showLoaders();
        return showEmpty(Shows::empty, m_kind == Kind::documents ? Tr::noResultFoundNoProductsAvailable()
                                                                 : Tr::noResultFoundNoFavoriteProducts());
    }
    m_busy = true;
    showLoaders();
    // Preparing on the next turn lets this call return first and merges rebuilds made in a row: if
    // generations 5 and 6 start in the same turn, the timer of 5 finds 6 and stops, and the tab is
    // prepared once.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation)
            return;
        const std::optional<ProductFiltersLocalModel> facets = FiltersManagerController::instance().filters();
        m_tab = CatalogTabProducts::prepare(m_products, m_tabIndex, m_tabTitles, catalogTabMachineNames(), facets);
        QTimer::singleShot(preparePause(), this, [this, generation] { runFilter(generation); });
    });
}

void CatalogTabsHomePage::rebuildList()
{
    // m_tab can be filtered again only if it was prepared for the selected tab; otherwise the full
    // rebuild prepares it first.
    if (m_products.isEmpty() || m_tab.index != m_tabIndex)
        return rebuildView();
    const int generation = ++m_generation;
    m_busy = true;
    showLoaders();
    QTimer::singleShot(preparePause(), this, [this, generation] { runFilter(generation); });
}

void CatalogTabsHomePage::runFilter(int generation)
{
    if (generation != m_generation)
        return;
    // The choices are read when the filter runs, not when it was scheduled, so a change made
    // during the pause is included.
    const QList<ProductLocalModelV2> shown = CatalogTabProducts::filter(m_tab, choices());
    QTimer::singleShot(filterPause(), this, [this, generation, shown] { showResult(generation, shown); });
}

// Last step of the chain; the generation is checked once more because the page may have been
// rebuilt during the filter pause.
void CatalogTabsHomePage::showResult(int generation, const QList<ProductLocalModelV2> &shown)
{
    if (generation != m_generation)
        return;
    m_busy = false;
    if (shown.isEmpty()) {
        // A search text decides the message even when facets are set too; without one, the message
        // names the tab's category.
        const std::optional<QString> search = m_filters->searchText();
        if (!search)
            return showEmpty(Shows::noMatch, Tr::noResultFoundNoProductsAvailableCustom(m_tab.categoryName));
        return showEmpty(Shows::noMatch, Tr::noResultFoundNoProductsFoundForFilter(*search));
    }
    m_shows = Shows::products;
    m_emptyMessage.clear();
    m_shown = shown;
    const bool grid = isGridView().value();
    const bool documents = m_kind == Kind::documents;
    auto *view = new MasonryGridView(m_body);
    view->setObjectName(grid ? QStringLiteral("catalogTabsGrid") : QStringLiteral("catalogTabsList"));
    // Both functions hold their own copy of the list, because the view can call them later, when
    // m_shown may already have been cleared or replaced. QList shares its data, so the copies are
    // cheap.
    auto heightFor = [shown, grid, documents](int index, int width) {
        const ProductLocalModelV2 &product = shown.at(index);
        if (documents)
            return grid ? ProductGridTileWidget::documentsHeightFor(product, width)
                        : ProductListTileWidget::documentsHeightFor(product, width);
        return grid ? ProductGridTileWidget::heightFor(product, width)
                    : ProductListTileWidget::heightFor(product, width);
    };
    // The tiles' tap handlers hold a guarded pointer, which turns null when the page is destroyed,
    // so a late tap does nothing.
    QPointer<CatalogTabsHomePage> self(this);
    auto make = [shown, grid, documents, self](int index, QWidget *parent) -> QWidget * {
        const ProductLocalModelV2 product = shown.at(index);
        auto open = [self, product] {
            if (self)
                self->openProduct(product);
        };
        if (documents) {
            if (grid)
                return new ProductGridTileWidget(product, open, kTabsCellWidth, true, parent);
            return new ProductListTileWidget(product, open, true, parent);
        }
        if (grid)
            return new ProductGridTileWidget(product, open, kTabsCellWidth, parent);
        return new ProductListTileWidget(product, open, parent);
    };
    view->setItems(tabsGridOptions(grid, m_columns, false), int(shown.size()), heightFor, make);
    // The view is filled before it replaces the placeholders, so the body does not switch to an
    // unfilled grid.
    m_body->setContent(view);
}

void CatalogTabsHomePage::openProduct(const ProductLocalModelV2 &product)
{
    // The navigator is asked for on each tap, since the key may have none at the moment; the tap
    // then has no effect. The product goes along as the route's argument.
    if (VDNavigator *navigator = m_navigator ? m_navigator->navigator() : nullptr)
        navigator->pushNamed(m_productRoute, QVariant::fromValue(product));
}

void CatalogTabsHomePage::handleEscapeIntent()
{
    // While a closing function is registered, Escape calls it and the page stays open. If the
    // search bar hands over an empty function, Escape leaves the page again.
    if (m_closeSearch) {
        m_closeSearch();
        return;
    }
    if (VDNavigator *navigator = m_navigator ? m_navigator->navigator() : nullptr)
        navigator->pop();
}

void CatalogTabsHomePage::handleOpenInPageSearchIntent()
{
    // The change is the signal, not the value. A QProperty does not notify when the same value is
    // set again, so writing true each time would work only once.
    m_focusSignal = !m_focusSignal.value();
}

void CatalogTabsHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a new column count rebuilds the page: from 1700 to 1800 it stays at 3, while 1679 gives
    // 2. Resizes before the first rebuild are ignored, as m_generation is still 0.
    if (columnsFor(window()->width()) != m_columns && m_generation > 0)
        refresh();
}

bool CatalogTabsHomePage::eventFilter(QObject *watched, QEvent *event)
{
    CatalogPageParts::takeFocusBackAfterPress(this, watched, event);
    // The base class does not consume the event, so the click still reaches its target.
    return QWidget::eventFilter(watched, event);
}

/*
 * Shows the price list as a tool bar, category tabs and a body that holds a loader, a table or a
 * message. The body is filled in two delayed steps: the tab pass works out the shown tab's
 * products from m_catalog, and the filter pass narrows them. rebuild() takes a new catalog and
 * starts both, a tab change starts at the tab pass, and a filter change at the filter pass. Each
 * start raises m_generation, which stops the delayed steps of older runs, and m_tabPass stays
 * empty until the new tab's result is in.
 */
#include "price_list_home_page.h"

#include "l10n/text_accessors.h"
#include "price_list_category_tabs.h"
#include "price_list_edit_and_download_button_toogle_widget.h"
#include "price_list_hooks.h"
#include "price_list_page.h"
#include "presentations/menu/pricelist/price_list_style.h"
#include "presentations/navigation/vd_navigator.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/reactive.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/custom/products_data/products_list_view_pp_loader_widget.h"
#include "widgets/custom/products_data/products_list_view_pp_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QVBoxLayout>

namespace {

// Depends on the page the manager holds at the time of the call, so a later call can reach other
// filters than an earlier one.
FiltersController &priceListFilters()
{
    return FiltersController::instance(FiltersManagerController::instance().currentPage());
}

// Gives no titles while the settings hold no sidebar.
QStringList priceListTabTitles()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    return tree ? tree->productTabs : QStringList();
}

// Keeps the order of the list, so it also tells a reordering: ids 7 and 9 give "7,9,", and swapped
// they give "9,7,".
QString priceListIds(const QList<ProductLocalModelV2> &products)
{
    QString ids;
    for (const ProductLocalModelV2 &p : products)
        ids += p.modelId + QLatin1Char(',');
    return ids;
}

} // namespace

// One shared set of delays, handed out by reference: a write through it counts for each page from
// its next timer on.
PriceListHomePage::Pauses &PriceListHomePage::pauses()
{
    static Pauses value;
    return value;
}

PriceListHomePage::Section PriceListHomePage::priceListSection()
{
    Section section = sectionOf<PriceListPage, PriceListController>(Tr::sidebarTilePriceList(), true);
    // The toggle gets a binding to the page's tab index, so it can follow the tab without knowing
    // the page.
    section.actions = [](QBindable<int> tabIndex, QWidget *parent) -> QWidget * {
        return new PriceListEditAndDownloadButtonToogleWidget(tabIndex, parent);
    };
    return section;
}

PriceListHomePage::PriceListHomePage(QWidget *parent) : PriceListHomePage(priceListSection(), parent) {}

PriceListHomePage::PriceListHomePage(Section section, QWidget *parent)
    : PriceListHomeFrame(parent), m_section(std::move(section))
{
    setFocusPolicy(Qt::StrongFocus);
    m_syncRefresh.setSingleShot(true);
    connect(&m_syncRefresh, &QTimer::timeout, this, [this] { rebuild(); });
    // The page opens on the category the filters hold, not on the first one.
    m_tabIndex = priceListFilters().categoryIndex();

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    buildToolBar(column);
    m_tabs = new PriceListCategoryTabs(
        priceListTabTitles(), [this](int i) { setTab(i); }, this);
    column->addWidget(m_tabs);
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_body = new CatalogBody(this);
    column->addWidget(m_body, 1);

    // The callbacks use the tool bar, m_tabs and m_body, so all three are built before the
    // watches.
    watchState();
    // The tabs start with the first one marked, so the mark is moved to the tab taken from the
    // filters.
    m_tabs->setCurrentIndex(m_tabIndex.value());
    updateSuggestions();
    rebuild();
}

// The tool bar: the title, refresh, the edit switch where the section is editable, Add to Quote
// for the pinned products, the search with the filters, the section's toggle and navigator.
void PriceListHomePage::buildToolBar(QVBoxLayout *column)
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    Bar bar;
    bar.title = m_section.title;
    bar.refreshName = QStringLiteral("priceListRefresh");
    bar.refreshText = Tr::constantRefresh();
    bar.editText = Tr::constantEdit();
    // The section and the user's access level both have to allow editing.
    bar.editable = m_section.editable && access.productMatrixEdit;
    bar.editOn = PriceListController::instance().editMode();
    bar.onEditSwitched = [](bool on) {
        PriceListController::instance().setEditMode(on);
        // Emptied on every switch, on or off, so products picked earlier do not carry over into
        // the next spell of editing.
        ProductsController::instance().setSelectedProductsForEdit(QList<ProductLocalModelV2>());
    };
    if (access.quoteTool)
        bar.buttons = [this](QWidget *parent) { return addPinnedToQuoteButton(parent); };
    bar.search.pageLabel = m_section.title;
    bar.search.showFilters = true;
    bar.search.allowPinning = true;
    bar.search.onResetFilters = m_section.onResetFilters;
    if (m_section.actions)
        bar.toggle = [this](QWidget *parent) { return m_section.actions(QBindable<int>(&m_tabIndex), parent); };
    bar.back = [key = m_section.navigator] {
        // The navigator is looked up at the press; without a key or a navigator the button does
        // nothing.
        if (VDNavigator *navigator = key ? key->navigator() : nullptr)
            navigator->pop();
    };
    Look look;
    look.titleSize = AppTypeScale::pageTitle;
    look.editCaption = AppTextStyle{styles().colors().textColor, 400, AppTypeScale::bodyLarge};
    buildBar(column, std::move(bar), look);
}

// Adds the pinned products to a quote; shown while any product is pinned.
QWidget *PriceListHomePage::addPinnedToQuoteButton(QWidget *parent)
{
    auto *quote = new VDPrimaryTextButton(QString(), parent);
    quote->setIconGlyph(styles().icons().addToQuote.glyph());
    quote->setIconSize(PriceListStyle::defaults().pinnedToQuoteIcon);
    quote->setTooltipText(Tr::constantAddPinnedProductsToQuote());
    quote->setOnPressed([this] {
        // Gathers the pins of every category, not only those of the shown tab.
        QList<ProductLocalModelV2> all;
        for (const auto &pins : priceListFilters().pinnedProducts())
            all.append(pins);
        PriceListHooks::openAddToQuote(window(), all);
    });
    m_pinnedToQuote = quote;
    const auto showQuote = [quote] {
        const auto pins = priceListFilters().pinnedProducts();
        // A category may stay in the map with an empty list after its last pin is gone, so the
        // lists are tested and not the map.
        quote->setVisible(std::any_of(pins.begin(), pins.end(), [](const auto &list) { return !list.isEmpty(); }));
    };
    (new CoalescedChangeWatch(quote, showQuote))->watch(priceListFilters().bindablePinnedProducts());
    showQuote();
    return quote;
}

// What the page follows: the category tab chosen elsewhere, the access level, the catalog and its
// synchronisation, the filters and the edit mode.
void PriceListHomePage::watchState()
{
    FiltersController &filters = priceListFilters();
    (new CoalescedChangeWatch(this, [this] {
        const int index = priceListFilters().categoryIndex();
        // setTab sets m_tabIndex before it writes to the filters, so its own change comes back
        // here with an equal index and is dropped. Only a change made elsewhere gets through.
        if (index != m_tabIndex.value()) {
            m_tabIndex = index;
            m_tabs->setCurrentIndex(index);
            runTabPass();
        }
    }))->watch(filters.bindableCategoryIndex());
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) { QTimer::singleShot(0, this, &PriceListHomePage::rebuild); }, false);
    // After the first full synchronisation a burst of catalog changes gives one rebuild.
    (new CoalescedChangeWatch(this, [this] {
        updateSuggestions();
        // Until the first synchronisation is done, a catalog change updates only the suggestions;
        // the watch on the syncing state below brings the body up to date.
        if (AppController::instance().isFirstSyncDone())
            m_syncRefresh.start(pauses().syncRefresh);
    }))->watch(ProductsController::instance().bindableProducts());
    // The end of a synchronisation rebuilds the body, so a loader shown while it ran goes.
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))->watch(AppController::instance().bindableIsSyncing());
    watchFilters();
    if (m_section.editable) {
        Reactive::watch<bool>(
            this, [] { return PriceListController::instance().bindableEditMode().value(); },
            [this](bool on) {
                // The test keeps a switch that the user has just flipped from being set a second
                // time by the change it caused.
                if (editSwitch() && editSwitch()->value() != on)
                    editSwitch()->setValue(on);
                // A table on show changes its mode in place. While the body holds the loader or a
                // message there is none, and showResult reads the mode when it makes the next one.
                if (auto *view = table())
                    view->setEditMode(on);
            },
            false);
    }
}

// A change of the search, the pins, a facet or a stock switch runs the filter pass again.
void PriceListHomePage::watchFilters()
{
    FiltersController &filters = priceListFilters();
    auto *filterWatch = new CoalescedChangeWatch(this, [this] {
        // The key covers the shown tab only, so a facet or pin changed for another tab leaves it
        // equal and starts no pass.
        const QString key = filterKey();
        if (!VDValue::replaced(m_lastFilterKey, key))
            return;
        // While the tab pass is still under way there is nothing to filter; its last step runs the
        // filter pass, which reads the filters as they are then.
        if (m_tabPass)
            runFilterPass();
    });
    filterWatch->watch(filters.bindableSearchText())
        .watch(filters.bindablePinnedProducts())
        .watch(filters.bindableTypeFilter())
        .watch(filters.bindableSeriesFilter());
    filterWatch->watch(filters.bindablePoeFilter())
        .watch(filters.bindablePortFilter())
        .watch(filters.bindablePowerBudgetFilter());
    filterWatch->watch(filters.bindableSpeedFilter()).watch(filters.bindableDistanceFilter());
    auto &switches = ProductsDataVisibilityController::instance();
    for (const QBindable<bool> &on :
         {switches.bindableReadyStockFilter(), switches.bindableLowStockFilter(), switches.bindableOutOfStockFilter(),
          switches.bindableIncomingStockFilter(), switches.bindableExWorksDubai(), switches.bindableExWorksShenzhen(),
          switches.bindableExWorksDelaware(), switches.bindableExWorksIndia()})
        filterWatch->watch(on);
}

PriceListHomePage::~PriceListHomePage()
{
    m_syncRefresh.stop();
    // Edit mode and selection are shared state. A section that cannot be edited leaves them alone,
    // while an editable one resets both, so the next page starts outside edit mode with nothing
    // selected.
    if (!m_section.editable)
        return;
    ProductsController::instance().setSelectedProductsForEdit(QList<ProductLocalModelV2>());
    PriceListController::instance().setEditMode(false);
}

void PriceListHomePage::updateSuggestions()
{
    QList<VDSearchSuggestion> items;
    // Takes the whole catalog, so the search also suggests products outside the shown tab. Each
    // suggestion carries its product along with the part code.
    for (const ProductLocalModelV2 &product : ProductsController::instance().products().values())
        items.append(VDSearchSuggestion{product.partcode, QVariant::fromValue(product)});
    searchBar()->setSuggestions(items);
}

QWidget *PriceListHomePage::bodyContent() const
{
    return m_body->content();
}

ProductsListViewPPWidget *PriceListHomePage::table() const
{
    // Null while the body shows the loader or a message, so callers have to test the result.
    return qobject_cast<ProductsListViewPPWidget *>(m_body->content());
}

void PriceListHomePage::toggleEditMode()
{
    if (!m_section.editable)
        return;
    auto &controller = PriceListController::instance();
    controller.setEditMode(!controller.editMode());
}

void PriceListHomePage::reload()
{
    rebuild();
}

void PriceListHomePage::setTab(int index)
{
    m_tabIndex = index;
    m_tabs->setCurrentIndex(index);
    priceListFilters().setCategoryIndex(index);
    // Runs even when the tapped tab is already the shown one, as the index is not compared here.
    runTabPass();
}

void PriceListHomePage::showLoader()
{
    m_body->setContent(new ProductsListViewPPLoaderWidget);
}

void PriceListHomePage::rebuild()
{
    // Raised here too because an empty catalog starts no new pass: the steps of an older run would
    // otherwise still finish and replace the message with their table.
    ++m_generation;
    m_tabPass.reset();
    // Later passes work on this copy, so a tab or filter change keeps to the same catalog until
    // the next rebuild.
    m_catalog = ProductsController::instance().products().values();
    if (m_catalog.isEmpty()) {
        m_body->setContent(noCatalogContent());
        return;
    }
    runTabPass();
}

void PriceListHomePage::runTabPass()
{
    // rebuild() has already put the message for an empty catalog into the body, and a tab change
    // leaves it there.
    if (m_catalog.isEmpty())
        return;
    // If the count stands at 4, this run takes 5. A second tap before the timer fires takes 6, and
    // the first run's steps find 5 against 6 and stop.
    const quint64 generation = ++m_generation;
    m_tabPass.reset();
    showLoader();
    const int tab = m_tabIndex.value();
    // The pass runs on the interface thread, so control goes back to the event loop first and the
    // loader gets a chance to be painted.
    QTimer::singleShot(0, this, [this, generation, tab] {
        if (generation != m_generation)
            return;
        const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
        const std::optional<ProductFiltersLocalModel> stored = FiltersManagerController::instance().filters();
        PriceListPasses::TabPass pass = PriceListPasses::tabPass(
            m_catalog, tab, tree ? tree->productTabs : QStringList(), tree ? tree->categoryFilters : QStringList(),
            stored ? stored->filtersList : QList<std::optional<SingleProductFilterLocalModel>>());
        QTimer::singleShot(pauses().afterTabPass, this, [this, generation, pass] {
            if (generation != m_generation)
                return;
            m_tabPass = pass;
            runFilterPass();
        });
    });
}

// Collects what the filter pass needs for the shown tab. Facets and pins are kept per tab, while
// the search text and the stock switches hold for all tabs. A tab without an entry gets an empty
// facet.
PriceListPasses::FilterInputs PriceListHomePage::filterInputs() const
{
    FiltersController &filters = priceListFilters();
    const int t = m_tabIndex.value();
    const auto &v = ProductsDataVisibilityController::instance();
    PriceListPasses::FilterInputs in;
    in.searchText = filters.searchText();
    in.type = filters.typeFilter().value(t);
    in.series = filters.seriesFilter().value(t);
    in.poe = filters.poeFilter().value(t);
    in.port = filters.portFilter().value(t);
    in.powerBudget = filters.powerBudgetFilter().value(t);
    in.speed = filters.speedFilter().value(t);
    in.distance = filters.distanceFilter().value(t);
    const FiltersController::PinnedMap pins = filters.pinnedProducts();
    // A tab without an entry leaves pinned unset, which is not the same as an entry with an empty
    // list; filterKey writes "none" for the first and no ids for the second.
    if (pins.contains(t))
        in.pinned = pins.value(t);
    in.availability = v.availabilitySwitches();
    in.exWorksDubai = v.exWorksDubai();
    in.exWorksShenzhen = v.exWorksShenzhen();
    in.exWorksDelaware = v.exWorksDelaware();
    in.exWorksIndia = v.exWorksIndia();
    return in;
}

QString PriceListHomePage::filterKey() const
{
    const PriceListPasses::FilterInputs in = filterInputs();
    // Marks where each part ends. Without it, a search for "ab" and a search for "a" with the type
    // "b" could give the same key.
    const QChar s = QLatin1Char('\x1f');
    // The leading letter tells a text from no text: a missing search gives "-", an empty one "s",
    // and a search for "-" gives "s-".
    QString key = in.searchText ? QLatin1Char('s') + *in.searchText : QStringLiteral("-");
    for (const QStringList *facet : {&in.type, &in.series, &in.poe, &in.port, &in.powerBudget, &in.speed, &in.distance})
        key += s + facet->join(QLatin1Char(','));
    key += s + (in.pinned ? priceListIds(*in.pinned) : QStringLiteral("none"));
    key += s + QString::number(int(in.availability.readyStock)) + QString::number(int(in.availability.lowStock))
           + QString::number(int(in.availability.outOfStock)) + QString::number(int(in.availability.incomingStock))
           + QString::number(int(in.exWorksDubai)) + QString::number(int(in.exWorksShenzhen))
           + QString::number(int(in.exWorksDelaware)) + QString::number(int(in.exWorksIndia));
    return key;
}

void PriceListHomePage::runFilterPass()
{
    if (!m_tabPass)
        return;
    const quint64 generation = ++m_generation;
    showLoader();
    // The delayed steps work on copies, so the result belongs to one fixed set of inputs even if a
    // filter changes meanwhile.
    const PriceListPasses::TabPass tab = *m_tabPass;
    const PriceListPasses::FilterInputs inputs = filterInputs();
    // Stored here as well as in the watch: a change that this pass has already read is then
    // reported with an equal key and does not start a second pass.
    m_lastFilterKey = filterKey();
    QTimer::singleShot(0, this, [this, generation, tab, inputs] {
        if (generation != m_generation)
            return;
        const PriceListPasses::FilterResult result = PriceListPasses::filterPass(tab, inputs);
        // The published list is what the user sees, whenever a filter narrows it.
        QTimer::singleShot(0, QCoreApplication::instance(), [publish = m_section.publishFiltered, tab, result] {
            // This step hangs on the application and not on the page, and it does not look at the
            // generation, so it runs even if the page is gone by then. That is why it captures
            // copies and not the page. A result that no filter narrowed is published as an empty
            // list.
            if (publish)
                publish(tab.tabIndex, result.narrowed ? result.rows : QList<ProductLocalModelV2>());
        });
        // The pins are kept in priority order.
        if (result.pinned && inputs.pinned && priceListIds(*result.pinned) != priceListIds(*inputs.pinned)) {
            // Writing the pins back changes the key, so the watch runs the filter pass once more.
            // With pins "9,7," put in order as "7,9,", the second pass gets "7,9,", finds the
            // order unchanged and writes nothing, which ends the round.
            FiltersController &filters = priceListFilters();
            FiltersController::PinnedMap pins = filters.pinnedProducts();
            pins.insert(tab.tabIndex, *result.pinned);
            filters.setPinnedProducts(pins);
        }
        // The generation is tested again after this pause, since a tab or filter change may have
        // started a newer run in the meantime.
        QTimer::singleShot(pauses().afterFilterPass, this, [this, generation, result] {
            if (generation == m_generation)
                showResult(result);
        });
    });
}

void PriceListHomePage::showResult(const PriceListPasses::FilterResult &result)
{
    const int tab = m_tabIndex.value();
    // Pinned products are enough for a table; the message comes only when there are neither rows
    // nor pins.
    if (result.rows.isEmpty() && (!result.pinned || result.pinned->isEmpty())) {
        NoResultFoundWidget::Options options;
        options.message = Tr::noResultFoundNoProductsAvailableCustom(m_tabPass ? m_tabPass->categoryName : QString());
        m_body->setContent(new NoResultFoundWidget(options));
        return;
    }
    ProductsListViewPPWidget::Params params;
    params.products = result.rows;
    params.pinnedProducts = result.pinned.value_or(QList<ProductLocalModelV2>());
    params.headerTextStyle = PriceListController::tableHeaderStyle();
    params.valueTextStyle = PriceListController::tableValueStyle();
    params.categoryIndex = tab;
    params.pageNavigatorKey = m_section.navigator;
    params.highlightRoute = m_section.highlightRoute;
    // Read now and not when the pass began, so a switch flipped while the loader showed is taken
    // into account.
    params.editMode = m_section.editable && PriceListController::instance().editMode();
    params.searchText = priceListFilters().searchText().value_or(QString());
    // The tab is captured by value, so pins changed in this table go to its own category even if
    // the page has moved on. The write then reaches the filter watch, which runs the filter pass
    // with the new pins.
    params.onPinnedProductsChanged = [tab](QList<ProductLocalModelV2> pinned) {
        FiltersController &filters = priceListFilters();
        FiltersController::PinnedMap pins = filters.pinnedProducts();
        pins.insert(tab, std::move(pinned));
        filters.setPinnedProducts(pins);
    };
    if (ProductsListViewPPWidget *existing = table()) {
        existing->setParams(params);
        return;
    }
    m_body->setContent(new ProductsListViewPPWidget(params));
}

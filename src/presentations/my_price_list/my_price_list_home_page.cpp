/*
 * Runs the partner price list page: a title bar over a body that holds a loader, a table or an
 * empty notice. rebuild() copies the products from the controller and renews the suggestions, then
 * runPass() shows the loader and, after a pause, narrows the copy by search and pins; after
 * another pause showResult() fills the body. Watches on the filters, edit mode, access level and
 * synchronisation start these steps again. m_generation ties the delayed steps to the newest
 * start, so an overtaken pass shows nothing.
 */
#include "my_price_list_home_page.h"

#include "l10n/text_accessors.h"
#include "my_price_list_edit_and_download_button_toogle_widget.h"
#include "my_price_list_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "my_price_list_products_list_view_pp_widget.h"

#include "constants/app_styles.h"
#include "presentations/my_price_list/my_price_list_style.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/my_price_list_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/reactive.h"
#include "functions/string_advanced_contains.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/custom/products_data/products_list_view_pp_loader_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

FiltersController &myPriceListFilters()
{
    return FiltersController::instance(FiltersManagerController::instance().currentPage());
}

// One hit in the part code, description, category or series keeps the product; a field without a
// value never matches.
bool myPriceListMatches(const PartnerProductLocalModel &p, const QString &query)
{
    const auto hit = [&](const std::optional<QString> &text) {
        return text && StringAdvancedContains::containsQuery(*text, query);
    };
    return StringAdvancedContains::containsQuery(p.partcode, query) || hit(p.onelineDescription) || hit(p.category)
           || hit(p.series);
}

} // namespace

// One object is shared by all instances and handed out by reference, so a change to it applies to
// the timers started afterwards.
MyPriceListHomePage::Pauses &MyPriceListHomePage::pauses()
{
    static Pauses value;
    return value;
}

MyPriceListHomePage::MyPriceListHomePage(QWidget *parent) : PriceListHomeFrame(parent)
{
    setObjectName(QStringLiteral("my-price-list-home-page"));
    setFocusPolicy(Qt::StrongFocus);
    FiltersController &filters = myPriceListFilters();
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    Bar bar;
    bar.title = Tr::constantMyPriceList();
    bar.refreshName = QStringLiteral("myPriceListRefresh");
    bar.refreshText = Tr::constantRefresh();
    bar.editText = Tr::constantEdit();
    bar.editable = access.myProductMatrixEdit;
    bar.editOn = MyPriceListController::instance().editMode();
    // The ticks are dropped on each switch, since the selection lives in the controller and would
    // otherwise outlast the mode it was made in.
    bar.onEditSwitched = [](bool on) {
        MyPriceListController &controller = MyPriceListController::instance();
        controller.setEditMode(on);
        controller.setSelectedProducts(QList<PartnerProductLocalModel>());
    };
    // The partner's products: pins from the suggestions go to the page's partner pins.
    bar.search.pageLabel = Tr::constantMyPriceList();
    bar.search.allowPinning = true;
    bar.search.partnerProducts = true;
    // After an edit is saved the dialog's callback lands in rebuild(), which reads the
    // controller's products again.
    bar.toggle = [this](QWidget *parent) {
        return new MyPriceListEditAndDownloadButtonToogleWidget([this] { rebuild(); }, parent);
    };
    bar.back = [] {
        if (VDNavigator *navigator = MyPriceListPage::navigatorKey().navigator())
            navigator->pop();
    };
    Look look;
    look.titleSize = AppTypeScale::heroTitle;
    look.refreshIconSize = MyPriceListStyle::defaults().refresh.icon;
    look.refreshSize = MyPriceListStyle::defaults().refresh.button;
    look.editCaption =
        AppTextStyle{AppColors::withOpacity(styles().colors().textColor, 0.55), 400, AppTypeScale::sectionTitle};
    look.switchGap = MyPriceListStyle::defaults().switchGap;
    buildBar(column, std::move(bar), look);
    m_body = new CatalogBody(this);
    column->addWidget(m_body, 1);

    // The rebuild runs from the event loop, not inside the notification; with the page as the
    // timer's context nothing runs once it is destroyed.
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) { QTimer::singleShot(0, this, [this] { rebuild(); }); }, false);
    (new CoalescedChangeWatch(this, [this] { runPass(); }))
        ->watch(filters.bindableSearchText())
        .watch(filters.bindablePinnedPartnerProducts());
    (new CoalescedChangeWatch(this, [this] {
        const bool editMode = MyPriceListController::instance().editMode();
        // The switch shows the mode however it changed: by the switch itself, Ctrl+E or leaving.
        if (editSwitch())
            editSwitch()->setValue(editMode);
        // Only a table built for the other mode needs a new pass. While the loader is up table()
        // is null, and showResult() will read the mode when it builds.
        if (auto *view = table(); view && view->params().editMode != editMode)
            runPass();
    }))->watch(MyPriceListController::instance().bindableEditMode());
    // The end of a synchronisation rebuilds the body, so a loader shown while it ran goes.
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))->watch(AppController::instance().bindableIsSyncing());
    rebuild();
}

// Selection and edit mode live in the controller, which outlasts the page, so they are reset here
// and do not reach the next page.
MyPriceListHomePage::~MyPriceListHomePage()
{
    MyPriceListController &controller = MyPriceListController::instance();
    controller.setSelectedProducts(QList<PartnerProductLocalModel>());
    controller.setEditMode(false);
}

QWidget *MyPriceListHomePage::bodyContent() const
{
    return m_body->content();
}

// Null while the body holds the loader or a notice, so callers have to check it.
MyPriceListProductsListViewPPWidget *MyPriceListHomePage::table() const
{
    return qobject_cast<MyPriceListProductsListViewPPWidget *>(m_body->content());
}

void MyPriceListHomePage::toggleEditMode()
{
    if (!AuthController::instance().accessLevel().myProductMatrixEdit)
        return;
    MyPriceListController &controller = MyPriceListController::instance();
    controller.setEditMode(!controller.editMode());
}

void MyPriceListHomePage::reload()
{
    rebuild();
}

void MyPriceListHomePage::showLoader()
{
    m_body->setContent(new ProductsListViewPPLoaderWidget);
}

void MyPriceListHomePage::rebuild()
{
    // Raised here as well as in runPass(), because the empty case returns before it: a pass still
    // waiting on its timer must not replace the no-catalog content with old rows.
    ++m_generation;
    m_products.clear();
    for (const auto &entry : MyPriceListController::instance().products())
        m_products.append(entry.second);
    QList<VDSearchSuggestion> items;
    for (const PartnerProductLocalModel &product : m_products)
        items.append(VDSearchSuggestion{product.partcode, QVariant::fromValue(product)});
    searchBar()->setSuggestions(items);
    if (m_products.isEmpty()) {
        m_body->setContent(noCatalogContent());
        return;
    }
    runPass();
}

void MyPriceListHomePage::runPass()
{
    // Without products the body keeps the content that rebuild() gave it; a search or pin change
    // must not cover it with a loader.
    if (m_products.isEmpty())
        return;
    // Say pass 7 is waiting when the search changes: m_generation becomes 8, the older timer
    // compares 7 with 8 and returns, and only pass 8 goes on. The number is checked again before
    // the result is shown.
    const quint64 generation = ++m_generation;
    showLoader();
    // The pause goes back to the event loop, which lets the loader be painted before the filtering
    // occupies the thread.
    QTimer::singleShot(pauses().beforePass, this, [this, generation] {
        if (generation != m_generation)
            return;
        FiltersController &filters = myPriceListFilters();
        const std::optional<QString> search = filters.searchText();
        // The pins are copies made when pinned: the view shows the records as they are now.
        const QList<PartnerProductLocalModel> pinned =
            MyPriceListController::instance().currentRecordsOf(filters.pinnedPartnerProducts());
        QList<PartnerProductLocalModel> rows = m_products;
        if (search)
            rows.removeIf([&](const auto &p) { return !myPriceListMatches(p, *search); });
        // Pinned products have a section of their own, so they leave the rows here, matched by
        // part code.
        if (!pinned.isEmpty())
            rows.removeIf([&](const auto &p) {
                return std::any_of(pinned.begin(), pinned.end(),
                                   [&](const auto &pin) { return pin.partcode == p.partcode; });
            });
        // The export's "Filtered" scope takes what the search shows, without the pins.
        const QList<PartnerProductLocalModel> published =
            search && !search->isEmpty() ? rows : QList<PartnerProductLocalModel>();
        // The application is the timer's context, so the list is still published if the page is
        // destroyed in between. Without a search it is empty, which leaves the download button's
        // pinned-then-filtered scope with the pins alone.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [published] { MyPriceListController::instance().setFilteredProducts(published); });
        QTimer::singleShot(pauses().afterPass, this, [this, generation, rows, pinned] {
            if (generation == m_generation)
                showResult(rows, pinned);
        });
    });
}

void MyPriceListHomePage::showResult(const QList<PartnerProductLocalModel> &rows,
                                     const QList<PartnerProductLocalModel> &pinned)
{
    // With every shown product pinned the pinned section still shows; only nothing at all is
    // "No Products Available".
    if (rows.isEmpty() && pinned.isEmpty()) {
        NoResultFoundWidget::Options none;
        none.message = Tr::noResultFoundNoProductsAvailable();
        m_body->setContent(new NoResultFoundWidget(none));
        return;
    }
    MyPriceListProductsListViewPPWidget::Params params;
    params.products = rows;
    params.pinnedProducts = pinned;
    params.headerTextStyle = MyPriceListController::tableHeaderStyle();
    params.valueTextStyle = MyPriceListController::tableValueStyle();
    params.editMode = MyPriceListController::instance().editMode();
    params.searchText = myPriceListFilters().searchText().value_or(QString());
    // Writing the pins to the filters sets off the watch on them, so a change of pins ends in a
    // new pass and a new table.
    params.onPinnedProductsChanged = [](QList<PartnerProductLocalModel> pins) {
        myPriceListFilters().setPinnedPartnerProducts(pins);
    };
    m_body->setContent(new MyPriceListProductsListViewPPWidget(params));
}

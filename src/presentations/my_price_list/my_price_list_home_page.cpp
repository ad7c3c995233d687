#include "my_price_list_home_page.h"

#include "l10n/text_accessors.h"
#include "my_price_list_edit_and_download_button_toogle_widget.h"
#include "my_price_list_page.h"
#include "my_price_list_products_list_view_pp_widget.h"

#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/my_price_list_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/reactive.h"
#include "functions/string_advanced_contains.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/custom/products_data/products_list_view_pp_loader_widget.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "widgets/shared/no_result_found_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

FiltersController &myPriceListFilters()
{
    return FiltersController::instance(FiltersManagerController::instance().currentPage.value());
}

QString myPriceListShortcut(const char *key)
{
    return styles().shortcuts().generateShortcut(QString::fromLatin1(key), false, true, false);
}

bool myPriceListMatches(const PartnerProductLocalModel &p, const QString &query)
{
    const auto hit = [&](const std::optional<QString> &text) {
        return text && StringAdvancedContains::containsQuery(*text, query);
    };
    return StringAdvancedContains::containsQuery(p.partcode, query) || hit(p.onelineDescription) || hit(p.category)
           || hit(p.series);
}

} // namespace

MyPriceListHomePage::Pauses &MyPriceListHomePage::pauses()
{
    static Pauses value;
    return value;
}

MyPriceListHomePage::MyPriceListHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("my-price-list-home-page"));
    setFocusPolicy(Qt::StrongFocus);
    FiltersController &filters = myPriceListFilters();
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 12, 0, 8);
    row->setSpacing(10);
    auto *title = new QLabel(Tr::constantMyPriceList(), bar);
    title->setFont(AppTextStyle{styles().colors().textColor, 600, 32}.font());
    row->addWidget(title);
    auto *refresh = new VDTertiaryTextButton(QString(), bar);
    refresh->setObjectName(QStringLiteral("myPriceListRefresh"));
    refresh->setIconGlyph(styles().icons().refresh.glyph());
    // A tertiary button draws its icon only in a colour it is given.
    refresh->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
    refresh->setIconSize(28);
    refresh->setFixedSize(36, 36);
    refresh->setTooltipText(Tr::constantRefresh() + QStringLiteral(" (") + myPriceListShortcut("r") + QLatin1Char(')'));
    refresh->setOnPressed([this] { handleReloadIntent(); });
    row->addWidget(refresh);
    if (access.myProductMatrixEdit) {
        row->addSpacing(4);
        m_editSwitch = new VDSwitchWidget(MyPriceListController::instance().editMode.value(), 40, [](bool on) {
            MyPriceListController &controller = MyPriceListController::instance();
            controller.editMode = on;
            controller.selectedProducts = QList<PartnerProductLocalModel>();
        }, bar);
        m_editSwitch->setToolTip(Tr::constantEdit() + QStringLiteral(" (") + myPriceListShortcut("e") + QLatin1Char(')'));
        row->addWidget(m_editSwitch);
        auto *editLabel = new QLabel(Tr::constantEdit(), bar);
        editLabel->setFont(AppTextStyle{AppColors::withOpacity(styles().colors().textColor, 0.55), 400, 20}.font());
        row->addWidget(editLabel);
        auto *edit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
        edit->setContext(Qt::WidgetWithChildrenShortcut);
        connect(edit, &QShortcut::activated, this, &MyPriceListHomePage::toggleEditMode);
    }
    row->addStretch(1);
    // The partner's products: pins from the suggestions go to the page's partner pins.
    ProductsInPageSearchBarOptions options;
    options.pageLabel = Tr::constantMyPriceList();
    options.parentFocusScope = this;
    options.allowPinning = true;
    options.partnerProducts = true;
    options.registerHideFilters = [this](std::function<void()> hide) { m_hideProductsFilters = std::move(hide); };
    m_searchBar = new ProductsInPageSearchBarWidget(std::move(options), bar);
    m_searchBar->setFocusSignal(QBindable<bool>(&m_focusSignal));
    row->addWidget(m_searchBar);
    m_toggle = new MyPriceListEditAndDownloadButtonToogleWidget([this] { rebuild(); }, bar);
    row->addWidget(m_toggle);
    row->addSpacing(10);
    column->addWidget(bar);
    m_body = new CatalogBody(this);
    column->addWidget(m_body, 1);

    const auto shortcut = [this](QKeySequence keys, void (MyPriceListHomePage::*action)()) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &MyPriceListHomePage::handleOpenInPageSearchIntent);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &MyPriceListHomePage::handleReloadIntent);
    shortcut(QKeySequence(Qt::Key_Escape), &MyPriceListHomePage::handleEscapeIntent);

    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) {
            QPointer<MyPriceListHomePage> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->rebuild();
            });
        },
        false);
    (new CoalescedChangeWatch(this, [this] { runPass(); }))->watch(filters.searchText).watch(filters.pinnedPartnerProducts);
    (new CoalescedChangeWatch(this, [this] {
        const bool editMode = MyPriceListController::instance().editMode.value();
        // The switch shows the mode however it changed: by the switch itself, Ctrl+E or leaving.
        if (m_editSwitch)
            m_editSwitch->setValue(editMode);
        if (auto *view = table(); view && view->params().editMode != editMode)
            runPass();
    }))->watch(MyPriceListController::instance().editMode);
    // The end of a synchronisation rebuilds the body, so a loader shown while it ran goes.
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))->watch(AppController::instance().isSyncing);
    rebuild();
}

MyPriceListHomePage::~MyPriceListHomePage()
{
    MyPriceListController &controller = MyPriceListController::instance();
    controller.selectedProducts = QList<PartnerProductLocalModel>();
    controller.editMode = false;
}

QWidget *MyPriceListHomePage::bodyContent() const
{
    return m_body->content();
}

MyPriceListProductsListViewPPWidget *MyPriceListHomePage::table() const
{
    return qobject_cast<MyPriceListProductsListViewPPWidget *>(m_body->content());
}

void MyPriceListHomePage::toggleEditMode()
{
    if (!AuthController::instance().accessLevel().myProductMatrixEdit)
        return;
    MyPriceListController &controller = MyPriceListController::instance();
    controller.editMode = !controller.editMode.value();
}

void MyPriceListHomePage::handleOpenInPageSearchIntent()
{
    m_focusSignal = !m_focusSignal.value();
}

void MyPriceListHomePage::handleReloadIntent()
{
    rebuild();
}

void MyPriceListHomePage::handleEscapeIntent()
{
    if (m_hideProductsFilters) {
        m_hideProductsFilters();
        return;
    }
    if (VDNavigator *navigator = MyPriceListPage::myPricelistNavigator().navigator(); navigator && navigator->canPop())
        navigator->pop();
}

void MyPriceListHomePage::showLoader()
{
    m_body->setContent(new ProductsListViewPPLoaderWidget);
}

void MyPriceListHomePage::rebuild()
{
    ++m_generation;
    m_products.clear();
    for (const auto &entry : MyPriceListController::instance().products.value())
        m_products.append(entry.second);
    QList<VDSearchSuggestion> items;
    for (const PartnerProductLocalModel &product : m_products)
        items.append(VDSearchSuggestion{product.partcode, QVariant::fromValue(product)});
    m_searchBar->setSuggestions(items);
    if (m_products.isEmpty()) {
        if (AppController::instance().isSyncing.value()) {
            showLoader();
        } else {
            NoResultFoundWidget::Options none;
            none.message = Tr::noResultFoundNoProductsAvailable();
            m_body->setContent(new NoResultFoundWidget(none));
        }
        return;
    }
    runPass();
}

void MyPriceListHomePage::runPass()
{
    if (m_products.isEmpty())
        return;
    const quint64 generation = ++m_generation;
    showLoader();
    QPointer<MyPriceListHomePage> self(this);
    QTimer::singleShot(pauses().beforePass, this, [self, generation] {
        if (!self || generation != self->m_generation)
            return;
        FiltersController &filters = myPriceListFilters();
        const std::optional<QString> search = filters.searchText.value();
        // The pins are copies made when pinned: the view shows the records as they are now.
        const QList<PartnerProductLocalModel> pinned =
            MyPriceListController::instance().currentRecordsOf(filters.pinnedPartnerProducts.value());
        QList<PartnerProductLocalModel> rows = self->m_products;
        if (search)
            rows.removeIf([&](const auto &p) { return !myPriceListMatches(p, *search); });
        if (!pinned.isEmpty())
            rows.removeIf([&](const auto &p) {
                return std::any_of(pinned.begin(), pinned.end(), [&](const auto &pin) { return pin.partcode == p.partcode; });
            });
        // The export's "Filtered" scope takes what the search shows, without the pins.
        const QList<PartnerProductLocalModel> published = search && !search->isEmpty() ? rows : QList<PartnerProductLocalModel>();
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [published] { MyPriceListController::instance().filteredProducts = published; });
        QTimer::singleShot(pauses().afterPass, self, [self, generation, rows, pinned] {
            if (self && generation == self->m_generation)
                self->showResult(rows, pinned);
        });
    });
}

void MyPriceListHomePage::showResult(const QList<PartnerProductLocalModel> &rows, const QList<PartnerProductLocalModel> &pinned)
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
    params.editMode = MyPriceListController::instance().editMode.value();
    params.searchText = myPriceListFilters().searchText.value().value_or(QString());
    params.onPinnedProductsChanged = [](QList<PartnerProductLocalModel> pins) { myPriceListFilters().pinnedPartnerProducts = pins; };
    m_body->setContent(new MyPriceListProductsListViewPPWidget(params));
}

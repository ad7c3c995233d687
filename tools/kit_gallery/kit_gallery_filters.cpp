// The filter controls of the product lists and of the matrices, each on a page of its own with
// sample facets, rights and choices; the current page of the app is switchable on each.
#include "kit_gallery_pages.h"

#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "l10n/app_localizations.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "widgets/shared/products_filters/products_filters_icon_button.h"
#include "widgets/shared/products_filters/products_filters_widget.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_icon_button.h"
#include "controllers/products_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/products_filters/products_bulk_search_widget.h"
#include "widgets/shared/products_filters/products_search_field_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_matrix_date_picker_widget.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Puts the sample state into the app-wide controllers, so each builder in this file runs it,
// directly or through a helper, before it creates the filter widgets. The categories are known by
// position throughout: 0 is switches, 1 routers and 2 wireless.
void galleryFiltersSample(const QString &page)
{
    // The language follows the layout direction, so the texts and the mirroring of a picture
    // agree.
    AppLocalizations::setCurrentLanguage(QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("ar")
                                                                                               : QStringLiteral("en"));
    FiltersManagerController &manager = FiltersManagerController::instance();
    // The count must match the three categories listed in the tree below.
    manager.setCategoryCountSource([] { return 3; });
    ProductSidebarEntity tree;
    // The two lists run in parallel: the tab title and the category key at the same index belong
    // together.
    tree.productTabs = {"Switches", "Routers", "Wireless"};
    tree.categoryFilters = {"switches", "routers", "wireless"};
    SettingsController::instance().setProductSidebar(tree);
    ProductFiltersLocalModel stored;
    SingleProductFilterLocalModel switches;
    switches.type = QStringList{"Managed", "Unmanaged", "Smart"};
    switches.series = QStringList{"VX-100", "VX-200", "VX-300"};
    switches.poe = QStringList{"PoE", "PoE+"};
    switches.port = QStringList{"8", "16", "24", "48"};
    SingleProductFilterLocalModel routers;
    routers.type = QStringList{"Edge", "Core"};
    routers.speed = QStringList{"1G", "10G"};
    // The position in this list is the category index. Wireless has no stored facets, so nullopt
    // holds its place.
    stored.filtersList = {switches, routers, std::nullopt};
    manager.setFilters(stored);
    manager.setCurrentPage(page);
    AppAccessLevelEntity al;
    al.stockQty = al.uaeStock = al.chinaStock = al.indiaStock = al.anyStock = al.uaeIncoming = al.chinaIncoming = true;
    al.priceView = al.showL1price = al.showL2price = al.showL3price = al.showGpl = al.showDiscount = true;
    al.stockColor = al.cartonView = al.isAdminOrInternal = true;
    // Two regions: the first has two currencies and the second has one. The grid below repeats
    // that shape with two flags and then one, so a column added here needs a flag there.
    al.priceColumns = {{"uae", "ae", {{"usd", "$"}, {"aed", "AED"}}}, {"india", "in", {{"inr", "₹"}}}};
    al.priceGrid = {{true, true}, {true}};
    // The whole entity is filled before it is set, so whatever is bound to the access level sees
    // one complete change.
    AuthController::instance().bindableAccessLevel().setValue(al);
    // The controller is looked up by page name, so the choices below belong to this page.
    FiltersController &filters = FiltersController::instance(page);
    // The keys are category indexes and the values are chosen facets, which have to come from the
    // lists stored above: "Managed" is a type of the switches and "Edge" of the routers. An empty
    // entry means that nothing is chosen there.
    filters.setTypeFilter(FiltersController::FacetMap{{0, {"Managed"}}, {1, {"Edge"}}, {2, {}}});
    filters.setPortFilter(FiltersController::FacetMap{{0, {"24", "48"}}, {1, {}}, {2, {}}});
}

// A window-sized page with the page switch on top and the built content below.
QWidget *gallerySwitchablePage(const std::function<QWidget *(const QString &page)> &build, const QString &first)
{
    auto *window = new QWidget;
    window->resize(1300, 820);
    auto *column = new QVBoxLayout(window);
    auto *pages = new QComboBox(window);
    // These strings are both the visible choices and the page names given to the controllers.
    pages->addItems({"documents", "favorites", "gallery", "priceList", "downloadPrice"});
    // Set before the signal is connected, so this change builds nothing. The first content comes
    // from the explicit rebuild(first) at the end and is built just once.
    pages->setCurrentText(first);
    column->addWidget(pages, 0, Qt::AlignLeading);
    auto *holder = new QWidget(window);
    auto *holderBox = new QVBoxLayout(holder);
    holderBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder, 1);
    // Everything is captured by value, including the build function, because the combo box calls
    // this long after the function has returned.
    auto rebuild = [holder, holderBox, build](const QString &page) {
        // Only direct children are deleted, as each takes its own descendants with it; a recursive
        // list would hold pointers already freed with their parents. The old content goes first,
        // so it does not see the sample state being reset.
        qDeleteAll(holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        // The controllers must hold the new page's state before build creates widgets on top of
        // them.
        galleryFiltersSample(page);
        holderBox->addWidget(build(page));
    };
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(pages, &QComboBox::currentTextChanged, window, rebuild);
    rebuild(first);
    return window;
}

// The page name is not passed to the panel; rebuild has already put it into the shared
// controllers. The returned row has no parent until rebuild adds it to the holder.
QWidget *galleryPanel(const QString &page, int tab)
{
    auto *row = new QWidget;
    auto *box = new QHBoxLayout(row);
    box->addStretch(1);
    auto *panel = new ProductsFiltersWidget({}, {}, row);
    // 1300 is the window width set in gallerySwitchablePage, and the two should change together.
    panel->setFixedWidth(ProductsFiltersWidget::panelWidthFor(1300));
    panel->setAutoFillBackground(true);
    // The tab controller can be null; the panel is then shown without choosing a tab.
    if (panel->tabController())
        panel->tabController()->setIndex(tab);
    // A horizontal layout mirrors itself in right-to-left mode. Placing the panel before the
    // stretch there, and after it otherwise, keeps it at the right edge of the window in both
    // directions.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        box->insertWidget(0, panel);
    else
        box->addWidget(panel);
    (void)page;
    return row;
}

// The panel at tab 0. Choosing another page in the switch builds a new panel, again at this tab.
QWidget *productFiltersGeneralPage()
{
    return gallerySwitchablePage([](const QString &page) { return galleryPanel(page, 0); },
                                 QStringLiteral("priceList"));
}

// The same panel and starting page, opened at tab 1.
QWidget *productFiltersVisibilityPage()
{
    return gallerySwitchablePage([](const QString &page) { return galleryPanel(page, 1); },
                                 QStringLiteral("priceList"));
}

QWidget *productFiltersBarPage()
{
    return gallerySwitchablePage(
        [](const QString &page) {
            auto *w = new QWidget;
            auto *row = new QHBoxLayout(w);
            ProductsInPageSearchBarOptions options;
            options.pageLabel = page;
            options.showFilters = true;
            // The stretch pushes the bar and the selector to the trailing side, and AlignTop
            // leaves the space below them free.
            row->addStretch(1);
            row->addWidget(new ProductsInPageSearchBarWidget(options, w), 0, Qt::AlignTop);
            row->addWidget(new ProductWeightTypeSelectorWidget(w), 0, Qt::AlignTop);
            return w;
        },
        QStringLiteral("documents"));
}

// The summary opens only for the button that exists when the stage runs. Switching the page
// afterwards builds a new bar with its summary closed.
void stageProductFiltersBar(QWidget *page)
{
    if (auto *button = page->findChild<ProductsFiltersIconButton *>())
        button->showSummary();
}

QWidget *matrixFiltersButtonPage()
{
    auto *w = new QWidget;
    w->resize(600, 300);
    galleryFiltersSample(QStringLiteral("quoteMatrix"));
    QuoteMatrixController &quotes = QuoteMatrixController::instance();
    // Must come first, since datePickerController is dereferenced in the next statement.
    quotes.ensureDateSelection();
    // Only the second slot is filled, with a list of single days, to go with the multiple
    // selection mode set below. matrixFiltersPanelPage fills the third slot with a range instead.
    quotes.filters().datePickerController->setValues(
        {std::nullopt, QList<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 2), QDate(2026, 3, 3)}, std::nullopt,
         std::nullopt});
    // copyWith returns a changed copy, which takes effect only when it is handed back through
    // setFilters.
    quotes.setFilters(
        quotes.filters().copyWith(QuoteOrderViewPickerEnum::weeks, QuoteOrderMatrixSelectionMode::multiple));
    quotes.publish();
    auto *row = new QHBoxLayout(w);
    // The button gets a bindable that refers to this property, so the property is static to
    // outlive the function.
    static QProperty<int> galleryMatrixTab{0};
    row->addWidget(new QuoteOrderFiltersIconButton([] {}, QBindable<int>(&galleryMatrixTab), w), 0, Qt::AlignTop);
    return w;
}

const KitGalleryRegistration
    productFiltersGeneral({QStringLiteral("product_filters_general"), productFiltersGeneralPage, {}});
const KitGalleryRegistration
    productFiltersVisibility({QStringLiteral("product_filters_visibility"), productFiltersVisibilityPage, {}});
const KitGalleryRegistration productFiltersBar({QStringLiteral("product_filters_bar"), productFiltersBarPage,
                                                stageProductFiltersBar});
const KitGalleryRegistration
    matrixFiltersButton({QStringLiteral("matrix_filters_button"), matrixFiltersButtonPage, {}});

} // namespace

namespace {

// The sample catalog behind the search pages: two switches and a router, one switch pinned.
void gallerySearchSample()
{
    galleryFiltersSample(QStringLiteral("priceList"));
    QList<ProductLocalModelV2> products;
    // Positions matter here: the pins below are taken by index from the list built in this order.
    const QList<QPair<QString, QString>> codes{{"VX-100-24P", "switches"},
                                               {"VX-100-48P", "switches"},
                                               {"VX-200-8", "switches"},
                                               {"VR-EDGE-1", "routers"},
                                               {"VR-CORE-2", "routers"}};
    for (const auto &[code, category] : codes) {
        ProductLocalModelV2 p;
        p.modelId = code.toLower();
        p.partcode = code;
        p.category = category;
        ProductFilterLocalModel facets;
        facets.category = category;
        p.filter = facets;
        products << p;
    }
    // The suggestions of gallerySearchBar are read back from this controller, so the catalog has
    // to be set before the bar is built.
    ProductsController::instance().setProducts(ProductsCatalogMap(products));
    // Index 1 is VX-100-48P, pinned under switches, and index 3 is VR-EDGE-1, pinned under
    // routers. Wireless has no pin.
    FiltersController::instance(QStringLiteral("priceList"))
        .setPinnedProducts(FiltersController::PinnedMap{{0, {products.at(1)}}, {1, {products.at(3)}}, {2, {}}});
}

// Call gallerySearchSample first, because the suggestions are collected once, from the products
// loaded at this moment. Each one pairs the part code as text with the whole product as its data.
QWidget *gallerySearchBar(QWidget *parent)
{
    ProductsInPageSearchBarOptions options;
    options.pageLabel = kitText(QStringLiteral("Price List"), QStringLiteral("قائمة الأسعار"));
    options.showFilters = true;
    options.allowPinning = true;
    for (const ProductLocalModelV2 &p : ProductsController::instance().products().values())
        options.suggestions.append({p.partcode, QVariant::fromValue(p)});
    // The options are moved into the widget and must not be read after this line.
    return new ProductsInPageSearchBarWidget(std::move(options), parent);
}

QWidget *productSearchPinsPage()
{
    gallerySearchSample();
    auto *w = new QWidget;
    w->resize(900, 620);
    auto *column = new QVBoxLayout(w);
    auto *bar = gallerySearchBar(w);
    column->addWidget(bar, 0, Qt::AlignLeading);
    // The fixed gap keeps the card clear of the bar, so it stays visible below anything up to 340
    // pixels high that drops down from the field once the stage focuses it.
    column->addSpacing(340);
    auto *field = bar->findChild<ProductsSearchFieldWidget *>();
    // createPinnedCard can return null; the page then shows the bar alone.
    if (QWidget *card = field->createPinnedCard(w))
        column->addWidget(card, 0, Qt::AlignLeading);
    column->addStretch(1);
    return w;
}

void stageProductSearchPins(QWidget *page)
{
    if (auto *field = page->findChild<ProductsSearchFieldWidget *>())
        field->bar()->field()->focusInput();
}

QWidget *productBulkSearchPage()
{
    gallerySearchSample();
    auto *w = new QWidget;
    w->resize(700, 560);
    auto *column = new QVBoxLayout(w);
    column->addSpacing(40);
    column->addWidget(gallerySearchBar(w), 0, Qt::AlignLeading);
    column->addStretch(1);
    return w;
}

// Steps in order: the bulk search is shown first, because its editor is reached through it, then
// the text is entered.
void stageProductBulkSearch(QWidget *page)
{
    auto *field = page->findChild<ProductsSearchFieldWidget *>();
    field->showBulkSearch();
    QPlainTextEdit *editor = field->bulkSearch()->editor();
    editor->setFocus();
    // With the cursor at the end, the insertion adds to any text already there. "vr" begins the
    // model ids vr-edge-1 and vr-core-2 and none of the switches' ids.
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(QStringLiteral("vr"));
}

QWidget *matrixFiltersPanelPage()
{
    galleryFiltersSample(QStringLiteral("quoteMatrix"));
    SettingsController::instance().setVtxAndChangeAms({{"1", "Amal"}, {"2", "Brian"}, {"3", "Chen"}});
    QuoteMatrixController &quotes = QuoteMatrixController::instance();
    quotes.ensureDateSelection();
    // Here the third slot is filled, with a range from 2 to 9 March 2026, to match the
    // extendableRange mode set next.
    quotes.filters().datePickerController->setValues(
        {std::nullopt, std::nullopt, QuoteOrderMatrixDateRange{QDate(2026, 3, 2), QDate(2026, 3, 9)}, std::nullopt});
    quotes.setFilters(
        quotes.filters().copyWith(std::nullopt, QuoteOrderMatrixSelectionMode::extendableRange, QStringList{"2"}));
    auto *w = new QWidget;
    w->resize(900, 1080);
    auto *row = new QHBoxLayout(w);
    // Static for the same reason as the property in matrixFiltersButtonPage: the panel keeps
    // referring to it.
    static QProperty<int> galleryPanelTab{0};
    // The last function argument returns a fixed date, three days after the end of the range, so
    // the picture does not depend on the day it is made.
    auto *panel = new QuoteOrderFiltersWidget(
        quotes, QStringLiteral("quoteMatrix"), QBindable<int>(&galleryPanelTab), {}, {},
        [] { return QDate(2026, 3, 12); }, w);
    panel->setDateSectionExpanded(true);
    panel->setAutoFillBackground(true);
    row->addWidget(panel);
    return w;
}

void stageMatrixFiltersPanel(QWidget *page)
{
    if (auto *picker = page->findChild<QuoteOrderMatrixDatePickerWidget *>())
        picker->showShortcutMenu();
}

// Both unnamed namespace blocks of this source form one namespace, so these pages can use the
// helpers of the first block, and their names must differ from the ones there.
const KitGalleryRegistration productSearchPins({QStringLiteral("product_search_pins"), productSearchPinsPage,
                                                stageProductSearchPins});
const KitGalleryRegistration productBulkSearch({QStringLiteral("product_bulk_search"), productBulkSearchPage,
                                                stageProductBulkSearch});
const KitGalleryRegistration matrixFiltersPanel({QStringLiteral("matrix_filters_panel"), matrixFiltersPanelPage,
                                                 stageMatrixFiltersPanel});

} // namespace

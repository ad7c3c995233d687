/*
 * Finds the products of one search area, shows the first few as tiles and opens the one picked.
 * The page given at construction decides how the catalog is matched, which title is shown, what
 * stands at the end of a tile and where a pick leads. A search keeps the hit positions and copies
 * of the shown products, and the tiles are built from those copies by index. Work that may run
 * after the search dialog has closed relies on captured copies and on a static method, not on the
 * section.
 */
#include "app_search_bar_products_data_widget.h"

#include "presentations/search/global_search_style.h"
#include "widgets/base/plain_label.h"
#include "app_searched_page_header_widget.h"
#include "global_search_hit_tile.h"
#include "global_search_navigation.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "constants/app_fonts.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/global_search/global_search_index.h"
#include "core/detached_task.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/documents/documents_page.h"
#include "presentations/menu/download_price/download_price_page.h"
#include "presentations/menu/favorites/favorite_products_page.h"
#include "presentations/menu/pricelist/price_list_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/products_routes.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/products/guides_navigation_function.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both price pages use the same match. The catalog's own page has no case of its own and takes the
// default, as would a page not listed here.
GlobalSearchCatalogMatch catalogMatchOf(SideBarEnum page)
{
    switch (page) {
    case SideBarEnum::priceList:
    case SideBarEnum::downloadPrice: return GlobalSearchCatalogMatch::priceList;
    case SideBarEnum::documents: return GlobalSearchCatalogMatch::documents;
    case SideBarEnum::favorites: return GlobalSearchCatalogMatch::favourites;
    default: return GlobalSearchCatalogMatch::codeOrDescription;
    }
}

// The two price pages match alike but keep separate titles, so their areas can be told apart when
// both are shown.
QString catalogTitleOf(SideBarEnum page)
{
    switch (page) {
    case SideBarEnum::priceList: return Tr::sidebarTilePriceList();
    case SideBarEnum::downloadPrice: return Tr::sidebarTileDownloadPrice();
    case SideBarEnum::documents: return Tr::sidebarTileDocuments();
    case SideBarEnum::favorites: return Tr::sidebarTileFavorites();
    default: return Tr::sidebarTileProducts();
    }
}

// Empty both when the product has no filter and when its filter has no category; callers can't
// tell the two apart.
std::optional<QString> categoryOfProduct(const ProductLocalModelV2 &product)
{
    return product.filter ? product.filter->category : std::nullopt;
}

// One warehouse line of the stock cell: flag, colour dot and quantity as the rights allow.
QWidget *stockLine(const QString &code, const QString &place, const std::optional<QString> &stock,
                   const AppAccessLevelEntity &access, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::iconGap);
    VDCountryFlagViewerParams params;
    params.size = GlobalSearchStyle::defaults().productFlag;
    params.countryIso2 = code;
    auto *flag = new VDCountryFlagViewerWidget(params, line);
    flag->setObjectName(QStringLiteral("searchStockFlag"));
    flag->setToolTip(PlainLabel::toolTip(place));
    row->addWidget(flag);
    if (access.stockColor) {
        // The one colour string paints the dot and also picks its tooltip, so the two can't
        // disagree.
        const QString color = StockFigures::getStockColor(stock);
        auto *dot = PlainLabel::make(line);
        dot->setObjectName(QStringLiteral("searchStockDot"));
        dot->setFixedSize(GlobalSearchStyle::defaults().stockDot, GlobalSearchStyle::defaults().stockDot);
        // A radius of half the side turns the square label into a round dot.
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                               .arg(color)
                               .arg(GlobalSearchStyle::defaults().stockDot / 2));
        dot->setToolTip(PlainLabel::toolTip(StockFigures::getStockColorTooltip(color)));
        row->addWidget(dot);
    }
    // The bar separates the dot from the quantity, so it needs both rights; with only one of them
    // there is nothing to divide.
    if (access.stockColor && access.stockQty) {
        auto *bar = PlainLabel::make(line);
        bar->setObjectName(QStringLiteral("searchStockBar"));
        bar->setFixedSize(AppSpacing::hairline, AppSpacing::groupGap);
        bar->setStyleSheet(
            QStringLiteral("background: %1;").arg(AppColors::toCss(styles().colors().themeDividerColor)));
        row->addWidget(bar);
    }
    if (access.stockQty) {
        // A stock without a readable number counts as 0, so a user with the quantity right sees a
        // figure rather than a gap. The number is written without decimals before it is formatted:
        // 1250.0 becomes 1250.
        const double quantity = StockFigures::getStock(stock).value_or(0);
        auto *label = PlainLabel::make(formatText(QString::number(quantity, 'f', 0), {0, true}), line);
        label->setObjectName(QStringLiteral("searchStockQuantity"));
        label->setFont(AppFonts::uiPixelFont(AppTypeScale::note, 500));
        row->addWidget(label);
    }
    // Takes the spare width, so the parts stay packed at the start of the line however few of them
    // the rights allow.
    row->addStretch(1);
    return line;
}

// The column of document buttons: as wide as the widest of the three captions in the language
// shown, never narrower than the style's, so that no caption is cut and the column lines up from
// row to row whichever documents a product has.
int documentColumnWidth()
{
    int width = GlobalSearchStyle::defaults().documentColumnWidth;
    // Each caption is measured on a temporary button, so whatever the button adds around its text
    // counts too. With a style width of 90 and hints of 80, 104 and 96, the column becomes 104
    // wide.
    for (const QString &caption : {Tr::buttonDatasheet(), Tr::buttonCLIGuide(), Tr::buttonGUIGuide()})
        width = std::max(width, VDTertiaryTextButton(caption).sizeHint().width());
    return width;
}

} // namespace

// The object name carries the page's name because one class serves several areas, which would
// otherwise share a name.
AppSearchBarProductsDataWidget::AppSearchBarProductsDataWidget(SideBarEnum page, QWidget *parent)
    : GlobalSearchResultSection(parent), m_page(page)
{
    setObjectName(QStringLiteral("searchSection_") + SideBarSections::name(page));
}

// Holds at most `limit` products; empty before the first search and after one without hits.
QList<ProductLocalModelV2> AppSearchBarProductsDataWidget::shownProducts() const
{
    return m_shown;
}

void AppSearchBarProductsDataWidget::search(const QString &query)
{
    // Kept unfolded for the tiles and for "Show more"; only the index lookup below gets the folded
    // form.
    m_query = query.trimmed();
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    // All hits are kept, not just those shown, because the title and the result need the full
    // count. They are positions that the index turns into products.
    m_hits = index.catalogHits(GlobalSearchIndex::fold(m_query), catalogMatchOf(m_page));
    // Cleared before the check for hits, so that a query without any doesn't leave the products of
    // the previous one behind.
    m_shown.clear();
    // Returning here also guards `constFirst` below, which needs a list that isn't empty.
    if (m_hits.isEmpty()) {
        showNothing();
        return;
    }
    // With 12 hits the loop copies 5 products, with 3 hits it copies 3.
    for (qsizetype i = 0; i < std::min<qsizetype>(m_hits.size(), limit); ++i)
        m_shown.append(index.catalogProduct(m_hits.at(i)));
    // "Show more" stands for the whole area, so it takes the category of the first hit; a picked
    // tile uses that of its own product.
    const std::optional<QString> firstCategory = categoryOfProduct(m_shown.constFirst());
    // With 12 hits the title and the total both say 12 while five tiles are shown. The tile
    // builder indexes `m_shown`, so that list must be filled before this call and must not change
    // while tiles are still being built from it.
    showResult(
        countedTitle(catalogTitleOf(m_page), int(m_hits.size())), std::nullopt, int(m_hits.size()), limit,
        [this, firstCategory] { GlobalSearchNavigation::showMore(this, m_page, m_query, firstCategory); },
        [this](int i, QWidget *parent) { return makeTile(m_shown.at(i), parent); });
}

// Price pages end the tile with stock and the documents page with buttons; the catalog and the
// favourites get no trailing cell.
QWidget *AppSearchBarProductsDataWidget::makeTile(const ProductLocalModelV2 &product, QWidget *parent)
{
    auto *tile =
        new GlobalSearchHitTile(product.partcode, product.onelineDescription.value_or(QString()), m_query, parent);
    ProductImageParams image;
    image.width = GlobalSearchStyle::defaults().hitPicture;
    image.height = GlobalSearchStyle::defaults().hitPicture;
    image.fit = ProductImageFit::cover;
    // The picture alone: the tile is too small for the placeholder's caption.
    image.onlyImage = true;
    tile->setLeading(new ProductImageWidget(product, image));
    if (m_page == SideBarEnum::priceList || m_page == SideBarEnum::downloadPrice)
        tile->setTrailing(stockCell(product, tile));
    else if (m_page == SideBarEnum::documents)
        tile->setTrailing(documentButtons(product, tile));
    // Both lambdas hold their own copy of the product, because the reference passed in points into
    // `m_shown`, which the next search clears. The inner one also copies the page, so that it
    // needs nothing from this section.
    tile->setOnPressed([this, product] {
        GlobalSearchNavigation::pick(this, m_page, categoryOfProduct(product), [page = m_page, product] {
            // The section is gone with the dialog by now.
            AppSearchBarProductsDataWidget::openDetailOf(page, product);
        });
    });
    return tile;
}

// Rights are read when the tile is built, so a change of them shows with the next search. The cell
// keeps its fixed size even when neither warehouse may be seen, which keeps the rows aligned.
QWidget *AppSearchBarProductsDataWidget::stockCell(const ProductLocalModelV2 &product, QWidget *parent) const
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    auto *cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("searchStockCell"));
    cell->setFixedSize(GlobalSearchStyle::defaults().stockCellWidth, GlobalSearchStyle::defaults().stockCellHeight);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::inlineGap);
    // Together with the stretch at the end this centres the lines vertically, whether there are
    // two, one or none.
    column->addStretch(1);
    if (access.chinaStock)
        column->addWidget(stockLine(QStringLiteral("cn"), Tr::constantChina(), product.chinaStock, access, cell));
    if (access.uaeStock)
        column->addWidget(stockLine(QStringLiteral("ae"), Tr::constantDubai(), product.uaeStock, access, cell));
    column->addStretch(1);
    return cell;
}

// Only documents the product has get a button; a product with none still gets an empty cell of the
// full column width.
QWidget *AppSearchBarProductsDataWidget::documentButtons(const ProductLocalModelV2 &product, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("searchDocumentButtons"));
    cell->setFixedWidth(documentColumnWidth());
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppSpacing::textGap);
    using Opener = QCoro::Task<void> (*)(QWidget *, QString, QString);
    // This helper may capture by reference since it runs only inside this method. The press
    // handler it installs runs later and therefore copies what it needs; `what` stays a valid
    // pointer because the callers pass string literals.
    const auto add = [&](bool has, const QString &caption, Opener opener, const char *what) {
        if (!has)
            return;
        auto *button = new VDTertiaryTextButton(caption, cell);
        button->setObjectName(QStringLiteral("searchDocumentButton"));
        button->setColor(styles().colors().accentColor);
        button->setUnderlineOnHover(true);
        button->setOnPressed([this, product, opener, what] {
            // The opener shows its view over the window, which outlives the dialog.
            QWidget *host = window();
            // Prefers the window that owns the search dialog. Without such an owner the section's
            // own window remains the host.
            if (QWidget *owner = host ? host->parentWidget() : nullptr)
                host = owner->window();
            // Closed only after the host was found, since that lookup walks up from this section,
            // and before the opener starts, so that its view doesn't compete with an open search.
            GlobalSearchNavigation::closeSearch(this);
            // The opener takes its strings by value, so its coroutine has its own copies and
            // doesn't depend on the button's handler staying alive.
            launchDetached(opener(host, product.modelId, product.partcode), QStringLiteral("global_search"),
                           QString::fromLatin1(what));
        });
        column->addWidget(button, 0, Qt::AlignRight);
    };
    add(product.hasDatasheet, Tr::buttonDatasheet(), &onTapDatasheet, "onTapDatasheet");
    add(product.hasCLI, Tr::buttonCLIGuide(), &onTapCLIGuide, "onTapCLIGuide");
    add(product.hasGUI, Tr::buttonGUIGuide(), &onTapGUIGuide, "onTapGUIGuide");
    return cell;
}

// Static, so that a pick can still finish when the section no longer exists. Four pages just push
// their highlight route with the product as argument; the catalog needs two steps, one after the
// other.
void AppSearchBarProductsDataWidget::openDetailOf(SideBarEnum page, const ProductLocalModelV2 &product)
{
    const QVariant argument = QVariant::fromValue(product);
    // Captures the argument by reference, which is fine only because it is called before this
    // method returns.
    const auto pushOn = [&argument](VDNavigatorKey &key, const char *route) {
        if (VDNavigator *navigator = key.navigator())
            navigator->pushNamed(QString::fromLatin1(route), argument);
    };
    switch (page) {
    case SideBarEnum::priceList: pushOn(PriceListPage::navigatorKey(), PriceListPage::highlightRoute); return;
    case SideBarEnum::downloadPrice:
        pushOn(DownloadPricePage::navigatorKey(), DownloadPricePage::highlightRoute);
        return;
    case SideBarEnum::documents: pushOn(DocumentsPage::navigatorKey(), DocumentsPage::highlightRoute); return;
    case SideBarEnum::favorites:
        pushOn(FavoriteProductsPage::navigatorKey(), FavoriteProductsPage::highlightRoute);
        return;
    default: break;
    }
    // The catalog: the product's series, type or category page, then the product above it.
    const int category = FiltersController::instance(SideBarSections::name(SideBarEnum::products)).categoryIndex();
    // The category now selected on the products page goes into the choice of node. Without a node
    // nothing opens, not even the product page.
    const std::optional<ProductSidebarTileDataEntity> node = ProductsRoutes::catalogNodeOfProduct(product, category);
    if (!node)
        return;
    // Runs on the next turn of the event loop. Both timers use the application as context, because
    // no widget of the search can be counted on by then.
    QTimer::singleShot(0, qApp, [node = *node] { ProductsRoutes::openCatalogNodeUnlessSelected(node); });
    // Counted from now, not from the end of the first step, so the wait has to leave the catalog
    // page time to open; otherwise the product page wouldn't end up above it. The argument is
    // copied, as this method has long returned.
    QTimer::singleShot(GlobalSearchNavigation::waits().catalogHighlight, qApp,
                       [argument] { ProductsRoutes::openProductFromSearch(argument); });
}

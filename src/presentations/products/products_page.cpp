/*
 * Lays out the products section and connects its parts: title bar with search on top, sidebar and
 * navigator below. The sidebar does not call the navigator through this page; both meet through
 * the shared navigator key and the recorded selection. The page itself routes the two shortcuts,
 * feeds the search its suggestions from the catalog and watches application events to get the
 * focus back.
 */
#include "products_page.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/side_bar_body.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/products/product_highlight_page.h"
#include "presentations/products/product_side_bar_widget.h"
#include "presentations/products/products_routes.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/headed_column.h"
#include "presentations/products/products_style.h"
#include "widgets/base/widget_shortcut.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ProductsPage::ProductsPage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    const auto [column, bar, row] = HeadedColumn::on(this, ProductsStyle::defaults().productsBarPadding);
    row->setSpacing(ProductsStyle::defaults().productsBarGap);
    // The stretch of 1 gives the title all spare width, which pushes the search bar and the switch
    // to the far end.
    row->addWidget(CatalogPageParts::barTitle(Tr::sidebarTileProducts(), bar), 1);
    // The catalog's bar: no filter button, suggestions in the page's order.
    ProductsInPageSearchBarOptions options;
    options.pageLabel = Tr::sidebarTileProducts();
    options.parentFocusScope = this;
    // The search bar hands over a function that closes its filter panel; it is kept for
    // handleEscapeIntent().
    options.registerHideFilters = [this](std::function<void()> hide) { m_closeSearch = std::move(hide); };
    options.onSelected = [](const QVariant &value) { ProductsRoutes::openProductFromSearch(value); };
    options.onCategorySwitched = [](const ProductLocalModelV2 &product) {
        ProductsRoutes::openProductCatalogNode(product);
    };
    m_searchBar = new ProductsInPageSearchBarWidget(std::move(options), bar);
    // The search bar is bound to the property itself, so a change of its value is the request to
    // take the focus.
    m_searchBar->setFocusSignal(QBindable<bool>(&m_focusSignal));
    row->addWidget(m_searchBar);
    row->addWidget(new GridListViewToggleWidget(bar));
    column->addWidget(new VDHorizontalDividerWidget(this));

    m_sidebar = new ProductSideBarWidget(this);
    // Built with the shared key, through which the functions in ProductsRoutes reach this
    // navigator without knowing the page.
    m_navigator =
        new VDNavigator(&ProductsRoutes::productsNavigator(), QString::fromLatin1(ProductsRoutes::productsHomeRoute),
                        &ProductsRoutes::onGenerateRouteForProducts, this);
    SideBarBody::add(column, m_sidebar, m_navigator);

    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { handleEscapeIntent(); });
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { handleOpenInPageSearchIntent(); });

    // Taken anew whenever the catalog changes, not only its size.
    Reactive::watch<ProductsCatalogMap>(
        this, [] { return ProductsController::instance().products(); },
        [this](const ProductsCatalogMap &) { updateSuggestions(); }, false);
    // Gives the search its first suggestions; the watch above takes care of later catalog changes.
    updateSuggestions();
    // Installed on the application, the filter sees the events of all its widgets, not just this
    // page's, so eventFilter() has to stay cheap.
    qApp->installEventFilter(this);
}

void ProductsPage::updateSuggestions()
{
    m_searchBar->setSuggestions(CatalogPageParts::catalogSuggestions());
}

void ProductsPage::handleEscapeIntent()
{
    // The product page leaves on Escape; elsewhere Escape closes the search's filter panel.
    if (auto *page = qobject_cast<ProductHighlightPage *>(m_navigator->currentPage())) {
        // The product page gets Escape for itself; the return keeps the same key press from also
        // closing the filter panel.
        page->maybePop();
        return;
    }
    // Empty until the search bar has registered its function, and calling an empty std::function
    // throws.
    if (m_closeSearch)
        m_closeSearch();
}

void ProductsPage::handleOpenInPageSearchIntent()
{
    // The value is flipped, not set to true: a QProperty does not notify when the same value is
    // written again, so a second Ctrl+K would go unnoticed.
    m_focusSignal = !m_focusSignal.value();
}

bool ProductsPage::eventFilter(QObject *watched, QEvent *event)
{
    CatalogPageParts::takeFocusBackAfterPress(this, watched, event);
    // The base implementation returns false, so presses are observed here and still reach their
    // target.
    return QWidget::eventFilter(watched, event);
}

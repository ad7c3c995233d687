/*
 * Assembles the gallery page: title bar, tab bar, selection bar and a stack with one page for each
 * tab. GalleryController holds the current tab. A press on the tab bar only writes the index
 * there, and the watch in watchGallery() then brings showTab() to switch the page and tell the
 * filters. A second watch counts the images and videos and rebuilds the tab bar when its labels
 * change. The page shares its filters object with others and does not own it, so the destructor
 * detaches from it in a fixed order.
 */
#include "gallery_home_page.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery/gallery_images_tab_controller.h"
#include "controllers/gallery/gallery_page_filters.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"
#include "core/reactive.h"
#include "core/shared_task.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_download_bar.h"
#include "presentations/gallery/gallery_header_icons.h"
#include "presentations/gallery/gallery_home_view.h"
#include "presentations/gallery/gallery_images_view.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/gallery/gallery_videos_view.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

GalleryHomePage::GalleryHomePage(QWidget *parent)
    : QWidget(parent), m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    setObjectName(QStringLiteral("GalleryHomePage"));
    setFocusPolicy(Qt::StrongFocus);
    GalleryController &gallery = GalleryController::instance();
    // The listener captures nothing and looks the navigator up when it runs, so it holds no
    // pointer to this page. Without a navigator it does nothing.
    m_filters->createGalleryListener([] {
        if (VDNavigator *navigator = GalleryImagesView::imagesNavigator())
            navigator->pop();
    });

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(buildTitleBar());

    // Starts at the tab the controller remembers, so a page built again opens where the user left
    // it.
    m_tabController = new VDTabController(int(GalleryController::tabs().size()), gallery.tabIndex(), this);
    // The tab bar is deleted and made anew when its labels change. This holder keeps its place in
    // the column meanwhile.
    m_tabBarHolder = new QWidget(this);
    auto *holder = new QVBoxLayout(m_tabBarHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tabBarHolder);
    column->addWidget(new VDHorizontalDividerWidget(this));
    column->addWidget(new DownloadButtonTile(this));
    column->addWidget(buildPages(), 1);

    addShortcuts();
    // Must come last: the effects use m_searchBar, m_tabBarHolder, m_tabController and m_pages,
    // which are all created above.
    watchGallery();
}

QWidget *GalleryHomePage::buildTitleBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("galleryTitleBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(GalleryStyle::defaults().titleBarPadding);
    row->setSpacing(GalleryStyle::defaults().titleBarGap);
    QLabel *title = CatalogPageParts::barTitle(Tr::sidebarTileGallery(), bar);
    title->setObjectName(QStringLiteral("galleryTitle"));
    row->addWidget(title);
    ProductActionIconButton *refresh = CatalogPageParts::refreshButton([this] { reload(); }, bar);
    refresh->setObjectName(QStringLiteral("galleryRefresh"));
    row->addWidget(refresh);
    row->addStretch(1);

    ProductsInPageSearchBarOptions options;
    options.pageLabel = Tr::sidebarTileGallery();
    options.parentFocusScope = this;
    options.showFilters = true;
    options.allowPinning = true;
    options.onResetFilters = [] {};
    // The search bar hands over its own way of closing, which escape() calls later.
    options.registerHideFilters = [this](std::function<void()> hide) { m_closeSearch = std::move(hide); };
    m_searchBar = new ProductsInPageSearchBarWidget(std::move(options), bar);
    // The search bar is bound to the property itself, so openSearch() can reach it by changing the
    // value.
    m_searchBar->setFocusSignal(QBindable<bool>(&m_focusSearchfieldSignal));
    row->addWidget(m_searchBar);
    row->addWidget(new ShowFavoritesIcon(bar));
    row->addWidget(new GalleryChannelIcon(GalleryChannelIcon::Channel::messaging, bar));
    row->addWidget(new GalleryChannelIcon(GalleryChannelIcon::Channel::video, bar));
    row->addWidget(new GalleryDownloadsIcon(bar));
    return bar;
}

QWidget *GalleryHomePage::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("galleryTabPages"));
    // The order of the pages is the order of the tabs, as showTab() uses the same index for both:
    // home is 0, videos 1, and the image tabs follow from 2. A tab added or moved in
    // GalleryController::tabs() needs the same change here.
    m_pages->addWidget(new GalleryHomeView(m_pages));
    m_pages->addWidget(new GalleryVideosView(m_pages));
    for (const GalleryTabType type : {GalleryTabType::ppt, GalleryTabType::realImages, GalleryTabType::eCommerce,
                                      GalleryTabType::whatsApp, GalleryTabType::socialMedia, GalleryTabType::emailer})
        m_pages->addWidget(new GalleryImagesView(type, this, m_pages));
    return m_pages;
}

void GalleryHomePage::addShortcuts()
{
    // Ctrl+R does the same as the refresh button, Ctrl+K goes to the search field and Escape
    // closes the search.
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { reload(); });
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { openSearch(); });
    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { escape(); });
}

void GalleryHomePage::watchGallery()
{
    // The search bar suggests every catalog product.
    Reactive::watch<int>(
        this, [] { return int(ProductsController::instance().products().size()); },
        [this](int) { m_searchBar->setSuggestions(CatalogPageParts::catalogSuggestions()); });
    Reactive::watch<QList<std::optional<int>>>(
        this,
        [this] {
            GalleryController &g = GalleryController::instance();
            // Every list and switch the counts read, so that a change of any of them counts again.
            (void)g.videosList();
            (void)g.showFavoritesOnly();
            for (const GalleryTabType type :
                 {GalleryTabType::ppt, GalleryTabType::realImages, GalleryTabType::eCommerce, GalleryTabType::whatsApp,
                  GalleryTabType::socialMedia, GalleryTabType::emailer})
                (void)g.imageList(type)->value();
            // Made anew for each count from the page's filters, with one entry appended per tab so
            // that the list lines up with GalleryController::tabs().
            const GalleryPageFilters filters = GalleryPageFilters::of(*m_filters);
            QList<std::optional<int>> counts;
            for (int i = 0; i < GalleryController::tabs().size(); ++i)
                counts.append(filters.tabCount(i));
            return counts;
        },
        [this](const QList<std::optional<int>> &counts) {
            // Stored before the rebuild, because tabLabels() reads the counts from m_counts.
            m_counts = counts;
            rebuildTabBar();
            Q_EMIT countsChanged();
        });
    // The single way to a tab change: the tab bar and any other code set the controller's index,
    // and the page follows from here.
    Reactive::watch<int>(
        this, [] { return GalleryController::instance().tabIndex(); }, [this](int index) { showTab(index); });
}

GalleryHomePage::~GalleryHomePage()
{
    // The tab pages watch their tab controllers and the filters, so they go first; the filters
    // then leave the gallery's tab while the controllers are still there for whoever else reads
    // them, and only then are the controllers removed.
    delete m_pages;
    // The stack was deleted by hand, which also removed it from this widget's children, so
    // QWidget's destructor will not delete it again.
    m_pages = nullptr;
    m_filters->setGalleryTab(std::nullopt);
    for (const GalleryTabType type :
         {GalleryTabType::ppt, GalleryTabType::realImages, GalleryTabType::eCommerce, GalleryTabType::whatsApp,
          GalleryTabType::socialMedia, GalleryTabType::emailer, GalleryTabType::standee, GalleryTabType::flyers})
        GalleryImagesTabController::removeInstance(GalleryController::tabName(type));
}

QString GalleryHomePage::tabLabel(const QString &title, std::optional<int> count)
{
    // No count is not the same as a count of 0: without one the title stands alone, while 0 gives
    // "Title (0)" and 12 gives "Title (12)".
    if (!count)
        return title;
    return title + QStringLiteral(" (") + QString::number(*count) + QLatin1Char(')');
}

QStringList GalleryHomePage::tabLabels() const
{
    QStringList labels;
    const QList<GalleryTab> &tabs = GalleryController::tabs();
    // value() gives an empty optional for an index past the end, so before the first count the
    // labels are the plain titles.
    for (int i = 0; i < tabs.size(); ++i)
        labels << tabLabel(tabs.at(i).title, m_counts.value(i));
    return labels;
}

void GalleryHomePage::rebuildTabBar()
{
    const QStringList labels = tabLabels();
    // Counts can be computed again without changing a label, and then the present bar is kept
    // rather than replaced.
    if (m_tabBar && m_tabBar->labels() == labels)
        return;
    delete m_tabBar;
    VDSecondaryTabbarWidget::Options options;
    options.padding = GalleryStyle::defaults().tabPadding;
    // The new bar shares the lasting m_tabController, so the chosen tab survives the rebuild. Its
    // callback only stores the index; the page itself is switched by the watch on that index.
    m_tabBar = new VDSecondaryTabbarWidget(
        labels, m_tabController, [](int index) { GalleryController::instance().setTabIndex(index); }, m_tabBarHolder,
        options);
    m_tabBar->setObjectName(QStringLiteral("galleryTabBar"));
    m_tabBarHolder->layout()->addWidget(m_tabBar);
}

void GalleryHomePage::showTab(int index)
{
    // An index outside the stack is pulled to the nearest page: with 8 pages, -1 gives 0 and 9
    // gives 7.
    const int clamped = std::clamp(index, 0, m_pages->count() - 1);
    m_tabController->setIndex(clamped);
    m_pages->setCurrentIndex(clamped);
    // Read after the stack has switched, so this is the new page. An image tab announces itself
    // through becomeCurrent(); for home and videos the filters are told that no gallery tab is
    // active.
    if (auto *images = qobject_cast<GalleryImagesView *>(m_pages->currentWidget()))
        images->becomeCurrent();
    else
        m_filters->setGalleryTab(std::nullopt);
}

int GalleryHomePage::shownTab() const
{
    return m_pages->currentIndex();
}

QWidget *GalleryHomePage::tabPage(int index) const
{
    return m_pages->widget(index);
}

void GalleryHomePage::reload()
{
    GalleryController &gallery = GalleryController::instance();
    // A load starts only when the controller holds no load future, so repeated presses do not
    // start one on top of another.
    if (!gallery.loadFuture())
        (void)gallery.sharedLoad();
    // Flipped on each call, whether or not a load was started. The change is the signal; true or
    // false has no meaning of its own.
    gallery.setReloadToggle(!gallery.reloadToggle());
}

void GalleryHomePage::openSearch()
{
    // Flipped and not set to true, since setting the same value twice would be no change and a
    // second Ctrl+K would go unnoticed.
    m_focusSearchfieldSignal = !m_focusSearchfieldSignal.value();
}

void GalleryHomePage::escape()
{
    // Empty until the search bar has registered its function, and Escape then does nothing.
    if (m_closeSearch)
        m_closeSearch();
}

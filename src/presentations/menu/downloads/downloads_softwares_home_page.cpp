/*
 * Shows the downloadable software as a grid of cards or a list of rows, narrowed by tab and search
 * text. Changes of the tab titles, the search text, the list's state, the view mode or the column
 * count all end in one rebuild, which replaces the body with placeholders, a message or the
 * entries. Which cards are open and how tall they are is kept by the page, keyed by position in
 * the shown list, because built cells do not outlive scrolling. The tab bar must exist before the
 * first rebuild, which reads the tab index.
 */
#include "downloads_softwares_home_page.h"

#include "widgets/base/plain_label.h"
#include "widgets/custom/vd_selection_area.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/softwares_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "functions/string_advanced_contains.h"
#include "l10n/pre_catalog_texts.h"
#include "functions/failure_reason.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/downloads/downloads_style.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/products/download_product_list_card.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/software_downloads_icon.h"
#include "widgets/search_bar/general_search_result_tile_widget.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The width one column needs when the window is divided into columns; tied to the card's own width
// so the two cannot drift apart.
constexpr int kSoftwareCellWidth = DownloadProductGridCard::cardWidth;

// A card or row placeholder of the software list, its blocks sweeping between two tones.
class SoftwarePlaceholder final : public QWidget {
public:
    // Builds the blocks once for the chosen shape: a card stacks title, subtitle and two
    // full-width lines, a row puts title and subtitle on the left and two button-sized blocks on
    // the right.
    SoftwarePlaceholder(bool grid, QWidget *parent) : QWidget(parent), m_grid(grid)
    {
        const DownloadsStyle &style = DownloadsStyle::defaults();
        // A width of 0 leaves the block unfixed, so it takes the width its layout gives it; the
        // two text lines of a card use this.
        const auto box = [this, &style](int w, int h) {
            auto *b = new VDShimmerBox(style.loaderBlockRadius, this);
            if (w > 0)
                b->setFixedWidth(w);
            b->setFixedHeight(h);
            return b;
        };
        if (grid) {
            auto *column = new QVBoxLayout(this);
            column->setContentsMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap,
                                       AppSpacing::blockGap);
            column->setSpacing(AppSpacing::groupGap);
            column->addWidget(box(style.gridLoaderTitle.width(), style.gridLoaderTitle.height()));
            column->addWidget(box(style.gridLoaderSubtitle.width(), style.gridLoaderSubtitle.height()));
            column->addSpacing(AppSpacing::controlPadding);
            column->addWidget(box(0, style.gridLoaderLine));
            column->addWidget(box(0, style.gridLoaderLine));
            column->addStretch(1);
        } else {
            auto *row = new QHBoxLayout(this);
            row->setContentsMargins(AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::panelPadding,
                                    AppSpacing::groupGap);
            auto *column = new QVBoxLayout;
            column->addWidget(box(style.rowLoaderTitle.width(), style.rowLoaderTitle.height()));
            column->addWidget(box(style.rowLoaderSubtitle.width(), style.rowLoaderSubtitle.height()));
            row->addLayout(column, 1);
            row->addWidget(box(style.rowLoaderButton.width(), style.rowLoaderButton.height()));
            row->addWidget(box(style.rowLoaderButton.width(), style.rowLoaderButton.height()));
        }
    }

protected:
    // A card placeholder draws its own outline; a row has none and shows just its blocks.
    void paintEvent(QPaintEvent *) override
    {
        if (!m_grid)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const int radius = DownloadsStyle::defaults().gridLoaderRadius;
        // The half-pixel inset keeps the antialiased stroke inside the widget, where it would
        // otherwise be clipped: a 200 by 100 widget gets a 199 by 99 outline starting at 0.5, 0.5.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        QPen pen(AppColors::withOpacity(styles().colors().mutedTextColor, 0.5));
        pen.setWidthF(0.5);
        painter.setPen(pen);
        painter.drawPath(path);
    }

private:
    bool m_grid;
};

// True when the entry has at least one thing to offer. A missing text and an empty one count the
// same, so an entry with an empty datasheet and nothing else is left out of the list.
bool offersSomething(const SoftwaresRemoteModel &entry)
{
    const auto named = [](const std::optional<QString> &text) { return text && !text->isEmpty(); };
    return named(entry.datasheet) || named(entry.cli) || named(entry.gui)
           || (entry.software && !entry.software->isEmpty());
}

MasonryGridOptions softwareGridOptions(bool grid, int columns)
{
    return MasonryGridOptions::gridOrList(
        grid, columns, AppSpacing::blockGap,
        QMargins(AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap, AppSpacing::blockGap));
}

// Without a catalog tree the list is empty, and the page then works with no tabs and index 0.
QStringList softwareTabTitles()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    return tree ? tree->productTabs : QStringList();
}
} // namespace

// The filters controller is picked once, for the page current at construction, and the search text
// is read from and cleared on that same one for the page's whole life.
DownloadsSoftwaresHomePage::DownloadsSoftwaresHomePage(QWidget *parent)
    : QWidget(parent), m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage())),
      m_body(new CatalogBody(this))
{
    setObjectName(QStringLiteral("downloads-screen"));
    setFocusPolicy(Qt::StrongFocus);
    m_column = CatalogPageParts::selectablePage(this);
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(AppSpacing::panelPadding, AppSpacing::controlPadding, AppSpacing::gap,
                            AppSpacing::inlineGap);
    row->setSpacing(0);
    auto *title = PlainLabel::make(Tr::sidebarTileDownloads(), bar);
    title->setObjectName(QStringLiteral("downloadsTitle"));
    title->setFont(ProductTileStyle::tileFont(AppTypeScale::heroTitle, 600));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    row->addWidget(title, 1);
    row->addWidget(new GridListViewToggleWidget(bar));
    m_icon = new SoftwareDownloadsIcon(bar);
    row->addWidget(m_icon);
    m_column->addWidget(bar);
    rebuildTabs();
    m_column->addWidget(m_body, 1);

    // The first visit creates the list's controller, which starts the load.
    SoftwaresController &softwares = SoftwaresController::instance();
    AppTabBarWidget::rebuildOnNewTitles(this, softwareTabTitles, &m_tabTitles, [this] {
        rebuildTabs();
        setTab(m_tabIndex);
        // setTab() rebuilds when the index moves, but new titles can come with other categories at
        // the same index, so the list is rebuilt here regardless.
        rebuild();
    });
    Reactive::watch<std::optional<QString>>(
        this, [this] { return m_filters->searchText(); },
        [this](const std::optional<QString> &) {
            rebuildBanner();
            rebuild();
        });
    // The values that choose between placeholders, message and entries, gathered into one
    // comparable value so that a single watch covers them.
    struct ListState {
        int count = 0;
        bool loading = false;
        bool failed = false;
        bool grid = true;
        bool operator==(const ListState &) const = default;
    };
    Reactive::watch<ListState>(
        this,
        [&softwares] {
            return ListState{int(softwares.softwares().size()), softwares.isLoading(), softwares.loadFailed(),
                             isGridView().value()};
        },
        [this](const ListState &) { rebuild(); }, false);
    rebuild();
}

QWidget *DownloadsSoftwaresHomePage::content() const
{
    return m_body->content();
}

// Whole division with a floor of one: a window three and a half cards wide gives 3 columns, and
// one narrower than a card still gives 1, which also keeps the grid from being asked for zero
// columns.
int DownloadsSoftwaresHomePage::columnsFor(int windowWidth)
{
    return std::max(1, windowWidth / kSoftwareCellWidth);
}

// Keeps the entries that pass three tests, in their original order: something to offer, a match
// for the search, and the tab's category. It reads no page state, so the result depends on the
// arguments alone.
QList<SoftwaresRemoteModel> DownloadsSoftwaresHomePage::entriesShown(const QList<SoftwaresRemoteModel> &softwares,
                                                                     const std::optional<QString> &searchText,
                                                                     const QStringList &categoryFilters, int tabIndex)
{
    // The tab index points into the category filters, not the titles, so both lists must run in
    // the same order. With filters A and B, tab 1 means B; tab 2 is out of range and gives no
    // category, and then an entry that has a category is dropped.
    const std::optional<QString> category = tabIndex >= 0 && tabIndex < categoryFilters.size()
                                                ? std::optional<QString>(categoryFilters.at(tabIndex))
                                                : std::nullopt;
    // Surrounding spaces are ignored, so "  ab " searches for "ab". A null search text stays null
    // and skips the name test altogether.
    const std::optional<QString> query = searchText ? std::optional<QString>(searchText->trimmed()) : std::nullopt;
    QList<SoftwaresRemoteModel> shown;
    for (const SoftwaresRemoteModel &entry : softwares) {
        if (!offersSomething(entry))
            continue;
        // A match in either the series or the product is enough; a missing name is tested as an
        // empty text.
        if (query && !StringAdvancedContains::containsQuery(entry.series.value_or(QString()), query)
            && !StringAdvancedContains::containsQuery(entry.product.value_or(QString()), query))
            continue;
        if (entry.category != category)
            continue;
        shown.append(entry);
    }
    return shown;
}

// Replaces the controller and the bar together, since the bar is built on the controller. The
// index is read back from the new controller so that the page and the bar agree after the number
// of tabs changes.
void DownloadsSoftwaresHomePage::rebuildTabs()
{
    m_tabTitles = softwareTabTitles();
    m_tabController = VDTabController::replace(m_tabController, int(m_tabTitles.size()), m_tabIndex, this);
    m_tabIndex = m_tabController->index();
    m_tabBar = AppTabBarWidget::replace(
        m_tabBar, m_tabController, [this](int i) { setTab(i); }, m_tabTitles,
        {m_column, 1, QStringLiteral("downloadsTabBar"), DownloadsStyle::defaults().tabBarHeight}, this);
}

void DownloadsSoftwaresHomePage::setTab(int index)
{
    // Brings the index into range: with three tabs 5 becomes 2, and with no tabs the upper bound
    // is held at 0, since clamping to -1 would give an invalid range.
    const int clamped = std::clamp(index, 0, std::max(0, int(m_tabTitles.size()) - 1));
    // The change may come from the tab bar or from code such as the title watch, so the controller
    // is moved just when it does not stand at this index yet.
    if (m_tabController && m_tabController->index() != clamped)
        m_tabController->setIndex(clamped);
    // Stores the new index and stops if it is the old one, so choosing the current tab again keeps
    // its cards open.
    if (!VDValue::replaced(m_tabIndex, clamped))
        return;
    // Both maps are keyed by position, and position 2 on another tab is a different product; they
    // must be emptied before the rebuild reads them.
    m_expanded.clear();
    m_cardHeights.clear();
    rebuild();
}

// Replaces the banner instead of updating it, and leaves none when the search text is null.
void DownloadsSoftwaresHomePage::rebuildBanner()
{
    if (m_banner) {
        // This can run from inside the banner's own callback, which clears the search text and so
        // triggers the watch. Deleting it at once would destroy a widget still on the call stack;
        // hiding it first takes it off the screen meanwhile.
        VDLayoutItems::hideThenDeleteLater(m_banner);
        m_banner = nullptr;
    }
    const std::optional<QString> search = m_filters->searchText();
    if (!search)
        return;
    // The callback guards the controller, not the page, because clearing the search text is all it
    // does.
    QPointer<FiltersController> filters(m_filters);
    m_banner = new GeneralSearchResultTileWidget(
        *search,
        [filters] {
            if (filters)
                filters->setSearchText(std::nullopt);
        },
        this);
    m_banner->setObjectName(QStringLiteral("downloadsSearchBanner"));
    // Position 2 comes after the title bar at 0 and the tab bar at 1, which pushes the body down.
    // A change in the order of those widgets must change this number too.
    m_column->insertWidget(2, m_banner);
}

// Records what is shown along with the message and empties the shown entries, so the page's state
// matches its body. With retry, the message takes the free height and the button sits below it.
void DownloadsSoftwaresHomePage::showEmpty(Shows shows, const QString &message, bool withRetry)
{
    m_shows = shows;
    m_emptyMessage = message;
    m_shown.clear();
    if (!withRetry) {
        m_body->setContent(CatalogPageParts::emptyView(message, m_body));
        return;
    }
    auto *box = new QWidget(m_body);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, AppSpacing::sectionBreak);
    column->addWidget(CatalogPageParts::emptyView(message, box), 1);
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), box);
    retry->setObjectName(QStringLiteral("softwareRetry"));
    retry->setOnPressed([] { SoftwaresController::instance().retry(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    m_body->setContent(box);
}

// Chooses the body's content from the current state, ending in exactly one of placeholders,
// message or entries; callers change the state first and then call this.
void DownloadsSoftwaresHomePage::rebuild()
{
    // Kept so that a later resize can tell whether the column count has really changed.
    m_columns = columnsFor(window()->width());
    const bool grid = isGridView().value();
    SoftwaresController &controller = SoftwaresController::instance();
    const QList<SoftwaresRemoteModel> softwares = controller.softwares();
    const std::optional<QString> search = m_filters->searchText();
    // Loading and failure matter here only while there are no entries: a reload or a failed one
    // leaves entries already loaded on the screen.
    if (softwares.isEmpty()) {
        if (controller.isLoading()) {
            m_shows = Shows::loading;
            m_emptyMessage.clear();
            m_shown.clear();
            auto *view = new MasonryGridView(m_body);
            view->setObjectName(QStringLiteral("softwareLoaders"));
            // The grid gets three rows of placeholders, so 4 columns give 12 cards; the list gets
            // 10 rows.
            view->setItems(
                softwareGridOptions(grid, m_columns), grid ? m_columns * 3 : 10,
                [grid](int, int) {
                    return grid ? DownloadsStyle::defaults().gridLoaderHeight
                                : DownloadsStyle::defaults().rowLoaderHeight;
                },
                [grid](int, QWidget *parent) -> QWidget * { return new SoftwarePlaceholder(grid, parent); });
            m_body->setContent(view);
            return;
        }
        if (controller.loadFailed()) {
            // A refusal shows the back-end's message and any other failure but the connection's
            // the general text; only a failed connection reads as one.
            const FailureReason reason = FailureReason::of(controller.loadError());
            return showEmpty(Shows::failed,
                             reason.kind == FailureReason::Kind::connection ? PreCatalogTexts::noInternetConnection()
                                                                            : reason.message,
                             true);
        }
        return showEmpty(Shows::empty, search ? Tr::noResultFoundNoSoftwaresFoundForFilter(*search)
                                              : Tr::noResultFoundNoDataAvailable());
    }
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    // The list has entries but the filters may leave none. That case is worded by the search text
    // if there is one, otherwise by the tab.
    m_shown = entriesShown(softwares, search, tree ? tree->categoryFilters : QStringList(), m_tabIndex);
    if (m_shown.isEmpty()) {
        if (search)
            return showEmpty(Shows::noMatch, Tr::noResultFoundNoProductsFoundForFilter(*search));
        const QString tab = m_tabTitles.value(m_tabIndex);
        // Without a catalog tree there is no tab to name: the list's own word stands in.
        return showEmpty(Shows::noMatch, Tr::noResultFoundNoProductsAvailableCustom(
                                             tab.isEmpty() ? Tr::downloadsPageButtonTextSoftware() : tab));
    }
    // The callbacks below capture this copy, so their indexes stay valid for the view they belong
    // to even after the page's own list is cleared or replaced; the copy is cheap because the list
    // is implicitly shared.
    const QList<SoftwaresRemoteModel> shown = m_shown;
    m_shows = Shows::entries;
    m_emptyMessage.clear();
    auto *view = new MasonryGridView(m_body);
    view->setObjectName(grid ? QStringLiteral("softwareGrid") : QStringLiteral("softwareList"));
    // The view may call back after the page is gone, and a card may report after its view is
    // replaced, so both are held through guarded pointers.
    QPointer<DownloadsSoftwaresHomePage> self(this);
    QPointer<MasonryGridView> viewGuard(view);
    // Rows have one fixed height. A card uses the height it last reported, and one that has not
    // reported gets a height computed from its entry and open state, so it can be placed before it
    // is built.
    auto heightFor = [self, shown, grid](int index, int) {
        if (!grid)
            return DownloadProductListCard::rowHeight;
        if (self && self->m_cardHeights.contains(index))
            return self->m_cardHeights.value(index);
        return DownloadProductGridCard::heightFor(shown.at(index), self ? self->m_expanded.value(index)
                                                                        : DownloadProductGridCard::Expanded{});
    };
    // A card scrolled back into view is a new widget; passing it the stored open state makes it
    // look as the user left it.
    auto make = [self, shown, grid, viewGuard](int index, QWidget *parent) -> QWidget * {
        if (!grid)
            return new DownloadProductListCard(shown.at(index), parent);
        auto *card = new DownloadProductGridCard(
            shown.at(index), self ? self->m_expanded.value(index) : DownloadProductGridCard::Expanded{}, parent);
        // The card is also the connection's context, so the connection ends with the card and the
        // captured pointer is not used after its deletion.
        QObject::connect(card, &DownloadProductGridCard::heightChanged, card,
                         [self, viewGuard, card, index](int height) {
                             if (!self || !viewGuard)
                                 return;
                             // Built cells come and go with the scroll: the page keeps what is open and how tall.
                             self->m_expanded.insert(index, card->expanded());
                             self->m_cardHeights.insert(index, height);
                             // Comes after both inserts because the refreshed layout takes its
                             // heights from the stored values; in the other order it would use the
                             // old one.
                             viewGuard->refreshHeights();
                         });
        return card;
    };
    view->setItems(softwareGridOptions(grid, m_columns), int(shown.size()), heightFor, make);
    m_body->setContent(view);
}

void DownloadsSoftwaresHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A rebuild replaces the whole body, so it is limited to resizes that change the column count;
    // others are left to the layout.
    if (columnsFor(window()->width()) != m_columns)
        rebuild();
}

/*
 * Builds one images tab as a scrolled column of category sections, or a placeholder or a message
 * when there is nothing to list. The constructor watches the image groups, the filters and the
 * application state, and a change leads to rebuild(), which reads those sources afresh, picks one
 * of four bodies and records the choice in m_shows. For the sections, visibleSections() orders and
 * names them, showSections() lays them out, and updatePinnedHeader() then follows the scroll bar.
 * m_sections and m_sectionWidgets run in parallel, so an index found in one is used in the other.
 * The view type is applied late: sections carry their images of every view type, and ofViewType()
 * narrows them where they are counted or drawn.
 */
#include "gallery_images_tab_home_page.h"

#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery/gallery_images_tab_controller.h"
#include "controllers/gallery/gallery_page_filters.h"
#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_image_tile_loader.h"
#include "presentations/gallery/gallery_images_view.h"
#include "presentations/gallery/gallery_section_header.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/gallery/gallery_tile_columns.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/products/product_tile_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The values that the page's look depends on, in one comparable snapshot. A new source read by
// rebuild() or its helpers needs a field here as well, or a change in it would not count as a
// difference.
struct GalleryTabHomeInputs {
    GalleryImagesTabController::Groups groups;
    bool loading = false;
    GalleryPageFilters filters;
    bool favouritesOnly = false;
    bool syncing = false;
    QString viewType;
    bool operator==(const GalleryTabHomeInputs &) const = default;
};

} // namespace

// The filters controller is the one of the page that is current at construction, and the category
// titles are read once; neither is looked up again by rebuild().
GalleryImagesTabHomePage::GalleryImagesTabHomePage(GalleryTabType tab, QWidget *parent)
    : GalleryColumnsPage(GalleryStyle::defaults().imageColumnWidth, parent), m_tab(tab),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage())),
      m_controller(&GalleryImagesTabController::getInstanceById(GalleryController::tabName(tab))),
      m_titles(categoryTitles())
{
    setObjectName(QStringLiteral("GalleryImagesTabHomePage"));
    Reactive::watch<GalleryTabHomeInputs>(
        this,
        [this] {
            GalleryTabHomeInputs inputs;
            inputs.groups = m_controller->bindableImagesByCategory().value();
            inputs.loading = m_controller->bindableIsLoading().value();
            inputs.filters = GalleryPageFilters::of(*m_filters);
            inputs.favouritesOnly = GalleryController::instance().showFavoritesOnly();
            inputs.syncing = AppController::instance().isSyncing();
            inputs.viewType = viewType();
            return inputs;
        },
        [this](const GalleryTabHomeInputs &) { rebuild(); });
}

// A title's position in the list is the category index that the image groups use as key. Without a
// sidebar the list is empty, and looking up a title then gives an empty name.
QStringList GalleryImagesTabHomePage::categoryTitles()
{
    if (const std::optional<ProductSidebarEntity> sidebar = SettingsController::instance().productSidebar())
        return sidebar->productTabs;
    return {};
}

// A view type counts just when the filter's gallery tab is this page's own tab. With the filter on
// realImages, a socialMedia page still answers "all", whatever its own stored view is.
QString GalleryImagesTabHomePage::viewType() const
{
    const std::optional<GalleryTabType> shown = m_filters->galleryTab();
    const QString real = m_filters->realImagesView();
    const QString social = m_filters->socialMediaView();
    if (shown == GalleryTabType::realImages && m_tab == GalleryTabType::realImages)
        return real;
    if (shown == GalleryTabType::socialMedia && m_tab == GalleryTabType::socialMedia)
        return social;
    return QStringLiteral("all");
}

// "all" returns the list untouched; another value keeps the images whose filterType equals it
// exactly, in their order.
QList<GalleryImageLocalModelV2> GalleryImagesTabHomePage::ofViewType(const QList<GalleryImageLocalModelV2> &images,
                                                                     const QString &viewType)
{
    if (viewType == QLatin1String("all"))
        return images;
    QList<GalleryImageLocalModelV2> kept;
    for (const GalleryImageLocalModelV2 &image : images)
        if (image.filterType == viewType)
            kept.append(image);
    return kept;
}

void GalleryImagesTabHomePage::resizeEvent(QResizeEvent *event)
{
    GalleryColumnsPage::resizeEvent(event);
    // The pinned header lies in no layout, so its width has to be set again after each resize.
    updatePinnedHeader();
}

QWidget *GalleryImagesTabHomePage::loader()
{
    const GalleryStyle &style = GalleryStyle::defaults();
    auto *box = new QWidget();
    box->setObjectName(QStringLiteral("galleryImagesLoader"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(style.gridPadding, style.gridPadding, style.gridPadding, style.gridPadding);
    auto *header = new QHBoxLayout;
    auto *bar = new VDShimmerBox(8, box);
    bar->setFixedHeight(style.loaderBarHeight);
    header->addWidget(bar, 4);
    header->addStretch(5);
    auto *side = new VDShimmerBox(8, box);
    side->setFixedSize(style.loaderSideWidth, style.loaderBarHeight);
    header->addWidget(side);
    column->addLayout(header);
    auto *grid = new QGridLayout;
    grid->setSpacing(style.gridGap);
    // Two rows of placeholders, as many as a section has tiles: with 3 columns, i runs from 0 to 5
    // and i = 4 lands in row 1, column 1.
    for (int i = 0; i < 2 * m_columns; ++i)
        grid->addWidget(new GalleryImageTileLoader(style.imageTileSize, m_tab, box), i / m_columns, i % m_columns);
    column->addLayout(grid);
    column->addStretch(1);
    return box;
}

QWidget *GalleryImagesTabHomePage::emptyView(bool favouritesOnly)
{
    auto *box = new QWidget();
    auto *column = new QVBoxLayout(box);
    NoResultFoundWidget::Options options;
    options.message = favouritesOnly ? Tr::constantNoFavoritesFound() : Tr::noResultFoundNoImagesAvailable();
    column->addWidget(new NoResultFoundWidget(options, box), 1);
    auto *tip = PlainLabel::make(
        Tr::constantTip() + QStringLiteral(": ") + Tr::constantTryReloadingTheGallery() + QStringLiteral("  (")
            + styles().shortcuts().generateShortcut(QStringLiteral("r"), false, true) + QLatin1Char(')'),
        box);
    tip->setObjectName(QStringLiteral("galleryReloadTip"));
    tip->setAlignment(Qt::AlignCenter);
    tip->setFont(ProductTileStyle::tileFont(14));
    tip->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    column->addWidget(tip);
    column->addStretch(1);
    return box;
}

// The order of the checks matters: loading comes before the empty messages, so that a tab still
// being filled is not reported as having no images.
void GalleryImagesTabHomePage::rebuild()
{
    takeColumns();
    // These point into the body that is about to be replaced. With m_scroll null,
    // updatePinnedHeader() returns at once until showSections() has set up a new list.
    m_sectionWidgets.clear();
    m_scroll = nullptr;
    m_pinned = nullptr;
    m_pinnedIndex = -1;
    const GalleryImagesTabController::Groups groups = m_controller->imagesByCategory();
    const GalleryPageFilters filters = GalleryPageFilters::of(*m_filters);
    const bool favouritesOnly = GalleryController::instance().showFavoritesOnly();
    const bool syncing = AppController::instance().isSyncing();
    const bool filtering = filters.active();

    GalleryImagesTabController::Groups shown;
    bool allEmpty = true;
    // Tells a tab without images from one whose images are all filtered out. For groups of 3 and 0
    // images and a filter that matches none, allEmpty stays true while unfilteredEmpty turns
    // false. With no groups at all both stay true.
    bool unfilteredEmpty = true;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        unfilteredEmpty = unfilteredEmpty && group.value().isEmpty();
        shown.insert(group.key(), filters.apply(group.value(), favouritesOnly));
        allEmpty = allEmpty && shown.value(group.key()).isEmpty();
    }
    if (m_controller->isLoading() || (unfilteredEmpty && syncing)) {
        m_sections.clear();
        m_body->setContent(loader());
        // Set before the signal, so that a listener asking shows() gets the new state; the other
        // branches keep the same order.
        m_shows = Shows::loading;
        Q_EMIT bodyChanged();
        return;
    }
    // With no filter active, the tab is empty either by itself or through the favourites switch,
    // and emptyView() words its message accordingly.
    if (allEmpty && !filtering) {
        m_sections.clear();
        m_body->setContent(emptyView(favouritesOnly));
        m_shows = Shows::empty;
        Q_EMIT bodyChanged();
        return;
    }
    // Reached with a filter active, as the branch above took the other case; the pinned part codes
    // are handed over as the search terms.
    if (allEmpty && !syncing) {
        m_sections.clear();
        NoResultFoundWidget::Options options;
        options.message = Tr::noResultFoundNoImagesAvailable();
        options.searchTerms = filters.pinnedPartCodes;
        m_body->setContent(new NoResultFoundWidget(options));
        m_shows = Shows::noMatch;
        Q_EMIT bodyChanged();
        return;
    }
    m_sections = visibleSections(shown);
    showSections();
}

QList<GalleryImagesCategoryBasedModel>
GalleryImagesTabHomePage::visibleSections(const GalleryImagesTabController::Groups &shown) const
{
    QList<GalleryImagesCategoryBasedModel> sections;
    std::optional<GalleryImagesCategoryBasedModel> others;
    // The map runs in ascending key order, so the negative key of the others comes first and is
    // held back: keys -1, 0, 2 give the sections 0, 2, -1.
    for (auto group = shown.cbegin(); group != shown.cend(); ++group) {
        if (group.value().isEmpty())
            continue;
        GalleryImagesCategoryBasedModel section{
            group.key(), group.key() < 0 ? Tr::constantOthers() : m_titles.value(group.key()), group.value()};
        if (group.key() < 0)
            others = section;
        else
            sections.append(section);
    }
    if (others)
        sections.append(*others);
    // A section whose view type keeps nothing takes no room.
    const QString view = viewType();
    QList<GalleryImagesCategoryBasedModel> visible;
    // The view type decides here whether a section appears, but its image list stays whole,
    // because viewAll() passes that list on.
    for (const GalleryImagesCategoryBasedModel &section : std::as_const(sections))
        if (!ofViewType(section.images, view).isEmpty())
            visible.append(section);
    return visible;
}

void GalleryImagesTabHomePage::showSections()
{
    m_scroll = BareScrollArea::make(nullptr);
    m_scroll->setObjectName(QStringLiteral("galleryImagesSections"));
    auto *content = new QWidget(m_scroll);
    auto *column = VDLayoutItems::tight(new QVBoxLayout(content));
    for (const GalleryImagesCategoryBasedModel &section : std::as_const(m_sections)) {
        QWidget *widget = sectionWidget(section, content);
        // Appended in the order of m_sections; updatePinnedHeader() relies on equal indexes in
        // both lists.
        m_sectionWidgets << widget;
        column->addWidget(widget);
    }
    column->addStretch(1);
    m_scroll->setWidget(content);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePinnedHeader(); });
    m_body->setContent(m_scroll);
    m_shows = Shows::sections;
    Q_EMIT bodyChanged();
}

// The number in the title counts all images of the view type, while the grid is given a limit of
// two rows, 2 * m_columns.
QWidget *GalleryImagesTabHomePage::sectionWidget(const GalleryImagesCategoryBasedModel &section, QWidget *parent)
{
    const QList<GalleryImageLocalModelV2> images = ofViewType(section.images, viewType());
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("galleryCategorySection"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(box));
    const QString title = section.name + QStringLiteral(" (") + QString::number(images.size()) + QLatin1Char(')');
    // The section is captured by value, so the button does not depend on m_sections, which
    // rebuild() replaces.
    column->addWidget(new GallerySectionHeader(
        title, [this, section] { viewAll(section); }, box));
    column->addWidget(galleryTileColumns(images, m_tab, m_columns, 2 * m_columns, box));
    return box;
}

void GalleryImagesTabHomePage::updatePinnedHeader()
{
    if (!m_scroll)
        return;
    // The section under the viewport's top edge keeps its header there while its grid scrolls
    // beneath; the next section's header pushes it away.
    const int top = m_scroll->verticalScrollBar()->value();
    int index = -1;
    // Sections lie top to bottom, so the last match wins: with tops at 0, 500 and 900 and a scroll
    // value of 600, index becomes 1. The strict comparison leaves index at -1 when the list is
    // scrolled to the very top, where the first section's own header is in view.
    for (int i = 0; i < m_sectionWidgets.size(); ++i)
        if (m_sectionWidgets.at(i)->y() < top)
            index = i;
    if (index < 0) {
        if (m_pinned)
            m_pinned->hide();
        return;
    }
    // A new header is made when another section reaches the top; further scrolling within a
    // section just moves the existing one. m_pinned is a QPointer, so it reads as null once the
    // old viewport has taken its child along.
    if (!m_pinned || index != m_pinnedIndex) {
        delete m_pinned;
        const GalleryImagesCategoryBasedModel section = m_sections.at(index);
        const int count = int(ofViewType(section.images, viewType()).size());
        auto *header = new GallerySectionHeader(
            section.name + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'),
            [this, section] { viewAll(section); }, m_scroll->viewport());
        header->setObjectName(QStringLiteral("galleryPinnedHeader"));
        // Painted in the page's own background, so the grid passes under it unseen.
        header->setAutoFillBackground(true);
        m_pinned = header;
        m_pinnedIndex = index;
    }
    const QWidget *box = m_sectionWidgets.at(index);
    const int height = m_pinned->sizeHint().height();
    // The section's bottom edge measured from the viewport's top. For a section at 0 of height
    // 500, a header of 40 and a scroll value of 480, it is 20, so the header sits at -20 and is
    // half pushed out; at 300 it is 200, and the minimum holds the header at 0.
    const int sectionBottom = box->y() + box->height() - top;
    m_pinned->setGeometry(0, std::min(0, sectionBottom - height), m_scroll->viewport()->width(), height);
    m_pinned->show();
    // The header shares the viewport with the scrolled content and must be stacked above it.
    m_pinned->raise();
}

// The others have a negative index and no catalog category, so the category filter is left as it
// is for them. The pushed page receives the section's images of every view type and its name
// without the count.
void GalleryImagesTabHomePage::viewAll(const GalleryImagesCategoryBasedModel &section)
{
    if (section.index >= 0)
        m_filters->setCategoryIndex(section.index);
    if (VDNavigator *navigator = GalleryImagesView::imagesNavigator())
        navigator->pushNamed(QString::fromLatin1(GalleryImagesView::viewAllRoute),
                             QVariant::fromValue(GalleryViewAllArguments{section.images, section.name, m_tab}));
}

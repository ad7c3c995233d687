/*
 * Shows one category's images in a masonry grid, first as placeholders and then narrowed by the
 * page filters and the view type. The constructor fills the body with a loader and starts two
 * timers: one takes the focus and reports the view-all page type on the next event loop pass, the
 * other starts watching the filters after the placeholder time. From then on rebuild() replaces
 * the body, records which of the states it shows and emits bodyChanged(). The destructor reports
 * the home page type again and gives the focus back.
 */
#include "gallery_images_view_all_page.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery/gallery_page_filters.h"
#include "controllers/gallery_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_image_tile.h"
#include "presentations/gallery/gallery_image_tile_loader.h"
#include "presentations/gallery/gallery_images_tab_home_page.h"
#include "presentations/gallery/gallery_images_view.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/app_bar_back_button.h"
#include "widgets/shared/masonry_grid_view.h"
#include "widgets/base/widget_shortcut.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeySequence>
#include <QTimer>

namespace {

// What the page depends on in the filters, as one comparable value. The view type is already
// resolved for this page's tab, so a new social media view leaves the value of a real images page
// equal.
struct GalleryViewAllInputs {
    GalleryPageFilters filters;
    QString viewType;
    bool operator==(const GalleryViewAllInputs &) const = default;
};

MasonryGridOptions galleryViewAllGrid(int columns)
{
    const GalleryStyle &style = GalleryStyle::defaults();
    return MasonryGridOptions::grid(columns, style.gridGap, style.gridPadding);
}

} // namespace

GalleryImagesViewAllPage::GalleryImagesViewAllPage(QWidget *pageFocusScope, QString title, GalleryTabType type,
                                                   QList<GalleryImageLocalModelV2> images, QWidget *parent)
    : GalleryColumnsPage(GalleryStyle::defaults().imageColumnWidth, parent), m_pageFocusScope(pageFocusScope),
      m_title(std::move(title)), m_type(type), m_images(std::move(images)),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    setObjectName(QStringLiteral("GalleryImagesViewAllPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(GalleryStyle::defaults().viewAllHeaderPadding);
    // The label is built from the member because the title parameter has been moved from by now.
    // The count is that of the images handed in, before filtering: "Offers" with 12 images reads
    // "Offers (12)" whatever the filters later hide.
    auto *back = new AppBarBackButton(
        m_title + QStringLiteral(" (") + QString::number(m_images.size()) + QLatin1Char(')'), [this] { goBack(); }, 1.0,
        this);
    back->setObjectName(QStringLiteral("galleryViewAllBack"));
    header->addWidget(back);
    header->addStretch(1);
    m_column->insertLayout(0, header);
    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { goBack(); });

    // The column count has to be current before the loader's grid options and its number of boxes
    // are worked out from it.
    takeColumns();
    auto *loader = new MasonryGridView();
    loader->setObjectName(QStringLiteral("galleryViewAllLoader"));
    const GalleryTabType tab = m_type;
    // Four rows of placeholders: 3 columns give 12 boxes. Their height depends on the tab, not on
    // the images: 160 for ppt, 500 for whatsApp and the tile size of 240 for the others.
    loader->setItems(
        galleryViewAllGrid(m_columns), 4 * m_columns,
        [tab](int, int) { return GalleryStyle::loaderSize(GalleryStyle::defaults().imageTileSize, tab).height(); },
        [tab](int, QWidget *parent) {
            return new GalleryImageTileLoader(GalleryStyle::defaults().imageTileSize, tab, parent);
        });
    m_body->setContent(loader);
    // Deferred until control is back in the event loop, when the page has been fully constructed.
    // With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        GalleryController::instance().setPageType(GalleryTabPageType::viewAll);
        setFocus();
    });
    // Until this fires rebuildsOnResize() answers false and no filter is watched, so neither a
    // resize nor a filter change cuts the placeholders short.
    QTimer::singleShot(placeholderMs, this, [this] {
        m_ready = true;
        Reactive::watch<GalleryViewAllInputs>(
            this,
            [this] {
                // A view type counts when the filters' tab and this page's tab are the same one.
                // With the filters on socialMedia, a realImages page gets "all", even if
                // realImagesView() is "mobile".
                const std::optional<GalleryTabType> shown = m_filters->galleryTab();
                const QString real = m_filters->realImagesView(), social = m_filters->socialMediaView();
                QString view = QStringLiteral("all");
                if (shown == GalleryTabType::realImages && m_type == GalleryTabType::realImages)
                    view = real;
                else if (shown == GalleryTabType::socialMedia && m_type == GalleryTabType::socialMedia)
                    view = social;
                return GalleryViewAllInputs{GalleryPageFilters::of(*m_filters), view};
            },
            [this](const GalleryViewAllInputs &) { rebuild(); });
    });
}

// The focus scope is held by a QPointer because it may be destroyed before this page; then the
// focus is left alone.
GalleryImagesViewAllPage::~GalleryImagesViewAllPage()
{
    GalleryController::instance().setPageType(GalleryTabPageType::home);
    if (m_pageFocusScope)
        m_pageFocusScope->setFocus();
}

QString GalleryImagesViewAllPage::noViewTypeMessage(const QString &viewType)
{
    // Stays empty for a view type not listed here, "all" included, and the message is then built
    // with an empty suffix.
    QString suffix;
    if (viewType == QLatin1String("pc"))
        suffix = Tr::buttonPCView();
    else if (viewType == QLatin1String("mobile"))
        suffix = Tr::buttonMobileView();
    else if (viewType == QLatin1String("post"))
        suffix = Tr::buttonPost();
    else if (viewType == QLatin1String("cover"))
        suffix = Tr::buttonCover();
    return Tr::noResultFoundNoImagesAvailableCustom(suffix);
}

MasonryGridView *GalleryImagesViewAllPage::grid() const
{
    // The state is checked first because the loader is a MasonryGridView too; the cast alone would
    // pass the placeholders off as the images.
    return m_shows == Shows::grid ? qobject_cast<MasonryGridView *>(m_body->content()) : nullptr;
}

void GalleryImagesViewAllPage::goBack()
{
    // Pops the navigator in the shared slot, not one found through the page's parents, and does
    // nothing when the slot is empty.
    if (VDNavigator *navigator = GalleryImagesView::imagesNavigator())
        navigator->pop();
}

// Filters first and view type second, so that the two empty results stay distinct. If the filters
// leave none of 10 images the state is noMatch; if they leave 4 and none is of the chosen view
// type it is noViewType. In each outcome the body and the state are set before bodyChanged(), so a
// listener reads matching values.
void GalleryImagesViewAllPage::rebuild()
{
    takeColumns();
    // The page searches as the tab's home page does: pinned part codes, else the facets' part
    // codes, else the search text in part code, series, view type or category.
    const GalleryPageFilters filters = GalleryPageFilters::of(*m_filters);
    QList<GalleryImageLocalModelV2> images = filters.apply(m_images, false);
    if (images.isEmpty()) {
        // The message names the pinned part codes and then the search text: pins A1 and B2 with
        // the search "red" give A1, B2, red. Facets are not named.
        QStringList terms = filters.pinnedPartCodes;
        if (!filters.searchText.isEmpty())
            terms << filters.searchText;
        NoResultFoundWidget::Options options;
        options.message = Tr::noResultFoundNoImagesAvailable();
        options.searchTerms = terms;
        m_body->setContent(new NoResultFoundWidget(options));
        m_shown.clear();
        m_shows = Shows::noMatch;
        Q_EMIT bodyChanged();
        return;
    }
    // Has to choose as the watch's inputs do. If the two differed, a view change could alter the
    // result here without changing the watched value.
    const QString view = [this] {
        const std::optional<GalleryTabType> shown = m_filters->galleryTab();
        if (shown == GalleryTabType::realImages && m_type == GalleryTabType::realImages)
            return m_filters->realImagesView();
        if (shown == GalleryTabType::socialMedia && m_type == GalleryTabType::socialMedia)
            return m_filters->socialMediaView();
        return QStringLiteral("all");
    }();
    images = GalleryImagesTabHomePage::ofViewType(images, view);
    // Stored before the empty check, so shownImages() is empty in the noViewType state instead of
    // keeping the previous result.
    m_shown = images;
    if (images.isEmpty()) {
        NoResultFoundWidget::Options options;
        options.message = noViewTypeMessage(view);
        m_body->setContent(new NoResultFoundWidget(options));
        m_shows = Shows::noViewType;
        Q_EMIT bodyChanged();
        return;
    }
    auto *grid = new MasonryGridView();
    grid->setObjectName(QStringLiteral("galleryViewAllGrid"));
    const GalleryTabType tab = m_type;
    // The callbacks hold their own copy of the list, so the grid's indexes stay valid when a later
    // rebuild() assigns m_shown.
    grid->setItems(
        galleryViewAllGrid(m_columns), int(images.size()),
        [images, tab](int index, int width) { return BuildGalleryImageTile::heightFor(images.at(index), tab, width); },
        [images, tab](int index, QWidget *parent) {
            return new BuildGalleryImageTile(GalleryStyle::defaults().imageTileSize, index, tab, images,
                                             images.at(index), true, parent);
        });
    m_body->setContent(grid);
    m_shows = Shows::grid;
    Q_EMIT bodyChanged();
}

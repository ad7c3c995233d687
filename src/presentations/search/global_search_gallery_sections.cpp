/*
 * Turns a query into the gallery's areas of the app-wide search: one for videos and one for each
 * of six image kinds. A search looks up the matching positions in GlobalSearchIndex and either
 * shows nothing or hands showResult a title, a counted subtitle, the limit and two callbacks. The
 * first callback closes the search and opens the gallery on the right tab with the query; the
 * second builds one tile by its position. The tile callbacks carry their own copies of the hits,
 * so they do not lean on the locals of search().
 */
#include "global_search_gallery_sections.h"

#include "global_search_navigation.h"
#include "presentations/search/global_search_style.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_image_tile.h"
#include "presentations/gallery/youtube_video_tile.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace {

// The count is that of all hits, not of the tiles shown: 12 hits of "PPT" give "PPT (12)" although
// the limit is 8.
QString galleryCountedSubtitle(const QString &kind, int count)
{
    return kind + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

// Looked up by the gallery's section name on each use, so the timers below need to capture neither
// a controller nor the section.
FiltersController &galleryFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::gallery));
}

} // namespace

GalleryVideoTabDataWidget::GalleryVideoTabDataWidget(qreal dialogWidth, QWidget *parent)
    : GlobalSearchResultSection(parent), m_dialogWidth(dialogWidth)
{
    setObjectName(QStringLiteral("searchSection_galleryVideos"));
}

void GalleryVideoTabDataWidget::search(const QString &query)
{
    // The trimmed query is kept unfolded because "Show more" puts it in the gallery's search field
    // as typed; only the index lookup gets the folded form.
    m_query = query.trimmed();
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    const QList<qsizetype> hits = index.videoHits(GlobalSearchIndex::fold(m_query));
    if (hits.isEmpty()) {
        showNothing();
        return;
    }
    const int count = int(hits.size());
    showResult(
        Tr::sidebarTileGallery(), galleryCountedSubtitle(Tr::constantVideos(), count), count, limit,
        [this] {
            FiltersController &filters = galleryFilters();
            // The mark is raised before the text and the tab change, so it is already set while
            // those changes are made. It is lowered again by the timer below.
            filters.setFromGlobalSearch(true);
            filters.setSearchText(m_query);
            GalleryController::instance().setTabIndex(galleryTabIndex);
            GlobalSearchNavigation::closeSearch(this);
            GlobalSearchNavigation::goToPage(SideBarEnum::gallery);
            // Bound to the application and capturing nothing, so the mark is cleared after the
            // wait even if this section is gone by then, the search having been closed.
            QTimer::singleShot(GlobalSearchNavigation::waits().fromGlobalSearchMark, qApp,
                               [] { galleryFilters().setFromGlobalSearch(false); });
        },
        [hits, width = std::min(GlobalSearchStyle::defaults().videoTileWidth, columnWidth(m_dialogWidth, columns))](
            int i, QWidget *parent) -> QWidget * {
            return new BuildYoutubeVideoTile(GlobalSearchStyle::defaults().videoTileHeight, width,
                                             GlobalSearchIndex::instance().video(hits.at(i)), parent);
        },
        columns);
}

GalleryImageTabDataWidget::GalleryImageTabDataWidget(GlobalSearchImageList list, qreal dialogWidth, QWidget *parent)
    : GlobalSearchResultSection(parent), m_list(list), m_dialogWidth(dialogWidth)
{
    // The tab number keeps the names of the six areas apart, from "searchSection_galleryImages2"
    // up to "searchSection_galleryImages7".
    setObjectName(QStringLiteral("searchSection_galleryImages%1").arg(galleryTabIndexOf(list)));
}

// The emailer case leaves the switch for the final return, so every path yields a title. With no
// default case, a compiler can warn when a new kind is left out; tabTypeOf is built the same way.
QString GalleryImageTabDataWidget::titleOf(GlobalSearchImageList list)
{
    // The gallery's own names of its kinds, the same in every language.
    switch (list) {
    case GlobalSearchImageList::ppt: return QStringLiteral("PPT");
    case GlobalSearchImageList::realImages: return QStringLiteral("Real Images");
    case GlobalSearchImageList::eCommerce: return QStringLiteral("eCommerce");
    case GlobalSearchImageList::whatsApp: return QStringLiteral("WhatsApp");
    case GlobalSearchImageList::socialMedia: return QStringLiteral("Social Media");
    case GlobalSearchImageList::emailer: break;
    }
    return QStringLiteral("Emailer");
}

GalleryTabType GalleryImageTabDataWidget::tabTypeOf(GlobalSearchImageList list)
{
    switch (list) {
    case GlobalSearchImageList::ppt: return GalleryTabType::ppt;
    case GlobalSearchImageList::realImages: return GalleryTabType::realImages;
    case GlobalSearchImageList::eCommerce: return GalleryTabType::eCommerce;
    case GlobalSearchImageList::whatsApp: return GalleryTabType::whatsApp;
    case GlobalSearchImageList::socialMedia: return GalleryTabType::socialMedia;
    case GlobalSearchImageList::emailer: break;
    }
    return GalleryTabType::emailer;
}

int GalleryImageTabDataWidget::galleryTabIndexOf(GlobalSearchImageList list)
{
    // Rests on the order of the enumerators: value 0 opens tab 2 and value 5 opens tab 7, right
    // after the videos' tab 1. Reordering or inserting a kind moves the tabs with it.
    return int(list) + 2;
}

void GalleryImageTabDataWidget::search(const QString &query)
{
    m_query = query.trimmed();
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    const QList<qsizetype> hits = index.imageHits(m_list, GlobalSearchIndex::fold(m_query));
    if (hits.isEmpty()) {
        showNothing();
        return;
    }
    const int count = int(hits.size());
    // Each tile gets the whole hit list, as the gallery's own grids hand it theirs.
    QList<GalleryImageLocalModelV2> hitImages;
    // Reserved for all hits, not just the eight shown, since a tile is given the full list along
    // with its own position in it.
    hitImages.reserve(hits.size());
    for (qsizetype at : hits)
        hitImages.append(index.images(m_list).at(at));
    showResult(
        Tr::sidebarTileGallery(), galleryCountedSubtitle(titleOf(m_list), count), count, limit,
        [this] {
            GlobalSearchNavigation::closeSearch(this);
            GlobalSearchNavigation::goToPage(SideBarEnum::gallery);
            // Runs on a later pass of the event loop, after the page change was asked for; the
            // videos' area sets its text and tab before it. The query and tab are copied and the
            // timer is bound to the application, so nothing here needs the section to be alive.
            QTimer::singleShot(0, qApp, [query = m_query, tab = galleryTabIndexOf(m_list)] {
                galleryFilters().setSearchText(query);
                GalleryController::instance().setTabIndex(tab);
            });
        },
        [hitImages, tab = tabTypeOf(m_list),
         width = columnWidth(m_dialogWidth, columns)](int i, QWidget *parent) -> QWidget * {
            const GalleryImageLocalModelV2 &image = hitImages.at(i);
            // The height is worked out from the full column width, also where that is more than
            // the size the tile is made with. An image without a positive height gets no tile, and
            // the null return tells the caller so.
            const int height = BuildGalleryImageTile::heightFor(image, tab, width);
            if (height <= 0)
                return nullptr;
            // Made at 300, or at the column's width where that is narrower (the tile
            // sizes its placeholder and error picture by it).
            auto *tile = new BuildGalleryImageTile(std::min(GlobalSearchStyle::defaults().imageTileSize, width), i, tab,
                                                   hitImages, image, false, parent);
            tile->setFixedHeight(height);
            // The column alone decides the width, as the tile's own width hint is ignored, while
            // the height stays at the value computed above.
            tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            return tile;
        },
        columns);
}

QList<GlobalSearchResultSection *> makeGallerySections(qreal dialogWidth, QWidget *parent)
{
    // The order of this list is the order of the areas, and the parent given here owns them all.
    QList<GlobalSearchResultSection *> sections{new GalleryVideoTabDataWidget(dialogWidth, parent)};
    for (GlobalSearchImageList list :
         {GlobalSearchImageList::ppt, GlobalSearchImageList::realImages, GlobalSearchImageList::eCommerce,
          GlobalSearchImageList::whatsApp, GlobalSearchImageList::socialMedia, GlobalSearchImageList::emailer})
        sections.append(new GalleryImageTabDataWidget(list, dialogWidth, parent));
    return sections;
}

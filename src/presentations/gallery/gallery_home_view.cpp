/*
 * Fills a scroll area with one section for videos and one for each tab from index 2 on, and
 * replaces that whole content whenever something it depends on changes. The constructor ties the
 * controller's lists, the reload toggle, the favourites switch and the synchronisation flag to
 * rebuild(), and a resize calls it when the column count changes. rebuild() settles m_columns
 * first, because the section builders read it to decide how many tiles or placeholders fit in a
 * row. m_sections points into the current content and is refilled with it, so headers() and
 * tileCount() answer for what is on screen.
 */
#include "gallery_home_view.h"

#include "controllers/app_controller.h"
#include "controllers/gallery/gallery_page_filters.h"
#include "controllers/gallery_controller.h"
#include "core/reactive.h"
#include "presentations/gallery/gallery_image_tile.h"
#include "presentations/gallery/gallery_image_tile_loader.h"
#include "presentations/gallery/gallery_section_header.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/gallery/youtube_video_tile.h"
#include "l10n/text_accessors.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// The scroll area has to exist before the closing rebuild(), which reads its current widget and
// hands it the new content.
GalleryHomeView::GalleryHomeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GalleryHomeView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this);
    column->addWidget(m_scroll);
    // Each change of a list (a favourite, a new record) builds the tiles again, not only a new size.
    auto *g = &GalleryController::instance();
    // The getter captures the loop variable by value. A QBindable is a light handle to the
    // controller's property, so the copy still reads the live list after the loop has ended.
    for (QBindable<QList<GalleryImageLocalModelV2>> list :
         {g->bindablePptList(), g->bindableRealImagesList(), g->bindableECommerceList(), g->bindableWhatsAppList(),
          g->bindableSocialMediaList(), g->bindableEmailerList()})
        Reactive::watch<QList<GalleryImageLocalModelV2>>(
            this, [list] { return list.value(); }, [this](const QList<GalleryImageLocalModelV2> &) { rebuild(); },
            false);
    Reactive::watch<QList<GalleryVideoLocalModelV2>>(
        this, [g] { return g->videosList(); }, [this](const QList<GalleryVideoLocalModelV2> &) { rebuild(); }, false);
    // The toggle's value carries no meaning here: a flip in either direction builds the tiles
    // again.
    Reactive::watch<bool>(
        this, [g] { return g->reloadToggle(); }, [this](bool) { rebuild(); }, false);
    // The favourites switch narrows Home as it narrows the tabs; the end of a synchronisation
    // turns the placeholders of kinds still empty into their empty state.
    Reactive::watch<bool>(
        this, [g] { return g->showFavoritesOnly(); }, [this](bool) { rebuild(); }, false);
    Reactive::watch<bool>(
        this, [] { return AppController::instance().isSyncing(); }, [this](bool) { rebuild(); }, false);
    // The first build is made explicitly, after the watches are in place.
    rebuild();
}

// The brackets appear for a positive count: ("Videos", 12) gives "Videos (12)", while ("Videos",
// 0) gives plain "Videos".
QString GalleryHomeView::headerText(const QString &title, int count)
{
    return count > 0 ? title + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')') : title;
}

// The result keeps the order of m_sections, videos first. A section without a header would be left
// out and shift the later positions.
QList<GallerySectionHeader *> GalleryHomeView::headers() const
{
    QList<GallerySectionHeader *> result;
    for (QWidget *section : m_sections)
        if (auto *header = section->findChild<GallerySectionHeader *>())
            result << header;
    return result;
}

// Section 0 holds the videos and section n the tab n + 1. The two searches can be added because a
// section is built with one kind of tile, so the other search finds nothing. An index out of range
// counts as 0.
int GalleryHomeView::tileCount(int section) const
{
    if (section < 0 || section >= m_sections.size())
        return 0;
    return int(m_sections.at(section)->findChildren<BuildGalleryImageTile *>().size()
               + m_sections.at(section)->findChildren<BuildYoutubeVideoTile *>().size());
}

// The test uses the same expression as rebuild(), the window's width and not the view's own. If
// the two differed, m_columns might never match and each resize would build all tiles again.
// Widths that give the same column count leave the content alone.
void GalleryHomeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const GalleryStyle &style = GalleryStyle::defaults();
    if (style.columnsFor(window()->width(), style.imageColumnWidth) != m_columns)
        rebuild();
}

QWidget *GalleryHomeView::emptyState(const QString &message, QWidget *parent)
{
    NoResultFoundWidget::Options options;
    options.imageSize = GalleryStyle::defaults().homeEmptyImageSize;
    options.message = message;
    auto *empty = new NoResultFoundWidget(options, parent);
    empty->setObjectName(QStringLiteral("galleryHomeEmpty"));
    return empty;
}

// Shows one column fewer than the image rows but at least one: with m_columns at 5 and 10 videos,
// the header says 10 and the row holds 4 tiles. With m_columns at 1 the row still holds one.
QWidget *GalleryHomeView::videoSection(QWidget *parent)
{
    const GalleryStyle &style = GalleryStyle::defaults();
    const QList<GalleryVideoLocalModelV2> videos = GalleryController::instance().videosList();
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    // The header's action goes through the controller, not through this view, and index 1 is the
    // videos tab that rebuild() skips when it walks the image tabs.
    column->addWidget(new GallerySectionHeader(
        headerText(QStringLiteral("Videos"), int(videos.size())), [] { GalleryController::instance().setTabIndex(1); },
        section));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(style.gridPadding, 0, style.gridPadding, style.gridPadding);
    row->setSpacing(style.gridGap);
    const int columns = qMax(1, m_columns - 1);
    // An empty list means two things: after a synchronisation there is nothing to show, during one
    // the items may still arrive. The flag is watched, so its change brings the row here again.
    if (videos.isEmpty() && !AppController::instance().isSyncing()) {
        row->addWidget(emptyState(Tr::constantNoVideosAvailable(), section), 1);
    } else if (videos.isEmpty()) {
        for (int i = 0; i < columns; ++i)
            row->addWidget(new GalleryImageTileLoader(style.imageTileSize, GalleryTabType::ppt, section), 0,
                           Qt::AlignTop);
    } else {
        for (int i = 0; i < qMin(columns, int(videos.size())); ++i)
            row->addWidget(
                new BuildYoutubeVideoTile(style.videoTileHeight, style.videoTileWidth, videos.at(i), section), 0,
                Qt::AlignTop);
    }
    row->addStretch(1);
    column->addLayout(row);
    return section;
}

// The count in the header is taken after the favourites filter, so with 30 images of which 4 are
// favourites the header shows 4 while the switch is on. The row then shows the first m_columns of
// them.
QWidget *GalleryHomeView::imageSection(const QString &title, int tabIndex, GalleryTabType type, QWidget *parent)
{
    const GalleryStyle &style = GalleryStyle::defaults();
    GalleryController &gallery = GalleryController::instance();
    // The list pointer is dereferenced unchecked, so `type` must be a kind for which the
    // controller has a list. The filter works on a copy of the list's value and leaves the
    // controller's list as it is.
    QList<GalleryImageLocalModelV2> images =
        GalleryPageFilters().apply(gallery.imageList(type)->value(), gallery.showFavoritesOnly());
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GallerySectionHeader(
        headerText(title, int(images.size())), [tabIndex] { GalleryController::instance().setTabIndex(tabIndex); },
        section));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(style.gridPadding, 0, style.gridPadding, style.gridPadding);
    row->setSpacing(style.gridGap);
    if (images.isEmpty() && AppController::instance().isSyncing()) {
        for (int i = 0; i < m_columns; ++i)
            row->addWidget(new GalleryImageTileLoader(style.imageTileSize, type, section), 0, Qt::AlignTop);
    } else if (images.isEmpty()) {
        // The message depends on the switch, as an empty row may mean that no image is liked
        // rather than that no image exists.
        row->addWidget(emptyState(gallery.showFavoritesOnly() ? Tr::constantNoFavoritesFound()
                                                              : Tr::noResultFoundNoImagesAvailable(),
                                  section),
                       1);
    } else {
        for (int i = 0; i < qMin(m_columns, int(images.size())); ++i) {
            // The tile gets the whole filtered list, not just the row, with `i` as its place in
            // that same list. The carousel opens from this pair, so index and list must stay
            // matched.
            auto *tile = new BuildGalleryImageTile(style.imageTileSize, i, type, images, images.at(i), true, section);
            // The height follows the picture's own proportions, so tiles in a row can differ in
            // height; that is why they are aligned to the top.
            tile->setFixedSize(style.imageTileSize,
                               BuildGalleryImageTile::heightFor(images.at(i), type, style.imageTileSize));
            row->addWidget(tile, 0, Qt::AlignTop);
        }
    }
    row->addStretch(1);
    column->addLayout(row);
    return section;
}

// Order matters here: the column count comes before the sections that use it, and the scroll
// position is read before the old content goes.
void GalleryHomeView::rebuild()
{
    qDebug() << "Gallery Refreshed";
    const GalleryStyle &style = GalleryStyle::defaults();
    m_columns = style.columnsFor(window()->width(), style.imageColumnWidth);
    // On the first call the scroll area has no widget yet, and the position starts at 0.
    const int scroll = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : 0;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("galleryHomeContent"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(content));
    // These pointers belong to the old content, which setWidget() deletes below, so they must not
    // be kept.
    m_sections.clear();
    m_sections << videoSection(content);
    const QList<GalleryTab> &tabs = GalleryController::tabs();
    // Indexes 0 and 1 are Home and the videos, handled apart. From 2 on, each tab's type is
    // dereferenced, so a tab added there must have one.
    for (int i = 2; i < tabs.size(); ++i)
        m_sections << imageSection(tabs.at(i).title, i, *tabs.at(i).type, content);
    for (QWidget *section : std::as_const(m_sections))
        column->addWidget(section);
    column->addStretch(1);
    // QScrollArea takes ownership of the new widget and deletes the previous one with all its
    // tiles. Code that holds a tile across a rebuild therefore needs a guarded pointer.
    m_scroll->setWidget(content);
    // The scroll bar clamps the value to its range, so shorter content ends at its bottom instead
    // of beyond it.
    m_scroll->verticalScrollBar()->setValue(scroll);
}

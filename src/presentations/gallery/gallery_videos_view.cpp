/*
 * Shows the gallery's videos in a masonry grid, narrowed by the search text and the pinned
 * products. A watch on the videos, the sync state, the reload toggle and the filters calls
 * rebuild(), which picks between placeholders, a message and the grid. It reads the values afresh
 * from the controllers instead of taking them from the watch, and emits bodyChanged() once body
 * and state are set.
 */
#include "gallery_videos_view.h"

#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery/gallery_page_filters.h"
#include "controllers/gallery_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_image_tile_loader.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/gallery/youtube_video_tile.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/masonry_grid_view.h"

namespace {

// Everything whose change calls for a rebuild. The reload flag is not used in rebuild(); it is
// here so that flipping it alone makes the value differ.
struct GalleryVideosInputs {
    QList<GalleryVideoLocalModelV2> videos;
    bool syncing = false;
    bool reload = false;
    std::optional<QString> search;
    FiltersController::PinnedMap pinned;
    bool operator==(const GalleryVideosInputs &) const = default;
};

MasonryGridOptions galleryVideoGrid(int columns, int crossGap, int mainGap)
{
    const GalleryStyle &style = GalleryStyle::defaults();
    MasonryGridOptions options = MasonryGridOptions::grid(columns, crossGap, style.gridPadding);
    // Rows get their own gap here: the video grid passes 25 between columns and 40 between rows,
    // the placeholders 20 for both.
    options.mainSpacing = mainGap;
    return options;
}

} // namespace

GalleryVideosView::GalleryVideosView(QWidget *parent)
    : GalleryColumnsPage(GalleryStyle::defaults().videoColumnWidth, parent),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    setObjectName(QStringLiteral("GalleryVideosView"));
    Reactive::watch<GalleryVideosInputs>(
        this,
        [this] {
            GalleryController &gallery = GalleryController::instance();
            return GalleryVideosInputs{gallery.videosList(), AppController::instance().isSyncing(),
                                       gallery.reloadToggle(), m_filters->searchText(), m_filters->pinnedProducts()};
        },
        [this](const GalleryVideosInputs &) { rebuild(); });
}

// The trimmed search text comes first, if there is any, and the pinned part codes follow.
// rebuild() relies on that order. A product pinned in two lists gives its code twice.
QStringList GalleryVideosView::wordsOf(const FiltersController &filters)
{
    QStringList words;
    const QString search = filters.searchText().value_or(QString()).trimmed();
    if (!search.isEmpty())
        words << search;
    for (const QList<ProductLocalModelV2> &products : filters.pinnedProducts())
        for (const ProductLocalModelV2 &product : products)
            words << product.partcode;
    return words;
}

MasonryGridView *GalleryVideosView::grid() const
{
    // Null while a message is shown. The placeholders are a MasonryGridView as well, so shows()
    // has to be asked to tell them from the videos.
    return qobject_cast<MasonryGridView *>(m_body->content());
}

void GalleryVideosView::rebuild()
{
    const GalleryStyle &style = GalleryStyle::defaults();
    takeColumns();
    const QList<GalleryVideoLocalModelV2> all = GalleryController::instance().videosList();
    const auto noVideos = [this](const QStringList &terms) {
        NoResultFoundWidget::Options options;
        options.message = Tr::constantNoVideosAvailable();
        options.searchTerms = terms;
        m_body->setContent(new NoResultFoundWidget(options));
    };
    if (all.isEmpty()) {
        m_videos.clear();
        // An empty list during a synchronisation may still fill up, so placeholders stand in for
        // it; otherwise the page says there are no videos. The filters play no part in either
        // case.
        if (AppController::instance().isSyncing()) {
            auto *loader = new MasonryGridView();
            loader->setObjectName(QStringLiteral("galleryVideosLoader"));
            loader->setItems(
                galleryVideoGrid(m_columns, style.gridGap, style.gridGap), m_columns * 4,
                [](int, int) { return GalleryStyle::loaderSize(290, GalleryTabType::ppt).height(); },
                [](int, QWidget *parent) { return new GalleryImageTileLoader(290, GalleryTabType::ppt, parent); });
            m_body->setContent(loader);
            m_shows = Shows::loading;
        } else {
            noVideos({});
            m_shows = Shows::empty;
        }
        Q_EMIT bodyChanged();
        return;
    }
    const QStringList words = wordsOf(*m_filters);
    // Without words the full list is taken as it is, so matching is not asked what no words mean.
    m_videos = words.isEmpty() ? all : GalleryPageFilters::videosMatching(all, words);
    if (m_videos.isEmpty()) {
        QStringList partCodes = words;
        const QString search = m_filters->searchText().value_or(QString()).trimmed();
        // Drops the search text, which wordsOf() put first, and leaves the part codes. The test
        // must be the same as there, or a part code would be removed instead. The search "demo"
        // with P1 pinned leaves P1 and gives noMatch; "demo" alone leaves nothing and gives empty.
        if (!search.isEmpty())
            partCodes.removeFirst();
        noVideos(partCodes);
        m_shows = partCodes.isEmpty() ? Shows::empty : Shows::noMatch;
        Q_EMIT bodyChanged();
        return;
    }
    auto *grid = new MasonryGridView();
    grid->setObjectName(QStringLiteral("galleryVideosGrid"));
    // A copy for the tile builder, so its indexes still fit when a later rebuild() changes
    // m_videos.
    const QList<GalleryVideoLocalModelV2> videos = m_videos;
    // All tiles have one height, 160 + 8 + 40 = 208 with the default style, so the grid needs no
    // measuring by video.
    const int tileHeight = style.videoTileHeight + 8 + 2 * 20;
    grid->setItems(
        galleryVideoGrid(m_columns, style.videoColumnGap, style.videoRowGap), int(videos.size()),
        [tileHeight](int, int) { return tileHeight; },
        [videos, &style](int index, QWidget *parent) {
            return new BuildYoutubeVideoTile(style.videoTileHeight, style.videoTileWidth, videos.at(index), parent);
        });
    m_body->setContent(grid);
    m_shows = Shows::grid;
    Q_EMIT bodyChanged();
}

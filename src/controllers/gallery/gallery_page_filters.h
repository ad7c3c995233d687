#pragma once

#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

class FiltersController;

// The gallery page's product filters as the gallery's lists apply them: the trimmed search
// text, the part codes of the pinned products, the part codes of the products that match the
// facet selections, and whether any facet is selected. Read once per rebuild.
struct GalleryPageFilters final {
    QString searchText;
    QStringList pinnedPartCodes;
    QStringList facetPartCodes;
    bool facetSelected = false;

    bool operator==(const GalleryPageFilters &) const = default;

    // The page filter's state with the catalog's products and its category tree.
    [[nodiscard]] static GalleryPageFilters of(const FiltersController &filters);

    // Any facet selected, a search text, or a pinned product.
    [[nodiscard]] bool active() const;
    // Whether an image passes the filters (every image while none is active).
    [[nodiscard]] bool accepts(const GalleryImageLocalModelV2 &image) const;
    // Whether an image is shown while favouritesOnly is on: only one marked a favourite (an
    // unset mark is no favourite). Every gallery view (tabs, Home, tiles) asks this one rule.
    [[nodiscard]] static bool passesFavourites(const GalleryImageLocalModelV2 &image, bool favouritesOnly);
    // The images that pass, and, with favouritesOnly, only the favourites among them.
    [[nodiscard]] QList<GalleryImageLocalModelV2> apply(const QList<GalleryImageLocalModelV2> &images,
                                                        bool favouritesOnly) const;
    // The videos whose titles hold a word (pinned part codes, then the search text), each once,
    // in list order; every video while no filter is active.
    [[nodiscard]] QList<GalleryVideoLocalModelV2> applyToVideos(const QList<GalleryVideoLocalModelV2> &videos) const;
    // The videos whose title holds one of the words (case and accents ignored), each once
    // however many words it holds, in list order.
    [[nodiscard]] static QList<GalleryVideoLocalModelV2> videosMatching(const QList<GalleryVideoLocalModelV2> &videos,
                                                                        const QStringList &words);
    // The count chip of a gallery tab: none for Home, the filtered videos for Videos, the
    // filtered images (favourites only when that switch is on) for an image tab.
    [[nodiscard]] std::optional<int> tabCount(int tabIndex) const;
};

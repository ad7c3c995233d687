/*
 * Takes a snapshot of the page's product filters and applies it to the gallery's images, videos
 * and tab counts. of() collects search text, pinned part codes and the part codes that match the
 * facet choices; the other methods work on that copy, so later filter changes need a new snapshot.
 * Images are judged by GalleryController::filterGalleryImage(), videos by words in their titles.
 */
#include "gallery_page_filters.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "functions/text_folding.h"

#include <algorithm>

namespace {

// A facet map can hold an index whose list is empty, so the lists are looked into and a non-empty
// map is not enough.
bool anySelectionIn(const FiltersController::FacetMap &facet)
{
    for (const QStringList &values : facet)
        if (!values.isEmpty())
            return true;
    return false;
}

} // namespace

GalleryPageFilters GalleryPageFilters::of(const FiltersController &filters)
{
    GalleryPageFilters result;
    result.searchText = filters.searchText().value_or(QString()).trimmed();
    const FiltersController::PinnedMap pinned = filters.pinnedProducts();
    for (const QList<ProductLocalModelV2> &products : pinned)
        for (const ProductLocalModelV2 &product : products)
            result.pinnedPartCodes.append(product.partcode);
    const CatalogFacetChoices f = filters.facetChoices();
    for (const FiltersController::FacetMap *facet :
         {&f.series, &f.type, &f.poe, &f.port, &f.powerBudget, &f.speed, &f.distance})
        result.facetSelected = result.facetSelected || anySelectionIn(*facet);
    // Without a selection the scan over all products is skipped and facetPartCodes stays empty.
    if (result.facetSelected) {
        // Stays unset when there is no sidebar; filteredProductsPartcode() then returns no part
        // codes.
        std::optional<QMap<int, QString>> categories;
        if (const std::optional<ProductSidebarEntity> sidebar = SettingsController::instance().productSidebar()) {
            categories.emplace();
            for (int i = 0; i < sidebar->categoryFilters.size(); ++i)
                categories->insert(i, sidebar->categoryFilters.at(i));
        }
        result.facetPartCodes = GalleryController::filteredProductsPartcode(
            categories, f.series, f.type, f.poe, f.port, f.powerBudget, f.speed, f.distance,
            ProductsController::instance().products().values());
    }
    return result;
}

bool GalleryPageFilters::active() const
{
    return facetSelected || !searchText.isEmpty() || !pinnedPartCodes.isEmpty();
}

bool GalleryPageFilters::accepts(const GalleryImageLocalModelV2 &image) const
{
    if (!active())
        return true;
    // The filters are ranked, not combined: with "P1" pinned and a search text set, an image
    // passes by its part code "P1" alone.
    return GalleryController::filterGalleryImage(searchText, facetPartCodes, image, pinnedPartCodes);
}

bool GalleryPageFilters::passesFavourites(const GalleryImageLocalModelV2 &image, bool favouritesOnly)
{
    // Comparing the optional with true makes an unset mark count as false.
    return !favouritesOnly || image.localIsFavorite == true;
}

QList<GalleryImageLocalModelV2> GalleryPageFilters::apply(const QList<GalleryImageLocalModelV2> &images,
                                                          bool favouritesOnly) const
{
    QList<GalleryImageLocalModelV2> result;
    for (const GalleryImageLocalModelV2 &image : images) {
        if (!passesFavourites(image, favouritesOnly))
            continue;
        if (accepts(image))
            result.append(image);
    }
    return result;
}

QList<GalleryVideoLocalModelV2> GalleryPageFilters::applyToVideos(const QList<GalleryVideoLocalModelV2> &videos) const
{
    if (!active())
        return videos;
    // A title needs just one of these words, so a video can pass by a pinned part code without
    // holding the search text.
    QStringList words = pinnedPartCodes;
    if (!searchText.isEmpty())
        words.append(searchText);
    return videosMatching(videos, words);
}

// Words and titles are folded the same way before comparing: the word " É12 " becomes "e12" and
// finds the title "Kit E12".
QList<GalleryVideoLocalModelV2> GalleryPageFilters::videosMatching(const QList<GalleryVideoLocalModelV2> &videos,
                                                                   const QStringList &words)
{
    QStringList folded;
    for (const QString &word : words) {
        const QString w = TextFolding::removeAccents(word.trimmed()).toLower();
        // Every title contains the empty string, so a blank word left in would let all videos
        // through.
        if (!w.isEmpty())
            folded.append(w);
    }
    QList<GalleryVideoLocalModelV2> result;
    if (folded.isEmpty())
        return result;
    for (const GalleryVideoLocalModelV2 &video : videos) {
        const QString title = TextFolding::removeAccents(video.title.value_or(QString())).toLower();
        if (std::any_of(folded.cbegin(), folded.cend(), [&title](const QString &w) { return title.contains(w); }))
            result.append(video);
    }
    return result;
}

std::optional<int> GalleryPageFilters::tabCount(int tabIndex) const
{
    const QList<GalleryTab> &tabs = GalleryController::tabs();
    if (tabIndex < 0 || tabIndex >= tabs.size())
        return std::nullopt;
    GalleryController &gallery = GalleryController::instance();
    const GalleryTab &tab = tabs.at(tabIndex);
    // Home and Videos both come without a type, so the title tells them apart.
    if (!tab.type) {
        if (tab.title.toLower() == QLatin1String("home"))
            return std::nullopt;
        return int(applyToVideos(gallery.videosList()).size());
    }
    // Points into the gallery controller's own property; null for a type that has no list.
    const auto *list = gallery.imageList(*tab.type);
    if (!list)
        return std::nullopt;
    // Counting through apply() keeps the number under the same rules as the filtered list.
    return int(apply(list->value(), gallery.showFavoritesOnly()).size());
}

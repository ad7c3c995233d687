/*
 * Keeps folded copies of the searched texts beside the source lists they came from and answers a
 * query with row positions. Each hits method first refreshes its own source, comparing the
 * controller's current value with the kept one, and then scans the folded rows. Row i of a folded
 * list belongs to entry i of the kept list, so the two are replaced together. The accessors that
 * turn a position into an entry read the kept list without refreshing it, so a position holds good
 * until a later refresh of that source takes in a changed list, or until logout.
 */
#include "controllers/global_search/global_search_index.h"

#include "controllers/gallery_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"

#include <algorithm>

namespace {

QString foldOptional(const std::optional<QString> &text)
{
    return text ? GlobalSearchIndex::fold(*text) : QString();
}

bool matchesFolded(const QString &folded, const QString &query)
{
    // A missing field was folded to an empty text, which is ruled out here so that it cannot count
    // as a hit.
    return !folded.isEmpty() && StringAdvancedContains::containsFoldedQuery(folded, query);
}

// The positions of the rows one of whose folded texts holds the query.
template<std::size_t N>
QList<qsizetype> rowsHolding(const QList<std::array<QString, N>> &rows, const QString &foldedQuery)
{
    QList<qsizetype> hits;
    // An empty query finds nothing, rather than every row.
    if (foldedQuery.isEmpty())
        return hits;
    const auto holds = [&foldedQuery](const QString &text) { return matchesFolded(text, foldedQuery); };
    // A row is added once however many of its texts match, and the hits come out in ascending
    // order.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (std::any_of(rows.at(i).begin(), rows.at(i).end(), holds))
            hits.append(i);
    return hits;
}

// Keeps `current` and folds each of its entries, unless it is the list kept already.
template<class List, class Row, class Fold>
void refold(std::optional<List> &kept, QList<Row> &folded, const List &current, Fold foldOf)
{
    if (kept && *kept == current)
        return;
    kept = current;
    folded.clear();
    folded.reserve(current.size());
    for (const auto &entry : current)
        folded.append(foldOf(entry));
}

// The entry at a position of a kept list; an empty one outside it or before the list is kept.
template<class List>
typename List::value_type keptAt(const std::optional<List> &kept, qsizetype position)
{
    if (!kept || position < 0 || position >= kept->size())
        return {};
    return kept->at(position);
}

QList<GalleryImageLocalModelV2> galleryListOf(GlobalSearchImageList list)
{
    GalleryController &gallery = GalleryController::instance();
    switch (list) {
    case GlobalSearchImageList::ppt: return gallery.pptList();
    case GlobalSearchImageList::realImages: return gallery.realImagesList();
    case GlobalSearchImageList::eCommerce: return gallery.eCommerceList();
    case GlobalSearchImageList::whatsApp: return gallery.whatsAppList();
    case GlobalSearchImageList::socialMedia: return gallery.socialMediaList();
    case GlobalSearchImageList::emailer: break;
    }
    return gallery.emailerList();
}

} // namespace

void GlobalSearchIndex::logout()
{
    // An emptied optional makes the next refresh fold again even if the source then equals the old
    // one. The match bits can stay: that refresh raises m_catalogFolds, so m_bitsFolds no longer
    // equals it and catalogHits computes them anew.
    m_catalog.reset();
    m_foldedCatalog.clear();
    m_partner.reset();
    m_foldedPartner.clear();
    m_videos.reset();
    m_foldedVideos.clear();
    for (ImageSource &source : m_images)
        source = ImageSource{};
}

QString GlobalSearchIndex::fold(const QString &text)
{
    return TextFolding::searchCopy(text).trimmed();
}

void GlobalSearchIndex::refreshCatalog()
{
    const ProductsCatalogMap current = ProductsController::instance().products();
    // Unchanged catalogs share their buffer, so this is a pointer comparison.
    if (m_catalog && *m_catalog == current)
        return;
    m_catalog = current;
    ++m_catalogFolds;
    // The ids are looked up once, at the first fold, and cover the six fields the loop below
    // reads; reading a further field there needs its id added here.
    static const QList<int> fields = [] {
        const auto &schema = ProductLocalModelV2::storeSchema();
        return QList<int>{schema.propertyId(u"modelId"),
                          schema.propertyId(u"partcode"),
                          schema.propertyId(u"onelineDescription"),
                          schema.propertyId(u"hasDatasheet"),
                          schema.propertyId(u"hasCLI"),
                          schema.propertyId(u"hasGUI")};
    }();
    m_foldedCatalog.clear();
    m_foldedCatalog.reserve(current.size());
    // One row is appended for each product, even one without texts, to keep the rows aligned with
    // the catalog positions.
    for (qsizetype i = 0; i < current.size(); ++i) {
        const ProductLocalModelV2 p = current.valueOnly(i, fields);
        m_foldedCatalog.append(
            {p.modelId, fold(p.partcode), foldOptional(p.onelineDescription), p.hasDatasheet || p.hasCLI || p.hasGUI});
    }
}

QList<qsizetype> GlobalSearchIndex::catalogHits(const QString &foldedQuery, GlobalSearchCatalogMatch match)
{
    refreshCatalog();
    QList<qsizetype> hits;
    if (foldedQuery.isEmpty())
        return hits;
    // The bits serve one query against one fold of the catalog; a change of either recomputes them
    // for all products. A product whose code alone matches gets 1, description alone 2, both 3,
    // and neither 0, which the loop further down skips. Later calls for the same query with
    // another match kind reuse them and only apply their own condition.
    if (m_bitsQuery != foldedQuery || m_bitsFolds != m_catalogFolds) {
        m_bitsQuery = foldedQuery;
        m_bitsFolds = m_catalogFolds;
        m_matchBits.resize(m_foldedCatalog.size());
        for (qsizetype i = 0; i < m_foldedCatalog.size(); ++i) {
            const FoldedProduct &p = m_foldedCatalog.at(i);
            m_matchBits[i] = quint8((matchesFolded(p.code, foldedQuery) ? 1 : 0)
                                    | (matchesFolded(p.description, foldedQuery) ? 2 : 0));
        }
    }
    // Fetched on each call that needs them and not kept in the bits, so a changed favourite counts
    // at the next query without a new fold.
    const QMap<QString, FavoriteProducts> favourites = match == GlobalSearchCatalogMatch::favourites
                                                           ? ProductsController::instance().favorites()
                                                           : QMap<QString, FavoriteProducts>();
    for (qsizetype i = 0; i < m_foldedCatalog.size(); ++i) {
        const quint8 bits = m_matchBits.at(i);
        if (!bits)
            continue;
        const FoldedProduct &p = m_foldedCatalog.at(i);
        bool hit = false;
        switch (match) {
        case GlobalSearchCatalogMatch::codeOrDescription:
        case GlobalSearchCatalogMatch::priceList: hit = true; break;
        case GlobalSearchCatalogMatch::documents: hit = p.hasDocument; break;
        case GlobalSearchCatalogMatch::favourites: hit = favourites.contains(p.modelId); break;
        }
        if (hit)
            hits.append(i);
    }
    return hits;
}

ProductLocalModelV2 GlobalSearchIndex::catalogProduct(qsizetype position) const
{
    if (!m_catalog || position < 0 || position >= m_foldedCatalog.size())
        return {};
    // Read from the kept catalog by model id, not from the controller, whose catalog may have
    // moved on since the hits were computed.
    return m_catalog->value(m_foldedCatalog.at(position).modelId).value_or(ProductLocalModelV2{});
}

void GlobalSearchIndex::refreshPartner()
{
    refold(m_partner, m_foldedPartner, MyPriceListController::instance().products(), [](const auto &entry) {
        return FoldedPair{fold(entry.second.partcode), foldOptional(entry.second.onelineDescription)};
    });
}

QList<qsizetype> GlobalSearchIndex::partnerHits(const QString &foldedQuery)
{
    refreshPartner();
    return rowsHolding(m_foldedPartner, foldedQuery);
}

PartnerProductLocalModel GlobalSearchIndex::partnerProduct(qsizetype position) const
{
    return keptAt(m_partner, position).second;
}

void GlobalSearchIndex::refreshVideos()
{
    refold(m_videos, m_foldedVideos, GalleryController::instance().videosList(),
           [](const GalleryVideoLocalModelV2 &video) {
               return FoldedPair{foldOptional(video.title), foldOptional(video.description)};
           });
}

QList<qsizetype> GlobalSearchIndex::videoHits(const QString &foldedQuery)
{
    refreshVideos();
    return rowsHolding(m_foldedVideos, foldedQuery);
}

GalleryVideoLocalModelV2 GlobalSearchIndex::video(qsizetype position) const
{
    return keptAt(m_videos, position);
}

void GlobalSearchIndex::refreshImages(GlobalSearchImageList list)
{
    // The enum value is the array index, so the six entries of m_images must keep up with the
    // enumerators; at() throws for a value beyond them. Only the list asked for is folded.
    ImageSource &source = m_images.at(static_cast<size_t>(list));
    refold(source.images, source.folded, galleryListOf(list), [](const GalleryImageLocalModelV2 &image) {
        return FoldedImage{foldOptional(image.partCode), foldOptional(image.series), foldOptional(image.filterType),
                           foldOptional(image.category)};
    });
}

QList<qsizetype> GlobalSearchIndex::imageHits(GlobalSearchImageList list, const QString &foldedQuery)
{
    refreshImages(list);
    return rowsHolding(m_images.at(static_cast<size_t>(list)).folded, foldedQuery);
}

const QList<GalleryImageLocalModelV2> &GlobalSearchIndex::images(GlobalSearchImageList list) const
{
    // Returned while the list has not been kept yet, since the result is a reference and needs an
    // object that outlives the call.
    static const QList<GalleryImageLocalModelV2> none;
    const std::optional<QList<GalleryImageLocalModelV2>> &kept = m_images.at(static_cast<size_t>(list)).images;
    return kept ? *kept : none;
}

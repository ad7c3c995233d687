#include "controllers/global_search/global_search_index.h"

#include "controllers/gallery_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"

namespace {

QString foldOptional(const std::optional<QString> &text)
{
    return text ? GlobalSearchIndex::fold(*text) : QString();
}

bool matchesFolded(const QString &folded, const QString &query)
{
    return !folded.isEmpty() && StringAdvancedContains::containsFoldedQuery(folded, query);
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
    return m_catalog->value(m_foldedCatalog.at(position).modelId).value_or(ProductLocalModelV2{});
}

void GlobalSearchIndex::refreshPartner()
{
    const MyPriceListController::ProductsMap current = MyPriceListController::instance().products();
    if (m_partner && *m_partner == current)
        return;
    m_partner = current;
    m_foldedPartner.clear();
    m_foldedPartner.reserve(current.size());
    for (const auto &[key, product] : current)
        m_foldedPartner.append({fold(product.partcode), foldOptional(product.onelineDescription)});
}

QList<qsizetype> GlobalSearchIndex::partnerHits(const QString &foldedQuery)
{
    refreshPartner();
    QList<qsizetype> hits;
    if (foldedQuery.isEmpty())
        return hits;
    for (qsizetype i = 0; i < m_foldedPartner.size(); ++i) {
        const FoldedPartner &p = m_foldedPartner.at(i);
        if (matchesFolded(p.code, foldedQuery) || matchesFolded(p.description, foldedQuery))
            hits.append(i);
    }
    return hits;
}

PartnerProductLocalModel GlobalSearchIndex::partnerProduct(qsizetype position) const
{
    if (!m_partner || position < 0 || position >= m_partner->size())
        return {};
    return m_partner->at(position).second;
}

void GlobalSearchIndex::refreshVideos()
{
    const QList<GalleryVideoLocalModelV2> current = GalleryController::instance().videosList();
    if (m_videos && *m_videos == current)
        return;
    m_videos = current;
    m_foldedVideos.clear();
    m_foldedVideos.reserve(current.size());
    for (const GalleryVideoLocalModelV2 &video : current)
        m_foldedVideos.append({foldOptional(video.title), foldOptional(video.description)});
}

QList<qsizetype> GlobalSearchIndex::videoHits(const QString &foldedQuery)
{
    refreshVideos();
    QList<qsizetype> hits;
    if (foldedQuery.isEmpty())
        return hits;
    for (qsizetype i = 0; i < m_foldedVideos.size(); ++i) {
        const FoldedVideo &v = m_foldedVideos.at(i);
        if (matchesFolded(v.title, foldedQuery) || matchesFolded(v.description, foldedQuery))
            hits.append(i);
    }
    return hits;
}

GalleryVideoLocalModelV2 GlobalSearchIndex::video(qsizetype position) const
{
    if (!m_videos || position < 0 || position >= m_videos->size())
        return {};
    return m_videos->at(position);
}

void GlobalSearchIndex::refreshImages(GlobalSearchImageList list)
{
    ImageSource &source = m_images.at(static_cast<size_t>(list));
    const QList<GalleryImageLocalModelV2> &current = galleryListOf(list);
    if (source.ready && source.images == current)
        return;
    source.ready = true;
    source.images = current;
    source.folded.clear();
    source.folded.reserve(current.size());
    for (const GalleryImageLocalModelV2 &image : current) {
        FoldedImage folded;
        folded.fields = {foldOptional(image.partCode), foldOptional(image.series), foldOptional(image.filterType),
                         foldOptional(image.category)};
        source.folded.append(folded);
    }
}

QList<qsizetype> GlobalSearchIndex::imageHits(GlobalSearchImageList list, const QString &foldedQuery)
{
    refreshImages(list);
    QList<qsizetype> hits;
    if (foldedQuery.isEmpty())
        return hits;
    const ImageSource &source = m_images.at(static_cast<size_t>(list));
    for (qsizetype i = 0; i < source.folded.size(); ++i) {
        for (const QString &field : source.folded.at(i).fields) {
            if (matchesFolded(field, foldedQuery)) {
                hits.append(i);
                break;
            }
        }
    }
    return hits;
}

const QList<GalleryImageLocalModelV2> &GlobalSearchIndex::images(GlobalSearchImageList list) const
{
    return m_images.at(static_cast<size_t>(list)).images;
}

#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// How a catalog section of the app-wide search tests a product.
enum class GlobalSearchCatalogMatch {
    // Part code or description.
    codeOrDescription,
    // Part code or description, with or without documents (the price list sections).
    priceList,
    // Part code or description, of a product with a document.
    documents,
    // Part code or description, of a favourite.
    favourites,
};

// The six image kinds of the gallery, in the gallery's tab order.
enum class GlobalSearchImageList { ppt, realImages, eCommerce, whatsApp, socialMedia, emailer };

// The search copies of every text the app-wide search looks at in memory: the catalog, the
// partner's price list and the gallery lists. Each source is folded once (lower case, no accents,
// trimmed) and again only when the source's value is no longer the one folded, which the next
// query finds out, so a keystroke only scans folded texts.
class GlobalSearchIndex final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(GlobalSearchIndex)
public:
    GlobalSearchIndex() = default;

    // Drops every folded copy.
    void logout() override;

    // The search copy of a query or field: lower case, accents removed, trimmed.
    [[nodiscard]] static QString fold(const QString &text);

    // Catalog positions (in catalog order) of the products that pass, for a folded query.
    [[nodiscard]] QList<qsizetype> catalogHits(const QString &foldedQuery, GlobalSearchCatalogMatch match);
    // The product at a position of the last catalog folded.
    [[nodiscard]] ProductLocalModelV2 catalogProduct(qsizetype position) const;

    // The partner's products whose part code or description matches.
    [[nodiscard]] QList<qsizetype> partnerHits(const QString &foldedQuery);
    [[nodiscard]] PartnerProductLocalModel partnerProduct(qsizetype position) const;

    // Videos by title or description; images by part code, series, filter type or category.
    [[nodiscard]] QList<qsizetype> videoHits(const QString &foldedQuery);
    [[nodiscard]] GalleryVideoLocalModelV2 video(qsizetype position) const;
    [[nodiscard]] QList<qsizetype> imageHits(GlobalSearchImageList list, const QString &foldedQuery);
    [[nodiscard]] const QList<GalleryImageLocalModelV2> &images(GlobalSearchImageList list) const;

    // How many times each source was folded (tests).
    [[nodiscard]] int catalogFolds() const { return m_catalogFolds; }

private:
    struct FoldedProduct {
        QString modelId;
        QString code;
        QString description;
        bool hasDocument = false;
    };
    // A partner product's code and description, a video's title and description, an image's part
    // code, series, filter type and category: folded.
    using FoldedPair = std::array<QString, 2>;
    using FoldedImage = std::array<QString, 4>;
    struct ImageSource {
        std::optional<QList<GalleryImageLocalModelV2>> images;
        QList<FoldedImage> folded;
    };

    void refreshCatalog();
    void refreshPartner();
    void refreshVideos();
    void refreshImages(GlobalSearchImageList list);

    std::optional<ProductsCatalogMap> m_catalog;
    QList<FoldedProduct> m_foldedCatalog;
    int m_catalogFolds = 0;
    // Which products' code (bit 0) and description (bit 1) match the last query: the catalog
    // areas of one keystroke share one pass.
    QString m_bitsQuery;
    int m_bitsFolds = -1;
    QList<quint8> m_matchBits;
    std::optional<QList<std::pair<QString, PartnerProductLocalModel>>> m_partner;
    QList<FoldedPair> m_foldedPartner;
    std::optional<QList<GalleryVideoLocalModelV2>> m_videos;
    QList<FoldedPair> m_foldedVideos;
    std::array<ImageSource, 6> m_images;
};

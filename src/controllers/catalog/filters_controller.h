#pragma once

#include "core/controller_registry.h"
#include "data/models/entities/crm/crm_filters_entity.h"
#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

enum class CrmSortDirection { ascending, descending };

// The CRM column sorted last and its direction.
struct CrmSortEntry final {
    QString col;
    CrmSortDirection sort = CrmSortDirection::ascending;

    bool operator==(const CrmSortEntry &) const = default;
};

// The filter state of one listing page, registered under the page's section name ("products",
// "documents", "favorites", "softwareDownloads", "gallery", "crm"). Lives until sign-out.
class FiltersController final : public Controller {
    Q_OBJECT
public:
    using FacetMap = QMap<int, QStringList>;
    using PinnedMap = QMap<int, QList<ProductLocalModelV2>>;

    // Every choice the product filter reads, taken at once. A binding that takes them depends on
    // each choice once, however many products it then tests (Qt 6.4 mishandles a binding that
    // reads the same property a varying number of times while it is being notified).
    struct ProductChoices {
        std::optional<QString> searchText;
        int categoryIndex = 0;
        FacetMap type;
        FacetMap series;
        FacetMap poe;
        FacetMap port;
        FacetMap powerBudget;
        FacetMap distance;

        // Whether the product passes the search text and the facet choices.
        [[nodiscard]] bool matches(const ProductLocalModelV2 &product) const;
        bool operator==(const ProductChoices &) const = default;
    };

    FiltersController();
    ~FiltersController() override;

    // The page's controller; the first request for a tag makes it and notes the tag with
    // FiltersManagerController.
    static FiltersController &instance(const QString &tag);

    // Category back to 0, search text gone (only with clearSearch), CRM filter and sort back to
    // their defaults, every facet map and the pins replaced by one empty list per category.
    void clearFilters(bool clearSearch = true);
    void resetCrmSort();
    // The first click on a column sorts ascending; each further click on it flips the direction.
    void updateCrmSort(const QString &column);

    // Once per controller: whenever the state becomes clear (category 0, no search, no facet or
    // pin), `goBack` runs; the gallery passes its image navigator's "back when it can".
    void createGalleryListener(std::function<void()> goBack);
    void disposeGalleryListener();

    // Whether the product passes this page's search text and facet choices.
    [[nodiscard]] bool matchesProduct(const ProductLocalModelV2 &product) const;
    [[nodiscard]] ProductChoices productChoices() const;
    // Category 0, no search text, and no facet choice or pin in any category.
    [[nodiscard]] bool isClear() const;

    // Keys 0..n-1 each with an empty list, n being the number of top-level categories.
    [[nodiscard]] static FacetMap emptyFacetMap();

    QProperty<int> categoryIndex{0};
    bool fromGlobalSearch = false;
    QProperty<std::optional<QString>> searchText;
    QProperty<std::optional<GalleryTabType>> galleryTab;
    QProperty<QString> realImagesView{QStringLiteral("all")};
    QProperty<QString> socialMediaView{QStringLiteral("all")};
    QProperty<FacetMap> seriesFilter;
    QProperty<FacetMap> typeFilter;
    QProperty<FacetMap> poeFilter;
    QProperty<FacetMap> portFilter;
    QProperty<FacetMap> powerBudgetFilter;
    QProperty<FacetMap> speedFilter;
    QProperty<FacetMap> distanceFilter;
    QProperty<PinnedMap> pinnedProducts;
    QProperty<QList<PartnerProductLocalModel>> pinnedPartnerProducts;
    QProperty<CRMFiltersEntity> crmFilters;
    QHash<QString, CrmSortDirection> crmSorts;
    QProperty<std::optional<CrmSortEntry>> crmSort;
    bool galleryListenerCreated = false;

private:
    // Every facet map and the pins: one empty list per category; no partner pins.
    void resetChoices();

    QObject *m_galleryWorker = nullptr;
};

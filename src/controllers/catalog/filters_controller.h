#pragma once

#include "core/bindable_field.h"
#include "core/controller_registry.h"
#include "data/models/entities/crm/crm_filters_entity.h"
#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/filters/catalog_facet_choices.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;
struct ProductSearchTexts;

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
    // The speed choices do not restrict the list and are not taken.
    struct ProductChoices : CatalogFacetChoices {
        std::optional<QString> searchText;
        int categoryIndex = 0;

        // The choices made ready for testing many products: the search text folded once and the
        // current category's selections looked up once.
        class Prepared final {
        public:
            explicit Prepared(const ProductChoices &choices);
            // The same answer as ProductChoices::matches, given the product's search copies.
            [[nodiscard]] bool matches(const ProductLocalModelV2 &product, const ProductSearchTexts &texts) const;

        private:
            std::optional<QString> m_foldedQuery;
            QStringList m_type;
            QStringList m_series;
            QStringList m_poe;
            QStringList m_port;
            QStringList m_powerBudget;
            QStringList m_distance;
        };

        // Whether the product passes the search text and the facet choices.
        [[nodiscard]] bool matches(const ProductLocalModelV2 &product) const;
        [[nodiscard]] Prepared prepared() const { return Prepared(*this); }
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
    // The seven facets' choices, taken at once.
    [[nodiscard]] CatalogFacetChoices facetChoices() const;
    // Category 0, no search text, and no facet choice or pin in any category.
    [[nodiscard]] bool isClear() const;

    // Keys 0..n-1 each with an empty list, n being the number of top-level categories.
    [[nodiscard]] static FacetMap emptyFacetMap();

    VTX_BINDABLE_FIELD(int, categoryIndex, CategoryIndex)
    // Raised while global search opens the page, lowered shortly after.
    [[nodiscard]] bool fromGlobalSearch() const { return m_fromGlobalSearch; }
    void setFromGlobalSearch(bool value) { m_fromGlobalSearch = value; }
    VTX_BINDABLE_FIELD(std::optional<QString>, searchText, SearchText)
    VTX_BINDABLE_FIELD(std::optional<GalleryTabType>, galleryTab, GalleryTab)
    VTX_BINDABLE_FIELD(QString, realImagesView, RealImagesView)
    VTX_BINDABLE_FIELD(QString, socialMediaView, SocialMediaView)
    VTX_BINDABLE_FIELD(FacetMap, seriesFilter, SeriesFilter)
    VTX_BINDABLE_FIELD(FacetMap, typeFilter, TypeFilter)
    VTX_BINDABLE_FIELD(FacetMap, poeFilter, PoeFilter)
    VTX_BINDABLE_FIELD(FacetMap, portFilter, PortFilter)
    VTX_BINDABLE_FIELD(FacetMap, powerBudgetFilter, PowerBudgetFilter)
    VTX_BINDABLE_FIELD(FacetMap, speedFilter, SpeedFilter)
    VTX_BINDABLE_FIELD(FacetMap, distanceFilter, DistanceFilter)
    VTX_BINDABLE_FIELD(PinnedMap, pinnedProducts, PinnedProducts)
    VTX_BINDABLE_FIELD(QList<PartnerProductLocalModel>, pinnedPartnerProducts, PinnedPartnerProducts)
    VTX_BINDABLE_FIELD(CRMFiltersEntity, crmFilters, CrmFilters)
    QHash<QString, CrmSortDirection> crmSorts;
    VTX_BINDABLE_FIELD(std::optional<CrmSortEntry>, crmSort, CrmSort)
    bool galleryListenerCreated = false;

private:
    bool m_fromGlobalSearch = false;
    // Every facet map and the pins: one empty list per category; no partner pins.
    void resetChoices();
    // The seven facet maps, in the order they are reset and tested.
    using FacetMember = QProperty<FacetMap> FiltersController::*;
    [[nodiscard]] static QList<FacetMember> facetMaps();

    QObject *m_galleryWorker = nullptr;

    QProperty<int> m_categoryIndex{0};
    QProperty<std::optional<QString>> m_searchText;
    QProperty<std::optional<GalleryTabType>> m_galleryTab;
    QProperty<QString> m_realImagesView{QStringLiteral("all")};
    QProperty<QString> m_socialMediaView{QStringLiteral("all")};
    QProperty<FacetMap> m_seriesFilter;
    QProperty<FacetMap> m_typeFilter;
    QProperty<FacetMap> m_poeFilter;
    QProperty<FacetMap> m_portFilter;
    QProperty<FacetMap> m_powerBudgetFilter;
    QProperty<FacetMap> m_speedFilter;
    QProperty<FacetMap> m_distanceFilter;
    QProperty<PinnedMap> m_pinnedProducts;
    QProperty<QList<PartnerProductLocalModel>> m_pinnedPartnerProducts;
    QProperty<CRMFiltersEntity> m_crmFilters;
    QProperty<std::optional<CrmSortEntry>> m_crmSort;
};

#pragma once

#include "core/bindable_field.h"
#include "controllers/catalog/filters_controller.h"
#include "core/controller_registry.h"
#include "data/models/local/catalog/product_filters_local_model.h"

#include <QList>
#include <QProperty>
#include <QSet>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ProductFiltersLocalRepository;
struct ProductFiltersRemoteModel;
enum class SideBarEnum;
struct ProductLocalModelV2;

// Knows the current listing page and the page filter states made so far, and keeps the catalog's
// filter facets from the last product list (stored across restarts).
class FiltersManagerController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(FiltersManagerController)
public:
    FiltersManagerController();
    ~FiltersManagerController() override;

    void onInit() override;
    // Every page's filter state is cleared and dropped; the current page goes back to products.
    void logout() override;

    // Reads the stored facets; keeps them when there are some.
    QCoro::Task<void> loadFilters();
    // The fetched facets, one entry per top-level category in tree order, become `filters` at
    // once (id 1) and are then stored; a store failure passes on.
    QCoro::Task<void> updateFilters(QList<std::optional<SingleProductFilterLocalModel>> facets);
    // The same for the facets of a product-list reply, converted field by field.
    QCoro::Task<void> updateFilters(const ProductFiltersRemoteModel &facets);

    void setCurrentPage(SideBarEnum section);
    void setCurrentPage(const QString &sectionName) { m_currentPage = sectionName; }
    // Notes a page whose filter state was just made.
    void addTag(const QString &tag);
    [[nodiscard]] const QStringList &tags() const { return m_tags; }

    // The current page's search text and facet choices accept the product.
    [[nodiscard]] bool applyProductFilters(const ProductLocalModelV2 &product) const;
    // The current page's choices, for testing many products with one read of each.
    [[nodiscard]] FiltersController::ProductChoices productChoices() const;
    // The products, in order, whose model id is a favourite.
    [[nodiscard]] static QList<ProductLocalModelV2> showFavsProducts(const QList<ProductLocalModelV2> &products,
                                                                     const QSet<QString> &favoriteModelIds);

    // The number of top-level catalog categories: of the catalog tree held by SettingsController,
    // else of the stored facets (tests may give a source of their own).
    [[nodiscard]] int categoryCount() const;
    void setCategoryCountSource(std::function<int()> source) { m_categoryCount = std::move(source); }

    VTX_BINDABLE_FIELD(std::optional<ProductFiltersLocalModel>, filters, Filters)
    VTX_BINDABLE_READ(QString, currentPage, CurrentPage)

private:
    std::unique_ptr<ProductFiltersLocalRepository> m_repository;
    std::optional<QCoro::Task<void>> m_initialLoad;
    QStringList m_tags;
    std::function<int()> m_categoryCount;

    QProperty<std::optional<ProductFiltersLocalModel>> m_filters;
    QProperty<QString> m_currentPage{QStringLiteral("products")};
};

/*
 * Tracks which listing page is current and passes product tests on to the FiltersController
 * registered under that page's name. Facets have two sources: onInit starts a read of the stored
 * record, and updateFilters replaces them with fetched ones and writes those back through the same
 * repository. m_tags remembers the page tags that logout has to clear and remove from the
 * registry.
 */
#include "filters_manager_controller.h"

#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/remote/catalog/product_filters_remote_model.h"
#include "data/repositories/local/catalog/product_filters_local_repository.h"
#include "filters_controller.h"

#include <QDebug>
#include <QPointer>

FiltersManagerController::FiltersManagerController() = default;

// Defaulted here, where ProductFiltersLocalRepository is a complete type; the header only
// forward-declares it, and the unique_ptr needs the full type to delete it.
FiltersManagerController::~FiltersManagerController() = default;

void FiltersManagerController::onInit()
{
    // Without an open store the facets simply stay unset until the first product list.
    try {
        m_repository = std::make_unique<ProductFiltersLocalRepository>();
    } catch (const std::exception &error) {
        qDebug() << "filter facets: no store:" << error.what();
    }
    m_initialLoad.emplace(loadFilters());
}

QCoro::Task<void> FiltersManagerController::loadFilters()
{
    // The controller may be destroyed while the read is suspended, so this guard is taken first
    // and tested before m_filters is touched on resumption.
    QPointer<FiltersManagerController> self(this);
    std::optional<ProductFiltersLocalModel> stored;
    try {
        // A store that failed to open in onInit gets a second try here.
        if (!m_repository)
            m_repository = std::make_unique<ProductFiltersLocalRepository>();
        stored = co_await m_repository->getFilters();
    } catch (const std::exception &error) {
        qDebug() << "filter facets could not be read:" << error.what();
        co_return;
    }
    if (self && stored)
        m_filters = stored;
}

QCoro::Task<void> FiltersManagerController::updateFilters(QList<std::optional<SingleProductFilterLocalModel>> facets)
{
    ProductFiltersLocalModel record;
    record.id = 1;
    record.filtersList = std::move(facets);
    // Set before the first suspension, so readers see the new facets without waiting for the store
    // and keep them even if the write throws.
    m_filters = record;
    if (!m_repository)
        m_repository = std::make_unique<ProductFiltersLocalRepository>();
    co_await m_repository->updateFilters(record);
}

QCoro::Task<void> FiltersManagerController::updateFilters(const ProductFiltersRemoteModel &facets)
{
    // The conversion runs before anything suspends, so the reply behind the reference need not
    // outlive the wait for the store.
    QList<std::optional<SingleProductFilterLocalModel>> entries =
        ProductFiltersLocalModel::fromRemote(facets).filtersList;
    co_await updateFilters(std::move(entries));
}

void FiltersManagerController::setCurrentPage(SideBarEnum section)
{
    // The section's name doubles as the tag under which the page's FiltersController is looked up.
    m_currentPage = SideBarSections::name(section);
}

void FiltersManagerController::addTag(const QString &tag)
{
    if (!m_tags.contains(tag))
        m_tags.append(tag);
}

void FiltersManagerController::logout()
{
    m_currentPage = SideBarSections::name(SideBarEnum::products);
    // Iterates over a copy, so a tag added or removed by the calls below can't disturb the loop.
    const QStringList tags = m_tags;
    for (const QString &tag : tags) {
        if (auto *page = ControllerRegistry::find<FiltersController>(tag)) {
            page->clearFilters(true);
            page->disposeGalleryListener();
            ControllerRegistry::remove<FiltersController>(tag);
        }
    }
    m_tags.clear();
}

bool FiltersManagerController::applyProductFilters(const ProductLocalModelV2 &product) const
{
    return FiltersController::instance(m_currentPage.value()).matchesProduct(product);
}

FiltersController::ProductChoices FiltersManagerController::productChoices() const
{
    return FiltersController::instance(m_currentPage.value()).productChoices();
}

QList<ProductLocalModelV2> FiltersManagerController::showFavsProducts(const QList<ProductLocalModelV2> &products,
                                                                      const QSet<QString> &favoriteModelIds)
{
    QList<ProductLocalModelV2> favourites;
    for (const ProductLocalModelV2 &product : products) {
        if (favoriteModelIds.contains(product.modelId))
            favourites.append(product);
    }
    return favourites;
}

int FiltersManagerController::categoryCount() const
{
    // The first source that exists decides, even with zero: a tree with no tabs gives 0, and the
    // stored facets are not asked.
    if (m_categoryCount)
        return m_categoryCount();
    if (const auto *settings = ControllerRegistry::find<SettingsController>()) {
        if (const auto tree = settings->productSidebar())
            return int(tree->productTabs.size());
    }
    const auto stored = m_filters.value();
    return stored ? int(stored->filtersList.size()) : 0;
}

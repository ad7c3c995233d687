/*
 * Loads the partner list and decides which partners show for a search text and a set of filters.
 * visiblePartners() first asks isSearching() and only then puts each partner through matches().
 * These three are static and work on their arguments alone, so a caller passes in the text and
 * filters the controller stores.
 */
#include "partner_locator_controller.h"

#include "data/repositories/remote/partner_locator/partner_locator_remote_repository.h"
#include "functions/string_advanced_contains.h"

namespace {

// Finds a chosen value anywhere inside the field, ignoring case: a choice of "PoE" matches
// "Switches, poe". An empty choice would match every field that has a value.
bool containsLowered(const std::optional<QString> &value, const QStringList &chosen)
{
    if (!value)
        return false;
    const QString lowered = value->toLower();
    for (const QString &choice : chosen) {
        if (lowered.contains(choice.toLower()))
            return true;
    }
    return false;
}

// Compares the whole field, so a choice of "Oman" does not show a partner in "Romania", as a
// substring test would.
bool equalsLowered(const std::optional<QString> &value, const QStringList &chosen)
{
    if (!value)
        return false;
    for (const QString &choice : chosen) {
        if (value->toLower() == choice.toLower())
            return true;
    }
    return false;
}

} // namespace

PartnerLocatorController::PartnerLocatorController() : m_repository(std::make_unique<PartnerLocatorRemoteRepository>())
{
}

// Defined here because unique_ptr needs the complete repository type to delete it, and the header
// only forward-declares it.
PartnerLocatorController::~PartnerLocatorController() = default;

PartnerLocatorController::PartnersFuture PartnerLocatorController::loadPartnerLocatorPartners()
{
    // The repository lives as long as the controller, which is never removed.
    const PartnerLocatorRemoteRepository *repository = m_repository.get();
    return PartnersFuture::start([repository]() { return repository->getPartners(); });
}

PartnerLocatorController::PartnersFuture PartnerLocatorController::reload()
{
    PartnersFuture future = loadPartnerLocatorPartners();
    setPartnersFuture(future);
    return future;
}

void PartnerLocatorController::resetFilters()
{
    // Two separate property writes: a binding on the search text can run while the old filters are
    // still set.
    m_searchText = QString();
    m_filters = PartnerLocatorFiltersEntity();
}

bool PartnerLocatorController::isSearching(const QString &query, const PartnerLocatorFiltersEntity &filters)
{
    return !query.trimmed().isEmpty() || filters.isFiltering();
}

bool PartnerLocatorController::matches(const PartnerLocatorSinglePartnerRemoteModel &partner, const QString &query,
                                       const PartnerLocatorFiltersEntity &filters)
{
    if (containsLowered(partner.workSpecialization, filters.workSpecializations))
        return true;
    if (containsLowered(partner.technology, filters.categoryIntersted))
        return true;
    // Compared as stored, without the lower-casing the other groups get.
    if (partner.partnerType && filters.partnership.contains(*partner.partnerType))
        return true;
    if (equalsLowered(partner.country, filters.countries))
        return true;
    if (equalsLowered(partner.continent, filters.regions))
        return true;
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (const std::optional<QString> *field : {&partner.companyName, &partner.workSpecialization, &partner.technology,
                                                &partner.partnerType, &partner.country, &partner.continent}) {
        if (*field && StringAdvancedContains::containsQuery(**field, trimmed))
            return true;
    }
    return false;
}

QList<PartnerLocatorSinglePartnerRemoteModel>
PartnerLocatorController::visiblePartners(const QList<PartnerLocatorSinglePartnerRemoteModel> &partners,
                                          const QString &query, const PartnerLocatorFiltersEntity &filters)
{
    // matches() gives false when neither a query nor a filter is set, so without this return the
    // list would come out empty.
    if (!isSearching(query, filters))
        return partners;
    QList<PartnerLocatorSinglePartnerRemoteModel> shown;
    for (const PartnerLocatorSinglePartnerRemoteModel &partner : partners) {
        if (matches(partner, query, filters))
            shown.append(partner);
    }
    return shown;
}

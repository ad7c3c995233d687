#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/entities/partner_locator_filters_entity.h"
#include "data/models/remote/partner_locator/partner_locator_remote_model.h"

#include <QProperty>

#include <memory>
#include <optional>

class PartnerLocatorRemoteRepository;

// The partner locator's state for the whole run: the partner list's load, the search text and
// the chosen filters, and which partners they show. Kept across sections and sign-ins.
class PartnerLocatorController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(PartnerLocatorController)
public:
    using PartnersFuture = SharedResult<PartnerLocatorRemoteModel>;

    PartnerLocatorController();
    ~PartnerLocatorController() override;

    // --- State -------------------------------------------------------------------------------
    // The query as the search field published it (trimmed, accents removed); readers trim again.
    VTX_BINDABLE_READ(QString, searchText, SearchText)
    void setSearchText(const QString &text) { m_searchText = text; }

    VTX_BINDABLE_READ(PartnerLocatorFiltersEntity, filters, Filters)
    void setFilters(const PartnerLocatorFiltersEntity &filters) { m_filters = filters; }

    // The latest load of the list; none until the first one starts, never none again.
    VTX_BINDABLE_READ(std::optional<PartnersFuture>, partnersFuture, PartnersFuture)
    void setPartnersFuture(const PartnersFuture &future) { m_partnersFuture = future; }

    // --- Operations --------------------------------------------------------------------------
    // A new load of the list; changes no state (the caller stores it in partnersFuture).
    [[nodiscard]] PartnersFuture loadPartnerLocatorPartners();
    // Stores a new load in partnersFuture and returns it (the page's reload and Retry).
    PartnersFuture reload();
    // The search text empty and no filter chosen.
    void resetFilters();

    // Whether a search is on: a query or a chosen filter value.
    [[nodiscard]] static bool isSearching(const QString &query, const PartnerLocatorFiltersEntity &filters);
    // Whether one partner shows for the query and filters while a search is on: any chosen value
    // of any group, or the query at a word start of its name, specialization, expertise,
    // partnership, country or region (the groups and the query join with "or").
    [[nodiscard]] static bool matches(const PartnerLocatorSinglePartnerRemoteModel &partner, const QString &query,
                                      const PartnerLocatorFiltersEntity &filters);
    // The partners that show, in reply order: every one while no search is on.
    [[nodiscard]] static QList<PartnerLocatorSinglePartnerRemoteModel>
    visiblePartners(const QList<PartnerLocatorSinglePartnerRemoteModel> &partners, const QString &query,
                    const PartnerLocatorFiltersEntity &filters);

private:
    std::unique_ptr<PartnerLocatorRemoteRepository> m_repository;
    QProperty<QString> m_searchText;
    QProperty<PartnerLocatorFiltersEntity> m_filters;
    QProperty<std::optional<PartnersFuture>> m_partnersFuture;
};

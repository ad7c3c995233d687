#pragma once

#include <optional>

// The CRM customer list's filter, held by the CRM page's filter state.
struct CRMFiltersEntity final {
    // Only customers whose lock is about to be released.
    bool showReleasingCustomers = false;

    [[nodiscard]] CRMFiltersEntity copyWith(std::optional<bool> releasing = {}) const
    {
        return {releasing.value_or(showReleasingCustomers)};
    }

    bool operator==(const CRMFiltersEntity &) const = default;
};

#pragma once

// The CRM customer list's filter, held by the CRM page's filter state.
struct CRMFiltersEntity final {
    bool showReleasingCustomers = false;

    bool operator==(const CRMFiltersEntity &) const = default;
};

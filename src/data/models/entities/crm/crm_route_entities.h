#pragma once

#include "data/models/remote/crm/crm_lead_remote_model.h"

#include <QString>

#include <optional>

// What travels to the customer details route (and to the floating follow-ups panel).
struct CrmCustomerDetailPageArgumentsEntity final {
    QString customerId;
    QString customerName;           // "–" from a list row without a name
    QString customerType;           // empty from a list row without a type
    std::optional<QString> country; // none for the follow-ups panel
    QString fromTab;                // value of the main tab the customer was opened from
    bool operator==(const CrmCustomerDetailPageArgumentsEntity &) const = default;
};

// What the details page closes its route with.
struct CrmDetailPageResponseEntity final {
    std::optional<CrmLeadRemoteModel> lead; // the row after the visit
    bool changed = false;                   // the customer no longer belongs in the list (released)
    bool operator==(const CrmDetailPageResponseEntity &) const = default;
};

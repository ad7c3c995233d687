#pragma once

#include "data/models/remote/crm/crm_lead_remote_model.h"

#include <QString>

#include <optional>

// The two views of a label's customers, in the order of the editor's tabs ("All", "Label").
enum class LabelCustomersViewEnum { all, label };

// What a label's save does for one customer; the name ("add", "remove") is what it sends.
enum class LabelCustomerActionEnum { add, remove };

// One pending change of a label's customers, for a customer named by id and type together.
struct CRMLabelCustomerEntity final {
    QString customerId;
    QString customerType;
    LabelCustomerActionEnum action = LabelCustomerActionEnum::add;
    // Kept only for a customer added from the All view who did not carry the label: the Label
    // view lists it before the save.
    std::optional<CrmLeadRemoteModel> lead;

    bool operator==(const CRMLabelCustomerEntity &) const = default;
};

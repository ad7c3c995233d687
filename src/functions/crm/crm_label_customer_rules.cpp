/*
 * Works out which customers of a label are ticked by laying a list of pending changes over the
 * labels the customers already carry. A tap yields a new list of changes, and the other functions
 * read that list to show ticks, add newly chosen customers or take out removed ones. A customer is
 * known by id and type together, and the first matching change counts.
 */
#include "crm_label_customer_rules.h"

#include <algorithm>

namespace CrmLabelCustomerRules {

namespace {

bool sameCustomer(const CRMLabelCustomerEntity &change, const CrmLeadRemoteModel &lead)
{
    // A lead without an id or type matches no change, so its own labels decide.
    return lead.customerId && lead.customerType && change.customerId == *lead.customerId
           && change.customerType == *lead.customerType;
}

} // namespace

bool carriesLabel(const CrmLeadRemoteModel &lead, const QString &labelId)
{
    return std::any_of(lead.labels.begin(), lead.labels.end(),
                       [&labelId](const CrmLabelRemoteModel &label) { return label.labelId == labelId; });
}

// The pointer leads into `changes`: it holds only while that list lives unchanged, so do not pass
// a temporary list and keep the result.
const CRMLabelCustomerEntity *changeOf(const QList<CRMLabelCustomerEntity> &changes, const CrmLeadRemoteModel &lead)
{
    for (const CRMLabelCustomerEntity &change : changes)
        if (sameCustomer(change, lead))
            return &change;
    return nullptr;
}

bool isSelected(const QList<CRMLabelCustomerEntity> &changes, const CrmLeadRemoteModel &lead, const QString &labelId)
{
    if (const CRMLabelCustomerEntity *change = changeOf(changes, lead))
        return change->action == LabelCustomerActionEnum::add;
    return carriesLabel(lead, labelId);
}

QList<CRMLabelCustomerEntity> flip(const QList<CRMLabelCustomerEntity> &changes, const CrmLeadRemoteModel &lead,
                                   const QString &labelId, LabelCustomersViewEnum view)
{
    if (!lead.customerId || !lead.customerType)
        return changes;
    const bool selected = isSelected(changes, lead, labelId);
    // The lead is kept for a customer who does not carry the label, since the change's id and type
    // alone would not be enough to list the customer later.
    const bool keepLead = view == LabelCustomersViewEnum::all && !carriesLabel(lead, labelId);
    CRMLabelCustomerEntity next{*lead.customerId, *lead.customerType,
                                selected ? LabelCustomerActionEnum::remove : LabelCustomerActionEnum::add,
                                keepLead ? std::optional<CrmLeadRemoteModel>(lead) : std::nullopt};
    // Edits go to a copy, so the caller's list stays as it was.
    QList<CRMLabelCustomerEntity> out = changes;
    for (CRMLabelCustomerEntity &change : out) {
        if (!sameCustomer(change, lead))
            continue;
        // A lead kept by an earlier tap survives taps from another view, where `keepLead` is
        // false.
        if (change.lead)
            next.lead = change.lead;
        // The change is replaced, not dropped, when a tap undoes it. For a customer without the
        // label, three taps give add, remove, add in a single entry.
        change = next;
        return out;
    }
    out.append(next);
    return out;
}

QList<CrmLeadRemoteModel> newCustomers(const QList<CRMLabelCustomerEntity> &changes)
{
    QList<CrmLeadRemoteModel> leads;
    // A kept lead whose change has turned to "remove" is left out, and so is an "add" without a
    // lead.
    for (const CRMLabelCustomerEntity &change : changes)
        if (change.lead && change.action == LabelCustomerActionEnum::add)
            leads.append(*change.lead);
    return leads;
}

int dropRemoved(QList<CrmLeadRemoteModel> &leads, const QList<CRMLabelCustomerEntity> &changes)
{
    const qsizetype before = leads.size();
    leads.removeIf([&changes](const CrmLeadRemoteModel &lead) {
        const CRMLabelCustomerEntity *change = changeOf(changes, lead);
        return change && change->action == LabelCustomerActionEnum::remove;
    });
    return int(before - leads.size());
}

} // namespace CrmLabelCustomerRules

#pragma once

#include "data/models/entities/crm/crm_label_customer_entity.h"

#include <QList>

// How the customers list of a label reads and records its ticks: a customer carries the label
// when one of its labels has the label's id; a pending change of the customer (same id and type)
// decides over that; a tap records or replaces the customer's change.
namespace CrmLabelCustomerRules {

[[nodiscard]] bool carriesLabel(const CrmLeadRemoteModel &lead, const QString &labelId);
// The pending change of that customer, or none.
[[nodiscard]] const CRMLabelCustomerEntity *changeOf(const QList<CRMLabelCustomerEntity> &changes,
                                                     const CrmLeadRemoteModel &lead);
// Ticked: an "add" change, else no "remove" change and the customer carries the label.
[[nodiscard]] bool isSelected(const QList<CRMLabelCustomerEntity> &changes, const CrmLeadRemoteModel &lead,
                              const QString &labelId);
// The changes after a tap on the row: "remove" when it was ticked, "add" otherwise, in place of
// the customer's change or appended. The lead is kept for a customer added from the All view who
// does not carry the label (or the one kept before). A customer without id or type is left as is.
[[nodiscard]] QList<CRMLabelCustomerEntity> flip(const QList<CRMLabelCustomerEntity> &changes,
                                                 const CrmLeadRemoteModel &lead, const QString &labelId,
                                                 LabelCustomersViewEnum view);
// The leads kept by "add" changes, in order: the Label view lists them after its rows.
[[nodiscard]] QList<CrmLeadRemoteModel> newCustomers(const QList<CRMLabelCustomerEntity> &changes);
// Takes the customers with a pending "remove" out of `leads`; gives how many went.
int dropRemoved(QList<CrmLeadRemoteModel> &leads, const QList<CRMLabelCustomerEntity> &changes);

} // namespace CrmLabelCustomerRules

#pragma once

#include "data/models/general/partner_form_req_enum.h"

#include <QString>

#include <optional>

class PartnerFormController;

// An unmet requirement of the partner application: the control it names and the text the
// applicant is shown.
struct PartnerFormFinding {
    PartnerFormReqEnum requirement;
    QString message;
    friend bool operator==(const PartnerFormFinding &, const PartnerFormFinding &) = default;
};

// The section checks of the partner application, each stopping at its first unmet requirement.
namespace PartnerFormChecks {

[[nodiscard]] std::optional<PartnerFormFinding> partnershipLevel(const PartnerFormController &form);
[[nodiscard]] std::optional<PartnerFormFinding> companyDetails(const PartnerFormController &form);
[[nodiscard]] std::optional<PartnerFormFinding> contactDetails(const PartnerFormController &form);
// The sections in page order; the first finding of the first section that has one.
[[nodiscard]] std::optional<PartnerFormFinding> firstFinding(const PartnerFormController &form);

// Whether a partner type needs the distributor or the reseller statements ("Any" needs both).
[[nodiscard]] bool isDistributorType(const std::optional<QString> &type);
[[nodiscard]] bool isResellerType(const std::optional<QString> &type);
[[nodiscard]] bool containsOther(const QString &text);

} // namespace PartnerFormChecks

#pragma once

#include "data/models/remote/params/partner_company_profile_fields.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the applicant has given in the partner application's typed and chosen fields, as the
// sections wrote it (untrimmed), the company's profile among it; the request is made from it. The place and the
// documents are the controller's bindable properties.
struct PartnerFormAnswers : PartnerCompanyProfileFields {
    std::optional<QString> partnerType;
    std::array<bool, 3> distributorTermsAccepted{false, false, false};
    std::array<bool, 1> resellerTermsAccepted{false};
    QString message;
    QString companyName;
    QString companyWebsite;
    std::optional<QString> totalEmployees;
    std::optional<QString> totalSalesperson;
    std::optional<QString> annualRevenue;
    std::optional<QString> annualSales;
    QString contactName;
    QString primaryEmail;
    QString secondaryEmails;
    std::optional<QString> whatsappPhoneCode;
    std::optional<QString> mobilePhoneCode;
    std::optional<QString> companyTelPhoneCode;
    QString whatsapp;
    QString mobile;
    std::optional<QString> companyTel;
    bool termsAccepted = false;

    friend bool operator==(const PartnerFormAnswers &, const PartnerFormAnswers &) = default;
};

#pragma once

#include "data/models/remote/params/partner_company_profile_fields.h"
#include "data/models/remote/params/request_fields.h"

#include <QString>
#include <QStringList>

#include <optional>

// The partner application as sent: one value per form field (the company profile's among them),
// sent in the order toMap() gives. Lists go as JSON text, the flag as its sentence or "", an
// absent optional value as "".
struct AuthPartnerSignupFormParamsModel final : PartnerCompanyProfileFields {
    QString partnerType;
    QString message;
    QString companyName;
    QString companyWebsite;
    QString country;
    QString countryCode;
    QString countryIso2;
    std::optional<QString> state;
    std::optional<QString> city;
    // The JSON text of the documents object.
    QString docList;
    QString numEmployees;
    QString totalSales;
    QString annualTurnover;
    QString annualSales;
    QString firstName;
    QString lastName;
    QString email1;
    QString email2;
    QString whatsapp;
    QString mobile;
    QString companyTel;

    // The sentence sent for a company that is channel partner of no brand.
    static constexpr const char *noBrandSentence = "My company is not channel partner with any brand";

    // The 35 form fields, in the order they are sent.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

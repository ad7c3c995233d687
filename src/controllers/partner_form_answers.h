#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the applicant has given in the partner application's typed and chosen fields, as the
// sections wrote it (untrimmed); the request is made from it. The place and the documents are
// the controller's bindable properties.
struct PartnerFormAnswers {
    std::optional<QString> partnerType;
    std::array<bool, 3> distributorTermsAccepted{false, false, false};
    std::array<bool, 1> resellerTermsAccepted{false};
    QString message;
    QString companyName;
    QString companyWebsite;
    QStringList networkingBrands;
    bool partnerNoAnyBrand = false;
    QStringList companyIs;
    QStringList categoryInterested;
    QString specializationOther;
    QString about;
    QString companyBusiness;
    QString companyMainServices;
    QString coreExpertise;
    QString topSellingBrands;
    std::optional<QString> totalEmployees;
    std::optional<QString> totalSalesperson;
    std::optional<QString> annualRevenue;
    std::optional<QString> annualSales;
    std::optional<QString> youtube;
    std::optional<QString> twitter;
    std::optional<QString> facebook;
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

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a partner application says of the company's brands, business and channels: the form's
// answers hold it as typed and the request as sent (trimmed()).
struct PartnerCompanyProfileFields {
    bool partnerNoAnyBrand = false;
    QStringList networkingBrands;
    QStringList companyIs;
    QStringList categoryInterested;
    QString specializationOther;
    QString about;
    QString companyBusiness;
    QString companyMainServices;
    QString coreExpertise;
    QString topSellingBrands;
    std::optional<QString> youtube;
    std::optional<QString> facebook;
    std::optional<QString> twitter;

    // Every text trimmed (a channel left out stays out); the flag and the lists as they are.
    [[nodiscard]] PartnerCompanyProfileFields trimmed() const
    {
        PartnerCompanyProfileFields copy = *this;
        for (QString *text : {&copy.specializationOther, &copy.about, &copy.companyBusiness, &copy.companyMainServices,
                              &copy.coreExpertise, &copy.topSellingBrands})
            *text = text->trimmed();
        for (std::optional<QString> *channel : {&copy.youtube, &copy.facebook, &copy.twitter})
            if (*channel)
                *channel = (*channel)->trimmed();
        return copy;
    }

    bool operator==(const PartnerCompanyProfileFields &) const = default;
};

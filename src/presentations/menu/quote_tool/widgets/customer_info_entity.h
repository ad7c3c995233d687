#pragma once

#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

// The columns of the bulk customer import's table, in the order it shows them.
enum class CustomerColumnEnum {
    companyName,
    primaryEmail,
    secondaryEmail,
    currency,
    companyWebsite,
    country,
    personName,
    telephone,
    mobile,
    whatsapp,
    designation,
    address,
};

inline constexpr int kCustomerColumnCount = 12;

// The phone columns, in column order: each takes a dialling code and a number.
inline constexpr std::array<CustomerColumnEnum, 3> kCustomerPhoneColumns{
    CustomerColumnEnum::telephone, CustomerColumnEnum::mobile, CustomerColumnEnum::whatsapp};

[[nodiscard]] inline bool isCustomerPhoneColumn(CustomerColumnEnum column)
{
    return std::find(kCustomerPhoneColumns.begin(), kCustomerPhoneColumns.end(), column) != kCustomerPhoneColumns.end();
}

// What the checks of the imported rows find wrong with a row.
enum class CustomerDataErrorEnum {
    companyNameInvalid,
    companyNameDuplicate,
    companyNameAlreadyExists,
    primaryEmailInvalid,
    primaryEmailDuplicate,
    primaryEmailAlreadyExists,
    countryInvalid,
    personNameInvalid,
};

// One row of the bulk customer import: a customer read from a block of pasted lines. No text
// is ever missing: a field nothing was read for is empty.
struct CustomerInfoEntity : QuoteToolImportedCustomerTexts {
    QString secondaryEmail;
    QString currency;
    std::optional<CountryRemoteModel> country;

    // The row's text in a column (the country's name for `country`).
    [[nodiscard]] QString text(CustomerColumnEnum column) const
    {
        switch (column) {
        case CustomerColumnEnum::companyName: return companyName;
        case CustomerColumnEnum::primaryEmail: return primaryEmail;
        case CustomerColumnEnum::secondaryEmail: return secondaryEmail;
        case CustomerColumnEnum::currency: return currency;
        case CustomerColumnEnum::companyWebsite: return companyWebsite;
        case CustomerColumnEnum::country: return country ? country->countryName : QString();
        case CustomerColumnEnum::personName: return personName;
        case CustomerColumnEnum::telephone: return telephone;
        case CustomerColumnEnum::mobile: return mobile;
        case CustomerColumnEnum::whatsapp: return whatsapp;
        case CustomerColumnEnum::designation: return designation;
        case CustomerColumnEnum::address: return address;
        }
        return {};
    }
};

#pragma once

#include "data/models/remote/customer/customer_user_remote_model.h"
#include "data/models/remote/params/request_fields.h"
#include "data/models/remote/quote_tool/quote_tool_single_customer_validation_remote_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The request records of the quote tool's and the customer forms' calls. toMap() gives the form
// fields in the order they are sent; a value of none travels as an empty text, a list as one
// field per item named with "[]" appended.

struct QuoteToolFromCompanyParamsModel {
    QString partnerId;
    QString userId;
    QString group;
    QStringList branchLocation;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolCurrencyParamsModel {
    QString country;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolCheckCustomerCompanyNameValidationParamsModel {
    QString companyName;
    QString cusCountry;
    std::optional<QString> customerId;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolCheckCustomerPrimaryEmailValidationParamsModel {
    QString email;
    std::optional<QString> customerId;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolSaveCustomerParamsModel {
    std::optional<QString> customerId;
    QString partnerId;
    QString cname;
    QString email;
    QStringList email2;
    QString website;
    QString office;
    QString country;
    QString state;
    QString city;
    QString baddress;
    QString ship;
    QString saddress;
    QString currency;
    QString trn;
    QString countrycode;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolCustomerUserSaveParamsModel {
    QString customerId;
    QString userId;
    CustomerUserRemoteModel users;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolMultiCustomersValidationParamsModel {
    QList<QuoteToolSingleCustomerValidationRemoteModel> customerList;
    [[nodiscard]] RequestFields toMap() const;
};

// The texts of one row of the bulk customer import that are sent as they were read.
struct QuoteToolImportedCustomerTexts {
    QString companyName;
    QString primaryEmail;
    QString companyWebsite;
    QString personName;
    QString telephone;
    QString mobile;
    QString whatsapp;
    QString designation;
    QString address;
};

// One row of the bulk customer import, as it is sent.
struct QuoteToolSingleCustomerRemoteModel : QuoteToolImportedCustomerTexts {
    std::optional<QString> secondaryEmail;
    QString currency;
    QString country;
    QString countryCode;
    // The JSON object, keys in wire order.
    [[nodiscard]] QString toJson() const;
    // The part of a currency choice ("USD - $") after its last "-", trimmed.
    [[nodiscard]] static QString currencyOfChoice(const QString &choice);
};

struct QuoteToolMultiCustomersParamsModel {
    QList<QuoteToolSingleCustomerRemoteModel> customerList;
    QString partnerId;
    QString userId;
    QString role;
    [[nodiscard]] RequestFields toMap() const;
};

struct FromCompanyBranchParamsModel {
    std::optional<QString> branchCompanyId;
    QString companyName;
    QString country;
    QString iso;
    QString phoneCode;
    QString state;
    QString city;
    QString address;
    QString email;
    QString companyTel;
    QString mobile;
    [[nodiscard]] RequestFields toMap() const;
};

struct QuoteToolExportDownloadFileParamsModel {
    QString quoteId;
    QString exportType; // "pdf" or "excel"
    [[nodiscard]] RequestFields toMap() const;
};

// The saved quote: one field "post_data" holding the JSON text of the quote.
struct QuoteToolExportParamsModel {
    QString postData;
    [[nodiscard]] RequestFields toMap() const;
};

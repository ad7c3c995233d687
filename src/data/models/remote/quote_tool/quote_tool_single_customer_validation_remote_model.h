#pragma once

#include "data/models/remote/customer/customer_remote_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One row of the bulk customer check, sent and answered.
struct QuoteToolSingleCustomerValidationRemoteModel {
    QString companyName;
    QString email;
    QString country; // empty when none
    std::optional<QString> errCode;
    // The accounts that already exist; an entry that cannot be read is none.
    std::optional<QList<std::optional<CustomerRemoteModel>>> existAccount;

    [[nodiscard]] static QuoteToolSingleCustomerValidationRemoteModel fromMap(const QJsonObject &map);
    // "company_name", "email", "country".
    [[nodiscard]] QJsonObject toMap() const;

    bool operator==(const QuoteToolSingleCustomerValidationRemoteModel &) const = default;
};

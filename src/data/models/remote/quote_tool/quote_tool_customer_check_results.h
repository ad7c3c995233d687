#pragma once

#include "data/models/remote/customer/customer_remote_model.h"

#include <QStringList>

#include <optional>

// What the customer forms' duplicate checks learn: whether the company name is taken and in
// which countries, and whether the primary e-mail belongs to an existing account.
struct QuoteToolCompanyNameCheckResult {
    QStringList countries;
    bool exists = false;
};

struct QuoteToolPrimaryEmailCheckResult {
    bool emailExists = false;
    std::optional<CustomerRemoteModel> existAccount;
};

#pragma once

#include "data/models/remote/customer_analysis/customer_analysis_am_remote_model.h"

#include <QList>

// A customer's contact card: company, addresses, country and account managers.
struct CustomerContactDetailsModel {
    std::optional<QString> companyName;
    std::optional<QString> email1;
    std::optional<QString> email2;
    std::optional<QString> country;
    QList<CustomerAnalysisAMRemoteModel> amsList;

    // "ams_list" is a list of objects or null (no managers).
    [[nodiscard]] static CustomerContactDetailsModel fromMap(const QJsonObject &map);
    // The card's texts alone, no managers: each a text or null, else ReplyFormatError naming
    // `record`.
    [[nodiscard]] static CustomerContactDetailsModel textsOf(const QJsonObject &map, const char *record);
    friend bool operator==(const CustomerContactDetailsModel &, const CustomerContactDetailsModel &) = default;
};

#pragma once

#include "data/models/remote/crm/crm_label_remote_model.h"

#include <QList>

#include <optional>

// The signed-in user's CRM data: the labels.
struct CrmUserPersonalDataRemoteModel {
    QList<CrmLabelRemoteModel> labels;

    bool operator==(const CrmUserPersonalDataRemoteModel &) const = default;
    // "labels" must be a list of label objects; fails with ReplyFormatError.
    [[nodiscard]] static CrmUserPersonalDataRemoteModel fromMap(const QJsonObject &map);
};

// One imported lead that the back-end found like an existing customer.
struct CrmLikeDuplicateLeadRemoteModel {
    QString id;
    QString companyName;
    std::optional<QString> country;
    std::optional<QString> countryIso2;
    std::optional<QString> email;
    std::optional<QString> amName;
    std::optional<QString> remark;

    bool operator==(const CrmLikeDuplicateLeadRemoteModel &) const = default;
    // "id" and "company_name" must be texts; fails with ReplyFormatError.
    [[nodiscard]] static CrmLikeDuplicateLeadRemoteModel fromMap(const QJsonObject &map);
};

// The result of a lead import. The counts read by their text form (12 gives "12"); `file` is the
// result workbook's address in the reply, the saved copy's full path once the import is done.
struct CrmImportBulkLeadsResponseModel {
    QString message;
    std::optional<QString> validCount;
    std::optional<QString> invalidCount;
    std::optional<QString> likelyDuplicateCount; // "likely duplicate_count"
    std::optional<QString> duplicateCount;
    QString file;

    bool operator==(const CrmImportBulkLeadsResponseModel &) const = default;
    // "message" and "file" must be texts; fails with ReplyFormatError.
    [[nodiscard]] static CrmImportBulkLeadsResponseModel fromMap(const QJsonObject &map);
};

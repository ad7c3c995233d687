#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A sender branch: the company a quote is sent from.
struct FromCompanyBranchRemoteModel {
    std::optional<QString> branchCompanyId;
    QString companyName;
    std::optional<QString> country;
    std::optional<QString> iso;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<QString> address;
    std::optional<QString> email;
    std::optional<QString> companyTel;
    std::optional<QString> mobile;
    // The code of the branch's ex-works location.
    std::optional<QString> branch;
    std::optional<QString> phoneCode;
    QString parentCompanyId;
    std::optional<QDateTime> createdAt;
    std::optional<QString> createdBy;

    // A value of another type than the field's fails with ReplyFormatError.
    [[nodiscard]] static FromCompanyBranchRemoteModel fromMap(const QJsonObject &map);

    bool operator==(const FromCompanyBranchRemoteModel &) const = default;
};

// A parent company of sender branches.
struct FromCompanyParentRemoteModel {
    std::optional<QString> id;
    std::optional<QString> text;
    std::optional<QString> value;
    std::optional<QString> type;
    std::optional<QString> country;

    [[nodiscard]] static FromCompanyParentRemoteModel fromMap(const QJsonObject &map);

    bool operator==(const FromCompanyParentRemoteModel &) const = default;
};

#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Lock limits, relock periods and counts are read by their text form: a limit the back-end sends
// as the number 5 is "5", never lost, so that saving the table again cannot wipe it.

// The user's lock settings per customer status, sent with the customer list ("lock_settings").
struct CrmLockSettingsModel {
    std::optional<QString> poLockLimit;
    std::optional<QString> poCount;
    std::optional<QString> poRelockLimit;
    std::optional<QString> currPoCount;
    std::optional<QString> quotedLockLimit;
    std::optional<QString> quotedCount;
    std::optional<QString> quotedRelockLimit;
    std::optional<QString> currQuotedCount;
    std::optional<QString> prospectLockLimit;
    std::optional<QString> prospectCount;
    std::optional<QString> prospectRelockLimit;
    std::optional<QString> currProspectCount;

    bool operator==(const CrmLockSettingsModel &) const = default;
    // "name" must be a text (not kept); fails with ReplyFormatError.
    [[nodiscard]] static CrmLockSettingsModel fromMap(const QJsonObject &map);
};

// One row of the lock-limit table: the global row or one account manager's.
struct CrmSingleCountAndLockLimitModel {
    QString key; // "global", or the account manager's key under "ams"
    QString name;
    std::optional<QString> poLockLimit;
    QString poCount = QStringLiteral("0");
    std::optional<QString> poRelockLimit;
    std::optional<QString> quotedLockLimit;
    QString quotedCount = QStringLiteral("0");
    std::optional<QString> quotedRelockLimit;
    std::optional<QString> prospectLockLimit;
    QString prospectCount = QStringLiteral("0");
    std::optional<QString> prospectRelockLimit;
    std::optional<QString> currPoCount;
    std::optional<QString> currQuotedCount;
    std::optional<QString> currProspectCount;

    bool operator==(const CrmSingleCountAndLockLimitModel &) const = default;
    // "name" must be a text; a missing count is "0". Fails with ReplyFormatError.
    [[nodiscard]] static CrmSingleCountAndLockLimitModel fromMap(const QJsonObject &map, const QString &key);
};

// The lock-limit table: the global row and one row per account manager, in the reply's order.
struct CrmLockLimitResponseModel {
    CrmSingleCountAndLockLimitModel global;
    QList<QPair<QString, CrmSingleCountAndLockLimitModel>> ams;

    bool operator==(const CrmLockLimitResponseModel &) const = default;
    // "global" and "ams" must be objects, each member of "ams" an object. `amsOrder` is the keys of
    // "ams" as the reply sent them (a QJsonObject sorts its keys); members it lacks follow in
    // sorted order.
    [[nodiscard]] static CrmLockLimitResponseModel fromMap(const QJsonObject &map, const QStringList &amsOrder = {});
    // The table from the whole reply body, whose "response" it is.
    [[nodiscard]] static CrmLockLimitResponseModel fromResponse(const QJsonObject &response, const QByteArray &body);
};

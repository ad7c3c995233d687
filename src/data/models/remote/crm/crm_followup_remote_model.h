#pragma once

#include "data/models/remote/reply_dates.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One follow-up of a customer: in the follow-up list, the add reply and a list row's last
// follow-up; also what CRMController::newFollowupsStream carries.
struct CrmFollowupRemoteModel {
    std::optional<QString> amId;
    std::optional<QString> amName;
    std::optional<QString> remark;
    std::optional<QString> followupStatus;
    std::optional<QDateTime> scheduleDate; // the reminder, when one is set
    QDateTime followupDate;                // "followup_date", else "created_at"
    // The customer the follow-up belongs to: "customer_id" and "cust_type" when the reply names
    // them, else filled in by the call that stored it.
    std::optional<QString> customerId;
    std::optional<QString> customerType;

    bool operator==(const CrmFollowupRemoteModel &) const = default;

    // The texts must be texts; "followup_date" a text, null or missing, and the chosen date text a
    // readable date. Fails with ReplyFormatError.
    [[nodiscard]] static CrmFollowupRemoteModel fromMap(const QJsonObject &map);
    // The same, its dates read through the reply's date reads.
    [[nodiscard]] static CrmFollowupRemoteModel fromMap(const QJsonObject &map, ReplyDates &dates);
};

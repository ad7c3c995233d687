#pragma once

#include "data/models/remote/reply_dates.h"

#include "data/models/remote/crm/crm_followup_remote_model.h"
#include "data/models/remote/crm/crm_label_reads.h"
#include "data/models/remote/crm/crm_label_remote_model.h"

#include <QList>

// The lock and status of a CRM row: what a lock or unlock reply's row brings to a listed row.
struct CrmLeadLockAndStatus {
    std::optional<QString> lockedBy;
    bool isLocked = false; // "isLocked", else "is_locked": "1", 1 or true
    std::optional<QDateTime> lockDate;
    std::optional<QDateTime> lockReleaseDate;
    std::optional<QDateTime> unlockDate;
    std::optional<QString> cusStatus;
    std::optional<QString> lastStatus;

    bool operator==(const CrmLeadLockAndStatus &) const = default;
};

// One customer or lead as the CRM lists give it (and the lock or unlock reply's row).
struct CrmLeadRemoteModel : CrmLeadLockAndStatus {
    std::optional<QString> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerType;
    std::optional<QString> country;
    std::optional<QString> countryIso2;
    std::optional<QString> amName;
    std::optional<CrmFollowupRemoteModel> lastFollowup;
    std::optional<QDateTime> lastInteractedDate;
    QList<CrmLabelRemoteModel> labels;

    bool operator==(const CrmLeadRemoteModel &) const = default;

    // A text member of another kind, a bad last follow-up or a bad label fails the row with
    // ReplyFormatError; unreadable dates read as none.
    [[nodiscard]] static CrmLeadRemoteModel fromMap(const QJsonObject &map);
    // The same, its dates and labels read through the reply's date and label reads.
    [[nodiscard]] static CrmLeadRemoteModel fromMap(const QJsonObject &map, ReplyDates &dates, CrmLabelReads &labels);
    // The row with the lock and status fields of `updated` (a lock reply's row), the rest kept.
    [[nodiscard]] CrmLeadRemoteModel withLockAndStatusOf(const CrmLeadRemoteModel &updated) const;
};

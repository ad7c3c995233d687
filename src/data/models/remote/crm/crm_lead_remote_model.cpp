/*
 * Reads one row of the CRM lists and merges a lock reply's row into a listed one. The long fromMap
 * takes its date and label readers from the caller and passes them on to the follow-up and the
 * labels, so that many rows can share one pair; the short one makes a fresh pair for a single row.
 */
#include "crm_lead_remote_model.h"

#include "data/models/remote/customer/customer_row_keys.h"
#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kCrmLeadRecord = "A CRM customer row";
}

CrmLeadRemoteModel CrmLeadRemoteModel::fromMap(const QJsonObject &map)
{
    ReplyDates dates(ReplyDates::Reading::eachTime);
    CrmLabelReads labels;
    return fromMap(map, dates, labels);
}

CrmLeadRemoteModel CrmLeadRemoteModel::fromMap(const QJsonObject &map, ReplyDates &dates, CrmLabelReads &labels)
{
    using namespace ReplyReader;
    const auto textOf = [&map](const QString &key) { return text(map, key, kCrmLeadRecord); };
    CrmLeadRemoteModel m;
    m.customerId = textOf(QStringLiteral("customer_id"));
    m.customerName = textOf(QStringLiteral("customer_name"));
    m.customerType = textOf(QStringLiteral("customer_type"));
    m.country = textOf(QStringLiteral("country"));
    m.countryIso2 = textOf(QStringLiteral("country_iso2"));
    m.amName = textOf(QStringLiteral("am_name"));
    m.lockedBy = textOf(QStringLiteral("locked_by"));
    m.isLocked = flag(map, customerRowKey(map, "isLocked", "is_locked"));
    m.lockDate = dates.date(map, QStringLiteral("lock_date"));
    m.lockReleaseDate = dates.date(map, QStringLiteral("lock_release_date"));
    m.unlockDate = dates.date(map, QStringLiteral("unlock_date"));
    m.cusStatus = textOf(QStringLiteral("cus_status"));
    m.lastStatus = textOf(QStringLiteral("last_status"));
    if (const auto followup = objectOrNone(map, QStringLiteral("last_followup")))
        m.lastFollowup = CrmFollowupRemoteModel::fromMap(*followup, dates);
    m.lastInteractedDate = dates.date(map, QStringLiteral("last_interacted_date"));
    const QString labelsKey = QStringLiteral("labels");
    m.labels = list<CrmLabelRemoteModel>(map, labelsKey, [&](const QJsonValue &element) {
        return labels.read(objectElement(element, labelsKey), dates);
    });
    return m;
}

CrmLeadRemoteModel CrmLeadRemoteModel::withLockAndStatusOf(const CrmLeadRemoteModel &updated) const
{
    CrmLeadRemoteModel row = *this;
    // Assigns the base part alone: all seven lock and status fields are replaced, empty ones
    // included, so an updated row without "locked_by" clears the old name. A field moved into
    // CrmLeadLockAndStatus joins this merge by itself.
    static_cast<CrmLeadLockAndStatus &>(row) = updated;
    return row;
}

#include "crm_lead_remote_model.h"

#include "data/models/remote/reply_members.h"

namespace {
constexpr const char *kCrmLeadRecord = "A CRM customer row";

// The keys a row reads, at the places below.
enum class CrmLeadKey {
    customerId,
    customerName,
    customerType,
    country,
    countryIso2,
    amName,
    lockedBy,
    isLockedCamel,
    isLocked,
    lockDate,
    lockReleaseDate,
    unlockDate,
    cusStatus,
    lastStatus,
    lastFollowup,
    lastInteractedDate,
    labels,
};

const ReplyMembers::Keys &crmLeadKeys()
{
    static const ReplyMembers::Keys keys{"customer_id",  "customer_name", "customer_type",     "country",
                                         "country_iso2", "am_name",       "locked_by",         "isLocked",
                                         "is_locked",    "lock_date",     "lock_release_date", "unlock_date",
                                         "cus_status",   "last_status",   "last_followup",     "last_interacted_date",
                                         "labels"};
    return keys;
}
} // namespace

CrmLeadRemoteModel CrmLeadRemoteModel::fromMap(const QJsonObject &map)
{
    ReplyDates dates(ReplyDates::Reading::eachTime);
    return fromMap(map, dates);
}

CrmLeadRemoteModel CrmLeadRemoteModel::fromMap(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const ReplyMembers members(map, crmLeadKeys());
    const auto at = [&members](CrmLeadKey key) { return members[int(key)]; };
    const auto textOf = [&at](CrmLeadKey key) { return text(at(key), kCrmLeadRecord); };
    CrmLeadRemoteModel m;
    m.customerId = textOf(CrmLeadKey::customerId);
    m.customerName = textOf(CrmLeadKey::customerName);
    m.customerType = textOf(CrmLeadKey::customerType);
    m.country = textOf(CrmLeadKey::country);
    m.countryIso2 = textOf(CrmLeadKey::countryIso2);
    m.amName = textOf(CrmLeadKey::amName);
    m.lockedBy = textOf(CrmLeadKey::lockedBy);
    const Member camel = at(CrmLeadKey::isLockedCamel);
    m.isLocked = flag(camel.value.isUndefined() || camel.value.isNull() ? at(CrmLeadKey::isLocked) : camel);
    m.lockDate = dates.date(at(CrmLeadKey::lockDate));
    m.lockReleaseDate = dates.date(at(CrmLeadKey::lockReleaseDate));
    m.unlockDate = dates.date(at(CrmLeadKey::unlockDate));
    m.cusStatus = textOf(CrmLeadKey::cusStatus);
    m.lastStatus = textOf(CrmLeadKey::lastStatus);
    if (const auto followup = objectOrNone(at(CrmLeadKey::lastFollowup)))
        m.lastFollowup = CrmFollowupRemoteModel::fromMap(*followup, dates);
    m.lastInteractedDate = dates.date(at(CrmLeadKey::lastInteractedDate));
    const Member labelsMember = at(CrmLeadKey::labels);
    m.labels = list<CrmLabelRemoteModel>(labelsMember, [&](const QJsonValue &element) {
        return CrmLabelRemoteModel::fromMap(objectElement(element, labelsMember.key), dates);
    });
    return m;
}

CrmLeadRemoteModel CrmLeadRemoteModel::withLockAndStatusOf(const CrmLeadRemoteModel &updated) const
{
    CrmLeadRemoteModel row = *this;
    row.lockedBy = updated.lockedBy;
    row.isLocked = updated.isLocked;
    row.lockDate = updated.lockDate;
    row.lockReleaseDate = updated.lockReleaseDate;
    row.unlockDate = updated.unlockDate;
    row.cusStatus = updated.cusStatus;
    row.lastStatus = updated.lastStatus;
    return row;
}

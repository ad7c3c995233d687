#include "crm_followup_remote_model.h"

#include "data/models/remote/reply_members.h"

namespace {
constexpr const char *kCrmFollowupRecord = "A follow-up";

// The keys a follow-up reads, at the places below.
enum class CrmFollowupKey {
    amId,
    amName,
    remark,
    followupStatus,
    scheduleDate,
    followupDate,
    createdAt,
    customerId,
    custType
};

const ReplyMembers::Keys &crmFollowupKeys()
{
    static const ReplyMembers::Keys keys{"am_id",           "am_name",       "remark",
                                         "followup_status", "schedule_date", "followup_date",
                                         "created_at",      "customer_id",   "cust_type"};
    return keys;
}
} // namespace

CrmFollowupRemoteModel CrmFollowupRemoteModel::fromMap(const QJsonObject &map)
{
    ReplyDates dates(ReplyDates::Reading::eachTime);
    return fromMap(map, dates);
}

CrmFollowupRemoteModel CrmFollowupRemoteModel::fromMap(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const ReplyMembers members(map, crmFollowupKeys());
    const auto at = [&members](CrmFollowupKey key) { return members[int(key)]; };
    const auto textOf = [&at](CrmFollowupKey key) { return text(at(key), kCrmFollowupRecord); };
    CrmFollowupRemoteModel m;
    m.amId = textOf(CrmFollowupKey::amId);
    m.amName = textOf(CrmFollowupKey::amName);
    m.remark = textOf(CrmFollowupKey::remark);
    m.followupStatus = textOf(CrmFollowupKey::followupStatus);
    m.scheduleDate = dates.date(at(CrmFollowupKey::scheduleDate));
    // "followup_date" is read once: its text, when it has one, is the required date.
    if (const std::optional<QString> followupText = textOf(CrmFollowupKey::followupDate))
        m.followupDate =
            requiredDateOf(dates.parse(*followupText), at(CrmFollowupKey::followupDate), kCrmFollowupRecord);
    else
        m.followupDate = dates.requiredDate(at(CrmFollowupKey::createdAt), kCrmFollowupRecord);
    m.customerId = textForm(at(CrmFollowupKey::customerId));
    m.customerType = looseText(at(CrmFollowupKey::custType));
    return m;
}

#include "crm_followup_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kCrmFollowupRecord = "A follow-up";
}

CrmFollowupRemoteModel CrmFollowupRemoteModel::fromMap(const QJsonObject &map)
{
    ReplyDates dates(ReplyDates::Reading::eachTime);
    return fromMap(map, dates);
}

CrmFollowupRemoteModel CrmFollowupRemoteModel::fromMap(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const auto textOf = [&map](const char *key) { return text(map, QLatin1String(key), kCrmFollowupRecord); };
    CrmFollowupRemoteModel m;
    m.amId = textOf("am_id");
    m.amName = textOf("am_name");
    m.remark = textOf("remark");
    m.followupStatus = textOf("followup_status");
    m.scheduleDate = dates.date(map, QStringLiteral("schedule_date"));
    const bool hasFollowupDate = textOf("followup_date").has_value();
    m.followupDate = dates.requiredDate(
        map, hasFollowupDate ? QStringLiteral("followup_date") : QStringLiteral("created_at"), kCrmFollowupRecord);
    m.customerId = textForm(map, QStringLiteral("customer_id"));
    m.customerType = looseText(map, QStringLiteral("cust_type"));
    return m;
}

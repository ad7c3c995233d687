/*
 * Turns one follow-up object of a reply into a CrmFollowupRemoteModel. The one-argument overload
 * makes its own date reader and hands over to the two-argument one, which does all the reading, so
 * both follow the same rules.
 */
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
    const auto textOf = [&map](const QString &key) { return text(map, key, kCrmFollowupRecord); };
    CrmFollowupRemoteModel m;
    m.amId = textOf(QStringLiteral("am_id"));
    m.amName = textOf(QStringLiteral("am_name"));
    m.remark = textOf(QStringLiteral("remark"));
    m.followupStatus = textOf(QStringLiteral("followup_status"));
    m.scheduleDate = dates.date(map, QStringLiteral("schedule_date"));
    // "followup_date" is read once: its text, when it has one, is the required date.
    const QString followupKey = QStringLiteral("followup_date");
    // A text found here is binding: when it is not a readable date the record fails, and
    // "created_at" is not tried. The fallback is for a "followup_date" that gives no text at all.
    if (const std::optional<QString> followupDate = textOf(followupKey))
        m.followupDate = requiredDateOf(dates.parse(*followupDate), map, followupKey, kCrmFollowupRecord);
    else
        m.followupDate = dates.requiredDate(map, QStringLiteral("created_at"), kCrmFollowupRecord);
    m.customerId = textForm(map, QStringLiteral("customer_id"));
    m.customerType = looseText(map, QStringLiteral("cust_type"));
    return m;
}

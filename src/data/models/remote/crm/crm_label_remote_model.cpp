#include "crm_label_remote_model.h"

#include "data/models/remote/reply_members.h"

namespace {
constexpr const char *kCrmLabelRecord = "A CRM label";

// The keys a label reads, at the places below.
enum class CrmLabelKey { labelId, amId, labelName, labelRed, isGlobal, labelBlue, labelGreen, labelAlpha, createdAt };

const ReplyMembers::Keys &crmLabelKeys()
{
    static const ReplyMembers::Keys keys{"label_id",   "am_id",       "label_name",  "label_red", "is_global",
                                         "label_blue", "label_green", "label_alpha", "created_at"};
    return keys;
}

QString crmLabelTextOrEmpty(const ReplyReader::Member &member)
{
    if (member.value.isUndefined() || member.value.isNull())
        return {};
    return jsonValueText(member.value);
}
} // namespace

CrmLabelRemoteModel CrmLabelRemoteModel::fromMap(const QJsonObject &map)
{
    ReplyDates dates(ReplyDates::Reading::eachTime);
    return fromMap(map, dates);
}

CrmLabelRemoteModel CrmLabelRemoteModel::fromMap(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    const ReplyMembers members(map, crmLabelKeys());
    const auto at = [&members](CrmLabelKey key) { return members[int(key)]; };
    CrmLabelRemoteModel m;
    m.labelId = crmLabelTextOrEmpty(at(CrmLabelKey::labelId));
    m.amId = crmLabelTextOrEmpty(at(CrmLabelKey::amId));
    m.labelName = requiredText(at(CrmLabelKey::labelName), kCrmLabelRecord);
    m.labelRed = decimal(at(CrmLabelKey::labelRed));
    m.isGlobal = flag(at(CrmLabelKey::isGlobal));
    m.labelBlue = decimal(at(CrmLabelKey::labelBlue));
    m.labelGreen = decimal(at(CrmLabelKey::labelGreen));
    m.labelAlpha = decimal(at(CrmLabelKey::labelAlpha));
    (void)dates.requiredDate(at(CrmLabelKey::createdAt), kCrmLabelRecord);
    return m;
}

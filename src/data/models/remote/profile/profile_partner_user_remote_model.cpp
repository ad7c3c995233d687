#include "profile_partner_user_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

constexpr const char *kPartnerUserRecord = "A team member";

QStringList profileBranchList(const std::optional<QString> &text)
{
    QStringList out;
    if (!text)
        return out;
    for (const QString &part : text->split(QLatin1Char(',')))
        out.append(part.trimmed().toLower());
    return out;
}

} // namespace

QString ProfilePartnerUserRemoteModel::fullName() const
{
    QStringList parts;
    for (const auto &part : {userFname, userLname}) {
        const QString trimmed = part.value_or(QString()).trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(QLatin1Char(' '));
}

ProfilePartnerUserRemoteModel ProfilePartnerUserRemoteModel::fromMap(const QJsonObject &map)
{
    const auto read = [&map](const char *key) {
        return ReplyReader::text(map, QLatin1String(key), kPartnerUserRecord);
    };
    ProfilePartnerUserRemoteModel m;
    m.userId = read("user_id");
    m.partnerId = read("partner_id");
    m.userFname = read("user_fname");
    m.userLname = read("user_lname");
    m.email = read("email");
    m.secondaryEmail = read("secondary_email");
    m.waNumber = read("wa_number");
    m.mobNumber = read("mob_number");
    m.tel = read("tel");
    m.branchLocation = profileBranchList(read("branch_location"));
    m.dept = read("dept");
    m.degnitation = read("degnitation");
    m.brief = read("brief");
    m.facebook = read("facebook");
    m.twitter = read("twitter");
    m.linkedin = read("linkedin");
    m.skype = read("skype");
    m.addedDate = read("added_date");
    m.status = read("status");
    return m;
}

QJsonObject ProfilePartnerUserRemoteModel::toMap() const
{
    QJsonObject out;
    const auto put = [&out](const char *key, const std::optional<QString> &value) {
        out.insert(QLatin1String(key), value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    };
    put("user_id", userId);
    put("partner_id", partnerId);
    put("user_fname", userFname);
    put("user_lname", userLname);
    put("email", email);
    put("secondary_email", secondaryEmail);
    put("wa_number", waNumber);
    put("mob_number", mobNumber);
    put("tel", tel);
    out.insert(QStringLiteral("branch_location"), branchLocation.join(QLatin1Char(',')));
    put("dept", dept);
    put("degnitation", degnitation);
    put("brief", brief);
    put("facebook", facebook);
    put("twitter", twitter);
    put("linkedin", linkedin);
    put("skype", skype);
    put("added_date", addedDate);
    put("status", status);
    return out;
}

/*
 * Converts a team member between the back-end's JSON object and the model, and builds the display
 * name. Two key tables drive both directions, so a text member is listed once. The branches are
 * handled apart, because they travel as one comma-separated text but are kept as a list.
 */
#include "profile_partner_user_remote_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

#include <array>

namespace {

constexpr const char *kPartnerUserRecord = "A team member";
constexpr const char *kBranchesKey = "branch_location";

// The text members and their keys, in the reply's order, on either side of "branch_location".
using PartnerUserText = RecordMap::Field<ProfilePartnerUserRemoteModel, std::optional<QString>>;
using M = ProfilePartnerUserRemoteModel;
// The texts are split in two tables so that fromMap can read "branch_location" between them, and a
// bad reply then fails on its first bad key in the reply's order.
constexpr auto kTextsBeforeBranches = std::to_array<PartnerUserText>({
    {"user_id", &M::userId},
    {"partner_id", &M::partnerId},
    {"user_fname", &M::userFname},
    {"user_lname", &M::userLname},
    {"email", &M::email},
    {"secondary_email", &M::secondaryEmail},
    {"wa_number", &M::waNumber},
    {"mob_number", &M::mobNumber},
    {"tel", &M::tel},
});
constexpr auto kTextsAfterBranches = std::to_array<PartnerUserText>({
    {"dept", &M::dept},
    {"degnitation", &M::degnitation},
    {"brief", &M::brief},
    {"facebook", &M::facebook},
    {"twitter", &M::twitter},
    {"linkedin", &M::linkedin},
    {"skype", &M::skype},
    {"added_date", &M::addedDate},
    {"status", &M::status},
});

// "Dubai, Abu Dhabi" gives "dubai" and "abu dhabi". Empty parts are kept, so "a,,b" gives three
// entries and an empty text gives one empty entry; only a missing text gives an empty list.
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
        // A missing name and a blank one are treated alike, so " Ann " with no last name gives
        // "Ann" without a trailing space.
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
    RecordMap::readFields(m, kTextsBeforeBranches, read);
    m.branchLocation = profileBranchList(read(kBranchesKey));
    RecordMap::readFields(m, kTextsAfterBranches, read);
    return m;
}

QJsonObject ProfilePartnerUserRemoteModel::toMap() const
{
    QJsonObject out;
    // The braces need both pointers to have one type, and the length is part of a std::array's
    // type. Both tables hold nine entries; if only one of them grows, this loop no longer
    // compiles.
    for (const auto *texts : {&kTextsBeforeBranches, &kTextsAfterBranches}) {
        for (const PartnerUserText &field : *texts)
            out.insert(QLatin1String(field.key), RecordMap::textOrNull(this->*field.member));
    }
    // The branches go out in their trimmed, lower-cased form, not as they were received. Adding
    // them last does not matter, as QJsonObject sorts its keys.
    out.insert(QLatin1String(kBranchesKey), branchLocation.join(QLatin1Char(',')));
    return out;
}

// The profile endpoints of the sample back-end: the teams of the administrator's company and of
// the demo partner (every department, a member in two departments and one in none, branches
// written in capitals, creation dates over several months and one unreadable), their access
// levels, status changes and deletions, added and edited members (who can then sign in), the
// signed-in person's own details, the company's settings, the password change and the two
// picture uploads, served back under /files/profile-uploads/.
// The caller is always the account of the token; a member of another company is never changed.
// Only the keys a request carries are changed. No reply ever carries a member's password.
//   POST /sample-control/profile  action=fail|heal  [key=<endpoint key>]  (one endpoint, or all)
#include "demo_accounts.h"
#include "form_data.h"
#include "sample_backend.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// This mark stands in the failing set for all endpoints at once; profileRefused looks for it
// beside the endpoint's own key.
const QString kProfileAllEndpoints = QStringLiteral("*");

// The set is shared by profileRefused, which reads it, and profilePaths, which changes it. It is
// held in the process and not in the back-end's state object.
QSet<QString> &profileFailing()
{
    static QSet<QString> keys;
    return keys;
}

LoopbackResponse profileReply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The extra keys come in by value and the status and message are inserted last, so these two win
// over keys of the same name in extra.
LoopbackResponse profileDone(const QString &message, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("status"), QStringLiteral("1"));
    extra.insert(QStringLiteral("message"), message);
    return profileReply(extra);
}

// The record has no password key, which is what keeps passwords out of the team lists. userUpdate
// also uses this function, with empty arguments, as the starting record of an added member.
QJsonObject profileMember(const char *id, const char *partner, const char *fname, const char *lname, const char *email,
                          const char *dept, const char *branches, const char *added, const char *status)
{
    return {{"user_id", id},
            {"partner_id", partner},
            {"user_fname", fname},
            {"user_lname", lname},
            {"email", email},
            {"secondary_email", ""},
            {"wa_number", "+971 501234567"},
            {"mob_number", ""},
            {"tel", ""},
            {"branch_location", branches},
            {"dept", dept},
            {"degnitation", "Specialist"},
            {"brief", ""},
            {"facebook", ""},
            {"twitter", ""},
            {"linkedin", ""},
            {"skype", ""},
            {"added_date", added},
            {"status", status}};
}

// The teams by partner id, seeded once.
QHash<QString, QJsonArray> &profileTeams()
{
    // The function returns a reference, so what the handlers change here lasts for the life of the
    // process. Seeding is remembered by a flag and not by emptiness, so a team whose members have
    // all been deleted stays empty.
    static QHash<QString, QJsonArray> teams;
    static bool seeded = false;
    if (seeded)
        return teams;
    seeded = true;
    teams.insert(
        QStringLiteral("1"),
        {profileMember("300", "1", "Sam", "Staff", "staff@demo.vantorix.test", "Logistics", "UAE, China",
                       "2025-01-14 09:30:00", "1"),
         profileMember("310", "1", "Lee", "Logistics", "logistics@demo.vantorix.test", "Logistics", "China",
                       "2025-02-03 11:00:00", "1"),
         profileMember("12", "1", "Daniel", "Okafor", "am@demo.vantorix.test", "Sales", "UAE", "2025-03-21 08:15:00",
                       "1"),
         profileMember("320", "1", "Omar", "Haddad", "omar@demo.vantorix.test", "Owner", "UAE", "2024-11-02 10:00:00",
                       "1"),
         profileMember("321", "1", "Bea", "Ng", "bea@demo.vantorix.test", "BUSINESS", "INDIA", "2024-12-18 16:45:00",
                       "1"),
         profileMember("322", "1", "Mira", "Costa", "mira@demo.vantorix.test", "Sales, Marketing", "UAE,India",
                       "2025-04-07 12:00:00", "1"),
         profileMember("323", "1", "Tariq", "Aziz", "tariq@demo.vantorix.test", "Technical", "China",
                       "2025-05-19 09:00:00", "0"),
         profileMember("324", "1", "Ana", "Ruiz", "ana@demo.vantorix.test", "Accounts", "", "2025-06-30 14:20:00", "1"),
         profileMember("325", "1", "Kofi", "Mensah", "kofi@demo.vantorix.test", "Other", "UAE", "not a date", "1"),
         profileMember("326", "1", "Ivy", "Stone", "ivy@demo.vantorix.test", "", "", "2025-07-08 10:10:00", "1")});
    teams.insert(QStringLiteral("2001"),
                 {profileMember("201", "2001", "Toni", "Team", "team@demo.vantorix.test", "Sales", "UAE",
                                "2025-02-11 10:00:00", "1"),
                  profileMember("202", "2001", "Rhea", "Patel", "rhea@demo.vantorix.test", "Owner", "INDIA",
                                "2024-10-01 09:00:00", "1"),
                  profileMember("203", "2001", "Jon", "Berg", "jon@demo.vantorix.test", "Marketing, Technical",
                                "UAE, China", "2025-03-03 15:00:00", "0"),
                  profileMember("204", "2001", "Li", "Wei", "li@demo.vantorix.test", "Logistics", "China", "", "1")});
    return teams;
}

// The access entries of each member, by user id: "key" or "key:1" for the edit right.
QHash<QString, QStringList> &profileAccess()
{
    // Members without an entry here simply hold no rights: the lookup in accessLevel then gives an
    // empty list. accessUpdate adds or replaces entries.
    static QHash<QString, QStringList> access{
        {"300",
         {"cost_list:1", "order_matrix", "crm_matrix", "china_stock", "stock_china_incoming",
          "edit_stock_china_profile", "price", "china_usd_price"}},
        {"201", {"my_product:1", "my_product_price", "my_product_edit_price", "quote_tool", "stock_color"}},
    };
    return access;
}

// "cost_list:1" becomes fix_value "cost_list" with edit_status "1"; "price" has no second part and
// gets "0".
QJsonArray profileEntries(const QStringList &access)
{
    QJsonArray out;
    for (const QString &entry : access) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        out.append(QJsonObject{{"fix_value", parts[0]}, {"edit_status", parts.value(1, QStringLiteral("0"))}});
    }
    return out;
}

// What each company may grant its members.
QStringList profileGrantable(const QString &partnerId)
{
    // Partner id 1 gets the wide list and every other partner the shorter one at the end.
    // accessLevel shows this list to the caller and accessUpdate filters by it, so a right added
    // here becomes visible and grantable together.
    if (partnerId == QLatin1String("1"))
        return {"dashboard",
                "cost_list",
                "my_product",
                "promotionlist",
                "order_matrix",
                "my_order_matrix",
                "quote_matrix",
                "quote_tool",
                "marketing",
                "crm_matrix",
                "customer_matrix",
                "crm_import",
                "price",
                "edit_price",
                "l1_price",
                "l2_price",
                "l3_price",
                "uae_usd_price",
                "uae_aed_price",
                "china_usd_price",
                "china_rmb_price",
                "india_inr_price",
                "uae_stock",
                "china_stock",
                "usa_stock",
                "india_stock",
                "stock_color",
                "stock_qty",
                "edit_stock_uae_profile",
                "edit_stock_china_profile",
                "edit_stock_usa_profile",
                "edit_stock_india_profile",
                "edit_stock_uae_incoming_profile",
                "edit_stock_china_incoming_profile",
                "edit_stock_usa_incoming_profile",
                "edit_stock_india_incoming_profile",
                "stock_uae_incoming",
                "stock_china_incoming",
                "stock_usa_incoming",
                "stock_india_incoming",
                "carton_view",
                "carton_edit",
                "application_partner",
                "docs_partner",
                "review_partner",
                "newly_approve_partner",
                "approve_partner",
                "expired_partner",
                "unapprove_partner"};
    return {"my_product",       "my_order_matrix",
            "quote_tool",       "quote_matrix",
            "my_product_price", "my_product_edit_price",
            "my_product_stock", "my_product_edit_stock",
            "stock_color",      "stock_qty",
            "uae_stock",        "uae_usd_price"};
}

// Refuses while the endpoint's failure switch is on, without a session, or for a role that has no team.
std::optional<LoopbackResponse> profileRefused(SampleBackend &backend, const LoopbackRequest &request,
                                               std::optional<DemoIdentity> &who, bool teamOnly)
{
    // The failure switch is tested before the token, so an endpoint told to fail gives that answer
    // even to a request without a session.
    const QString key = backend.keyForPath(request.path);
    if (profileFailing().contains(kProfileAllEndpoints) || profileFailing().contains(key))
        return SampleBackend::refuse(QStringLiteral("The sample back-end was told to fail"));
    // The identity is handed back through the parameter. When the function returns nothing, it is
    // certain to hold a value, and the handlers rely on that when they use who-> without a test.
    who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    // Any signed-in account passes when teamOnly is false; the handlers for a person's own data
    // use that.
    if (teamOnly && who->role != QLatin1String("admin") && who->role != QLatin1String("partner"))
        return SampleBackend::refuse(QStringLiteral("Only administrators and partners manage a team"));
    return std::nullopt;
}

// The position of a member in the caller's own team, or -1.
qsizetype profileFind(const QString &partnerId, const QString &userId)
{
    // The index returned refers to the team as it is now. It must be used before a member is
    // removed, since removal shifts those that follow.
    const QJsonArray &team = profileTeams()[partnerId];
    for (qsizetype i = 0; i < team.size(); ++i)
        if (team.at(i).toObject().value("user_id").toString() == userId)
            return i;
    return -1;
}

// The answer is the same for a member who does not exist and for one in another company's team,
// since the search covers the caller's team alone.
LoopbackResponse profileNotYours()
{
    return SampleBackend::refuse(QStringLiteral("This member is not in your team"));
}

LoopbackResponse userList(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    // value() gives an empty list for a partner without a team, so such a caller gets a normal
    // reply with no members.
    return profileDone(QStringLiteral("Success"), {{"partner_user_list", profileTeams().value(who->partnerId)}});
}

LoopbackResponse userStatus(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    const qsizetype at = profileFind(who->partnerId, request.fields.value("user_id"));
    if (at < 0)
        return profileNotYours();
    const QString status = request.fields.value("status");
    // A missing status reads as empty text and is refused here too. The check comes before the
    // team is touched.
    if (status != QLatin1String("1") && status != QLatin1String("0"))
        return SampleBackend::refuse(QStringLiteral("The status must be 1 or 0"));
    // The team is taken by reference and the member as a copy, so replacing the entry is what
    // makes the change last.
    QJsonArray &team = profileTeams()[who->partnerId];
    QJsonObject member = team.at(at).toObject();
    member.insert("status", status);
    team.replace(at, member);
    return profileDone(QStringLiteral("Status Updated"));
}

LoopbackResponse userDelete(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    const qsizetype at = profileFind(who->partnerId, request.fields.value("user_id"));
    if (at < 0)
        return profileNotYours();
    // The index comes from the search just above, and nothing changes the team in between.
    profileTeams()[who->partnerId].removeAt(at);
    return profileDone(QStringLiteral("User Deleted"));
}

LoopbackResponse accessLevel(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    const QString userId = request.fields.value("user_id");
    // Only membership matters here, so the position itself is dropped.
    if (profileFind(who->partnerId, userId) < 0)
        return profileNotYours();
    // usermenu lists what the member holds, and allowed_to_partner what the company could grant.
    // The grantable names carry no ":1", so their edit_status is "0" throughout.
    return profileReply({{"status", "1"},
                         {"uid", userId},
                         {"usertype", "user"},
                         {"user_category", who->partnerId == QLatin1String("1") ? "internal" : "partner"},
                         {"usermenu", profileEntries(profileAccess().value(userId))},
                         {"allowed_to_partner", profileEntries(profileGrantable(who->partnerId))}});
}

// Keeps every right set to 1 that the company may grant; the modules' edit rights as ":1".
LoopbackResponse accessUpdate(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    const QString userId = request.fields.value("user_id");
    if (profileFind(who->partnerId, userId) < 0)
        return profileNotYours();
    const QJsonDocument list = QJsonDocument::fromJson(request.fields.value("access_level_list").toUtf8());
    // Missing or malformed JSON is refused here, before the member's present rights are replaced.
    if (!list.isObject())
        return SampleBackend::refuse(QStringLiteral("access_level_list is not a JSON object"));
    const QStringList grantable = profileGrantable(who->partnerId);
    // The list starts empty and later replaces the old one as a whole, so a right that the request
    // leaves out is taken away. {"cost_list":{"view":1,"edit":1},"price":1,"edit_price":0} leaves
    // "cost_list:1" and "price" for a member of company 1.
    QStringList access;
    const QJsonObject object = list.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A name the company may not grant is dropped silently, and the remaining rights are still
        // saved.
        if (!grantable.contains(it.key()))
            continue;
        if (it.value().isObject()) {
            const QJsonObject pair = it.value().toObject();
            // The edit right counts only together with the view right: view 0 with edit 1 adds
            // nothing. toInt() gives 0 for a JSON string, so the flags must be sent as numbers.
            if (pair.value("view").toInt() == 1)
                access.append(it.key() + (pair.value("edit").toInt() == 1 ? QStringLiteral(":1") : QString()));
        } else if (it.value().toInt() == 1) {
            access.append(it.key());
        }
    }
    profileAccess().insert(userId, access);
    return profileDone(QStringLiteral("Access Level Updated"));
}

// SHA-256 gives 32 bytes and so 64 hexadecimal characters, the length that changePassword asks of
// a new password.
QString profileDigest(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// These are the keys userUpdate copies from a request. The user id, partner id, status and
// creation date are not among them, so sending those does not overwrite the record.
const QStringList &profileMemberKeys()
{
    static const QStringList keys{"user_fname", "user_lname",  "email",           "wa_number", "mob_number",
                                  "dept",       "degnitation", "secondary_email", "tel",       "brief",
                                  "facebook",   "twitter",     "linkedin",        "skype"};
    return keys;
}

// Adds a member (no user id; the password, kept as its digest, lets the member sign in) or
// changes the keys sent of a member of the caller's team.
LoopbackResponse userUpdate(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    // The reference is held across the search below. That search indexes the hash with the same
    // partner id, which exists by now, so it adds no entry that could move this one.
    QJsonArray &team = profileTeams()[who->partnerId];
    // A list arrives as one field per item under one name.
    QStringList branches;
    // The body is parsed a second time because a lookup in request.fields gives one value for a
    // name, whereas here every item is needed. Items "UAE" and "China" end up as "UAE,China".
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        if (field.name == QLatin1String("branch_location[]"))
            branches.append(QString::fromUtf8(field.data));
    const QString userId = request.fields.value("user_id");
    QJsonObject member;
    // From here on, -1 means that a member is being added; another value is the position of the
    // member being changed.
    qsizetype at = -1;
    // The presence of the field decides, not its content, so an empty user_id is searched for like
    // any other and does not start an addition.
    if (request.fields.contains("user_id")) {
        at = profileFind(who->partnerId, userId);
        if (at < 0)
            return profileNotYours();
        member = team.at(at).toObject();
    } else {
        const QString email = request.fields.value("email").trimmed();
        const QString password = request.fields.value("password");
        // The refusals for a new member all come before the first write to the state, so a refused
        // request uses up no id and stores no digest.
        if (email.isEmpty() || password.isEmpty())
            return SampleBackend::refuse(QStringLiteral("E-mail and password are required"));
        if (demoEmailTaken(email))
            return SampleBackend::refuse(QStringLiteral("This e-mail is already registered"));
        // The counter starts at 500, above the seeded ids, and moves on with each addition.
        // Deleting a member does not turn it back, so an id is not given out twice.
        int next = backend.state().value("next_member_id").toInt(500);
        backend.state().insert("next_member_id", next + 1);
        // The blank record begins as active, with status "1". The id, partner and date are filled
        // in next, and the fields sent by the request after that.
        member = profileMember("", "", "", "", "", "", "", "", "1");
        member.insert("user_id", QString::number(next));
        member.insert("partner_id", who->partnerId);
        // The format is that of the seeded dates, so added and seeded members can be read in the
        // same way.
        member.insert("added_date", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QJsonObject passwords = backend.state().value("added_passwords").toObject();
        // The digest is kept in the state under the e-mail address, apart from the member's
        // record, which is sent back in the reply.
        passwords.insert(email, profileDigest(password));
        backend.state().insert("added_passwords", passwords);
    }
    // A key that was not sent keeps its present value, while a key sent with empty text clears it.
    for (const QString &key : profileMemberKeys())
        if (request.fields.contains(key))
            member.insert(key, request.fields.value(key));
    // The form of the member carries the whole branch list (none sent: none selected).
    member.insert("branch_location", branches.join(QLatin1Char(',')));
    // The account is registered after the fields have been copied, because its e-mail, name and
    // department are read from the finished record. Trimming covers a missing half of the name:
    // "Ana" with no last name gives "Ana".
    if (at < 0) {
        team.append(member);
        demoAddTeamAccount(
            {member.value("email").toString(),
             who->partnerId,
             member.value("user_id").toString(),
             (member.value("user_fname").toString() + QLatin1Char(' ') + member.value("user_lname").toString())
                 .trimmed(),
             member.value("dept").toString(),
             {}});
    } else {
        team.replace(at, member);
    }
    return profileDone(at < 0 ? QStringLiteral("User Added") : QStringLiteral("User Updated"), {{"data", member}});
}

// The caller's own details; kept for the next sign-in reply.
LoopbackResponse profileSettings(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, false))
        return *refused;
    // The edits lie in the state as one object with an entry per user id. Starting from the
    // earlier entry merges the new keys into it, and demoApplyProfileEdits later lays the result
    // over the sign-in reply.
    QJsonObject edits = backend.state().value("profile_edits").toObject();
    QJsonObject mine = edits.value(who->userId).toObject();
    // The names are those of the caller's own form, with fname and lname where the team records
    // have user_fname and user_lname. A key outside this list is ignored.
    for (const char *key : {"fname", "lname", "email", "wa_number", "mob_number", "tel", "dept", "degnitation", "brief",
                            "facebook", "twitter", "linkedin", "skype"})
        if (request.fields.contains(QLatin1String(key)))
            mine.insert(QLatin1String(key), request.fields.value(QLatin1String(key)));
    edits.insert(who->userId, mine);
    backend.state().insert("profile_edits", edits);
    return profileDone(QStringLiteral("Profile Updated"));
}

// The company's settings: administrators and partners only.
LoopbackResponse generalSettings(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    // The entry is kept by partner id, not by user id, so the accounts of one company share these
    // settings. partnerPicture adds the logo to the same entry.
    QJsonObject edits = backend.state().value("company_edits").toObject();
    QJsonObject mine = edits.value(who->partnerId).toObject();
    // As with the personal details, only the keys sent are changed, and an empty value is saved as
    // such.
    for (const char *key : {"company_name", "email1", "company_website", "country", "state", "city", "whatsapp",
                            "mobile", "company_tel", "address", "about", "email2", "company_business", "annual_turn"})
        if (request.fields.contains(QLatin1String(key)))
            mine.insert(QLatin1String(key), request.fields.value(QLatin1String(key)));
    edits.insert(who->partnerId, mine);
    backend.state().insert("company_edits", edits);
    return profileDone(QStringLiteral("Settings Updated"));
}

LoopbackResponse changePassword(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, false))
        return *refused;
    const QString next = request.fields.value("new_password");
    // A SHA-256 digest in hexadecimal has 64 characters, so plain text of another length is turned
    // away. The length is the only thing tested.
    if (next.size() != 64)
        return SampleBackend::refuse(QStringLiteral("The password is not hashed"));
    // The token header goes along with the request, as it names the account whose password is
    // changed.
    if (!demoChangePassword(backend, request.header("authorization"), request.fields.value("old_password"), next))
        return SampleBackend::refuse(QStringLiteral("The current password is wrong"));
    return profileDone(QStringLiteral("Password Updated"));
}

// Keeps the decoded picture and answers with its path under the web files.
std::optional<LoopbackResponse> profileUpload(SampleBackend &backend, const LoopbackRequest &request,
                                              const char *replyKey, const QString &owner)
{
    // By default Qt skips characters that are not base64. With this option they count as an error,
    // so a damaged picture is refused instead of being stored in part.
    const auto decoded = QByteArray::fromBase64Encoding(request.fields.value("image").toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty())
        return SampleBackend::refuse(QStringLiteral("The image is unreadable"));
    // One counter serves both kinds of picture, so each upload gets a new path: a first picture by
    // user 201 becomes profile-uploads/user-201-1.img and a logo sent next for partner 2001
    // profile-uploads/logo-2001-2.img.
    const int n = backend.state().value("next_upload").toInt(1);
    backend.state().insert("next_upload", n + 1);
    const QString path = QStringLiteral("profile-uploads/%1-%2.img").arg(owner).arg(n);
    QJsonObject uploads = backend.state().value("uploads").toObject();
    // JSON has no type for raw bytes, so the picture is kept as base64 text and decoded again when
    // it is served.
    uploads.insert(path, QString::fromLatin1(decoded.decoded.toBase64()));
    backend.state().insert("uploads", uploads);
    // The path is given without the leading "/files/", in the same form as the key in the uploads
    // object.
    return profileDone(QStringLiteral("Uploaded"), {{QLatin1String(replyKey), path}});
}

LoopbackResponse userPicture(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    if (auto refused = profileRefused(backend, request, who, false))
        return *refused;
    // Administrators and partners are turned away here, although the check above lets any
    // signed-in account through.
    if (who->role != QLatin1String("user"))
        return SampleBackend::refuse(QStringLiteral("Only team users have a picture of their own"));
    // profileUpload returns a reply on each of its paths, a refusal included, so the optional is
    // used below without a test.
    auto answer = profileUpload(backend, request, "user_profile_pic", QStringLiteral("user-") + who->userId);
    QJsonObject edits = backend.state().value("profile_edits").toObject();
    QJsonObject mine = edits.value(who->userId).toObject();
    // Success is read from the reply itself: the picture's key is there only when a path was
    // stored, so a refused upload leaves the saved details as they were.
    const QJsonObject sent = QJsonDocument::fromJson(answer->body).object();
    if (sent.contains("user_profile_pic")) {
        mine.insert("user_profile_pic", sent.value("user_profile_pic"));
        edits.insert(who->userId, mine);
        backend.state().insert("profile_edits", edits);
    }
    return *answer;
}

LoopbackResponse partnerPicture(SampleBackend &backend, const LoopbackRequest &request)
{
    std::optional<DemoIdentity> who;
    // The logo belongs to the whole company, so this needs a role that manages the team, unlike a
    // person's own picture.
    if (auto refused = profileRefused(backend, request, who, true))
        return *refused;
    auto answer = profileUpload(backend, request, "company_logo", QStringLiteral("logo-") + who->partnerId);
    const QJsonObject sent = QJsonDocument::fromJson(answer->body).object();
    if (sent.contains("company_logo")) {
        // The company's saved settings are read again and extended, so the logo joins them without
        // displacing the others.
        QJsonObject edits = backend.state().value("company_edits").toObject();
        QJsonObject mine = edits.value(who->partnerId).toObject();
        mine.insert("company_logo", sent.value("company_logo"));
        edits.insert(who->partnerId, mine);
        backend.state().insert("company_edits", edits);
    }
    return *answer;
}

std::optional<LoopbackResponse> profilePaths(SampleBackend &backend, const LoopbackRequest &request)
{
    if (request.path.startsWith(QLatin1String("/files/profile-uploads/"))) {
        // Dropping the seven characters of "/files/" leaves profile-uploads/user-201-1.img, which
        // is the key profileUpload stored the picture under.
        const QString path = request.path.mid(7);
        const QJsonValue stored = backend.state().value("uploads").toObject().value(path);
        // An unknown path gives an undefined value, which is not a string, and so ends in the 404
        // reply.
        if (!stored.isString())
            return LoopbackResponse{404, "not found", "text/plain"};
        return LoopbackResponse{200, QByteArray::fromBase64(stored.toString().toLatin1()), "image/png"};
    }
    // Returning nothing tells the caller that the path is not one of the two this function
    // handles.
    if (request.path != QLatin1String("/sample-control/profile"))
        return std::nullopt;
    const QString action = request.fields.value("action");
    // A request without a key means all endpoints, and the test below gives an empty key the same
    // meaning. Healing ignores the key and clears the whole set.
    const QString key = request.fields.value("key", kProfileAllEndpoints);
    if (action == QLatin1String("fail"))
        profileFailing().insert(key.isEmpty() ? kProfileAllEndpoints : key);
    else if (action == QLatin1String("heal"))
        profileFailing().clear();
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

// Lays the saved edits over a sign-in reply: the company's settings go into "general" and the
// person's details into "user". It stands outside the unnamed namespace so that other source files
// can call it; the handlers above only fill the state it reads.
void demoApplyProfileEdits(SampleBackend &backend, const QString &userId, const QString &partnerId, QJsonObject &reply)
{
    QJsonObject profile = reply.value("profile").toObject();
    QJsonObject general = profile.value("general").toObject();
    QJsonObject user = profile.value("user").toObject();
    const bool isUser = general.value("role").toString() == QLatin1String("user");
    // Without saved edits each lookup gives an empty object, and the steps below then leave the
    // reply's values as they are.
    const QJsonObject company = backend.state().value("company_edits").toObject().value(partnerId).toObject();
    // The company's keys already have the names used in "general", so they are copied over without
    // a table like the one for the person's keys.
    for (auto it = company.begin(); it != company.end(); ++it)
        general.insert(it.key(), it.value());
    const QJsonObject mine = backend.state().value("profile_edits").toObject().value(userId).toObject();
    // Once a first or last name has been saved, the full name is rebuilt from the saved parts
    // alone; otherwise the name in the reply stands. With only fname "Ana" saved, the result is
    // "Ana".
    const auto name = [&mine](const QString &current) {
        if (!mine.contains("fname") && !mine.contains("lname"))
            return current;
        return (mine.value("fname").toString() + QLatin1Char(' ') + mine.value("lname").toString()).trimmed();
    };
    // The person's keys in the reply: their own for a team user, the "admin_" ones otherwise.
    const QList<QPair<const char *, const char *>> keys{{"email", "admin_email"},
                                                        {"mob_number", "admin_mobile"},
                                                        {"wa_number", "admin_whatsapp"},
                                                        {"tel", "admin_tel"},
                                                        {"facebook", "admin_fb"},
                                                        {"twitter", "admin_twitter"},
                                                        {"linkedin", "admin_linkedin"},
                                                        {"skype", "admin_skype"},
                                                        {"dept", "admin_department"},
                                                        {"degnitation", "admin_designation"},
                                                        {"brief", nullptr},
                                                        {"user_profile_pic", nullptr}};
    for (const auto &[own, admin] : keys) {
        // For an account that is not a team user, a null target means that the reply has no place
        // for the detail, so brief and user_profile_pic are passed over.
        const char *target = isUser ? own : admin;
        if (target && mine.contains(QLatin1String(own)))
            user.insert(QLatin1String(target), mine.value(QLatin1String(own)));
    }
    const QString nameKey = isUser ? QStringLiteral("name") : QStringLiteral("admin_name");
    user.insert(nameKey, name(user.value(nameKey).toString()));
    // The three objects are copies, so they are put back from the inside out: general and user
    // into profile, then profile into the reply.
    profile.insert("general", general);
    profile.insert("user", user);
    reply.insert("profile", profile);
}

SAMPLE_BACKEND_HANDLER("PROFILE_PARTNER_USER_LIST_API_URL", userList);
SAMPLE_BACKEND_HANDLER("UPDATE_USER_STATUS_API_URL", userStatus);
SAMPLE_BACKEND_HANDLER("PROFILE_USER_DELETE_API_URL", userDelete);
SAMPLE_BACKEND_HANDLER("GET_USER_ACCESS_LEVEL_API_URL", accessLevel);
SAMPLE_BACKEND_HANDLER("UPDATE_USER_ACCESS_LEVEL_API_URL", accessUpdate);
SAMPLE_BACKEND_HANDLER("PROFILE_USER_PROFILE_UPDATE_API_URL", userUpdate);
SAMPLE_BACKEND_HANDLER("PROFILE_UPDATE_PROFILE_SETTINGS_API_URL", profileSettings);
SAMPLE_BACKEND_HANDLER("PROFILE_UPDATE_GENERAL_SETTINGS_API_URL", generalSettings);
SAMPLE_BACKEND_HANDLER("PROFILE_CHANGE_PASSWORD_API_URL", changePassword);
SAMPLE_BACKEND_HANDLER("PROFILE_USER_PIC_API_URL", userPicture);
SAMPLE_BACKEND_HANDLER("PROFILE_PARTNER_PIC_API_URL", partnerPicture);
// This one is registered without an endpoint key because it recognises its paths itself.
SAMPLE_BACKEND_PATH_HANDLER(profilePaths);

// Account endpoints of the sample back-end: demo sign-ins for every role, sign-out, session
// refresh, guest sign-up, forgotten and changed passwords, partner applications.
#include "demo_accounts.h"
#include "sample_backend.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <deque>

namespace {

// Answers the account requests from a fixed list of sign-ins plus those added at run time. A
// lookup by e-mail address starts a session, and a lookup by the token in the authorization header
// continues it, so no session is stored anywhere. Passwords travel and are compared as SHA-256 hex
// digests, and a digest kept in the back-end's state takes the place of the one made from the
// list. Guests, changed passwords and partner applications live in that same JSON state, where
// each change copies a value out, edits it and inserts it again. The functions outside the unnamed
// namespace let other handlers identify a caller, add a team account or change a password.
struct DemoAccount {
    // The text fields are plain pointers that own nothing: they refer either to literals or to
    // bytes stored by keepText, both of which last as long as the program.
    const char *email;
    const char *password;
    const char *role;
    // "1" for internal staff, "0" for a partner's team member, and empty for accounts whose role
    // is not "user".
    const char *accountType;
    // The company the account belongs to: "1" is the administrator's, and a partner and its team
    // share one id, as "2001" does in the list below.
    const char *partnerId;
    // Has to be unique over both account lists, because the session token is made from it alone
    // and byToken returns the first match.
    const char *userId;
    const char *name;
    const char *department;
    QStringList access; // fix_value, or "cost_list|label", with ":1" for the edit right
};

// The list is built on the first call and is constant afterwards, so the lookups may hand out
// pointers to its elements.
const QList<DemoAccount> &accounts()
{
    static const QList<DemoAccount> list{
        {"admin@demo.vantorix.test",
         "Admin#2025",
         "admin",
         "",
         "1",
         "100",
         "Dana Admin",
         "Management",
         {"dashboard",
          "cost_list|Product Matrix:1",
          "cost_list|Download Price",
          "crm_matrix:1",
          "crm_import",
          "quote_tool",
          "quote_matrix",
          "order_matrix:1",
          "uae_stock",
          "china_stock",
          "india_stock",
          "usa_stock",
          "stock_qty",
          "stock_color",
          "price",
          "edit_price",
          "l1_price",
          "l2_price",
          "l3_price",
          "carton_view",
          "carton_edit",
          "uae_usd_price",
          "uae_aed_price",
          "china_usd_price",
          "china_rmb_price",
          "india_inr_price",
          "stock_uae_incoming",
          "stock_china_incoming",
          "stock_india_incoming",
          "edit_stock_uae_profile",
          "edit_stock_uae_incoming_profile",
          "edit_stock_china_profile",
          "edit_stock_china_incoming_profile",
          "edit_stock_india_profile",
          "edit_stock_india_incoming_profile"}},
        {"partner@demo.vantorix.test",
         "Partner#2025",
         "partner",
         "",
         "2001",
         "200",
         "Pat Partner",
         "",
         {"cost_list|Product Matrix", "my_product:1", "my_order_matrix", "quote_tool", "quote_matrix", "stock_qty",
          "uae_stock", "price", "l1_price", "uae_usd_price", "uae_aed_price"}},
        {"staff@demo.vantorix.test",
         "Staff#2025",
         "user",
         "1",
         "1",
         "300",
         "Sam Staff",
         "Logistics",
         {"cost_list|Product Matrix:1", "cost_list|Download Price", "order_matrix", "crm_matrix", "china_stock",
          "stock_china_incoming", "edit_stock_china_profile", "price", "china_usd_price", "china_rmb_price"}},
        // Logistics without Price List: the sidebar offers Download Price.
        {"logistics@demo.vantorix.test",
         "Logistics#2025",
         "user",
         "1",
         "1",
         "310",
         "Lee Logistics",
         "Logistics",
         {"cost_list|Download Price", "uae_stock", "china_stock", "india_stock", "usa_stock", "stock_qty",
          "stock_uae_incoming", "stock_china_incoming", "stock_india_incoming", "carton_view"}},
        {"team@demo.vantorix.test",
         "Team#2025",
         "user",
         "0",
         "2001",
         "201",
         "Toni Team",
         "Sales",
         {"my_product:1", "my_product_price", "my_product_edit_price", "quote_tool", "stock_color", "guest_uae_usd"}},
        // An account manager of the fixture's list (Daniel Okafor): its own leads and the open pool.
        {"am@demo.vantorix.test",
         "AccountManager#2025",
         "user",
         "1",
         "1",
         "12",
         "Daniel Okafor",
         "Sales",
         {"dashboard", "crm_matrix:1", "crm_import", "quote_tool", "quote_matrix", "price", "uae_usd_price"}},
        {"guest@demo.vantorix.test",
         "Guest#2025",
         "guest",
         "",
         "0",
         "400",
         "Gale Guest",
         "",
         {"guest_price_view", "guest_gpl", "guest_uae_stock", "guest_uae_usd"}},
    };
    return list;
}

// Team members that an administrator or partner added while the back-end runs: they sign in as
// the demo accounts do. The texts live in `addedTexts` so that the accounts may point at them.
std::deque<QByteArray> &addedTexts()
{
    // Adding at the end of a std::deque leaves the existing elements where they are, and nothing
    // removes one, so the pointers that keepText returned earlier stay usable.
    static std::deque<QByteArray> texts;
    return texts;
}

std::deque<DemoAccount> &addedAccounts()
{
    // A deque here too, since byEmail and byToken return the address of an element, which a
    // growing vector could move.
    static std::deque<DemoAccount> list;
    return list;
}

// Stores the text as UTF-8 and returns its zero-terminated bytes. Added accounts may therefore
// hold letters outside ASCII, and their e-mail address is read back with fromUtf8.
const char *keepText(const QString &text)
{
    addedTexts().push_back(text.toUtf8());
    return addedTexts().back().constData();
}

// Gives 64 lower-case hex digits, the form in which the requests carry a password, so the two can
// be compared as plain text.
QString digest(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

LoopbackResponse reply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The token depends on the user id only: user "200" gets "demo-session-200" at every sign-in, and
// the token still names the same account after a restart.
QString tokenFor(const DemoAccount &a)
{
    return QStringLiteral("demo-session-") + QString::fromLatin1(a.userId);
}

// Builds the whole sign-in answer from the account. The login and the session refresh both start
// from it, which keeps their replies in the same shape; company, country and currency are the same
// for every account.
QJsonObject signInReply(const DemoAccount &a)
{
    const bool isUser = QLatin1String(a.role) == QLatin1String("user");
    QJsonObject general{{"role", a.role},
                        {"partner_id", a.partnerId},
                        {"user_id", a.userId},
                        {"name", a.name},
                        {"email1", a.email},
                        {"account_type", a.accountType},
                        {"country", "United Arab Emirates"},
                        {"country_iso", "AE"},
                        {"currency", "usd"},
                        {"company_name", "Demo Trading LLC"},
                        {"group", "STANDARD"},
                        {"passchanged", "2025-02-01 10:00:00"}};
    // This object has two shapes: an account of role "user" finds its own details in it, while the
    // other roles find the contact details of their manager. The department goes under "dept" in
    // the first and "admin_department" in the second.
    QJsonObject user;
    if (isUser)
        user = {{"name", a.name},
                {"email", a.email},
                {"dept", a.department},
                {"degnitation", "Specialist"},
                {"branch_location", "Dubai, Sharjah"}};
    else
        user = {{"admin_name", "Avery Manager"},
                {"admin_email", "manager@demo.vantorix.test"},
                {"admin_department", a.department},
                {"branch_location", "Dubai"}};
    // Each access entry is taken apart here: "cost_list|Product Matrix:1" splits at the colon into
    // the key part and "1", and the key part splits at the bar into fix_value "cost_list" and
    // label "Product Matrix".
    QJsonArray function;
    for (const QString &entry : a.access) {
        const QStringList edit = entry.split(QLatin1Char(':'));
        const QStringList key = edit[0].split(QLatin1Char('|'));
        // An entry without a colon gets edit_status "0". Index 0 exists even for an empty entry,
        // because split returns at least one part.
        QJsonObject e{{"fix_value", key[0]}, {"access_value", "1"}, {"edit_status", edit.value(1, "0")}};
        // Without a bar the key serves as its own label, so "crm_import" is sent as both fix_value
        // and access_label.
        e.insert("access_label", key.value(1, key[0]));
        function.append(e);
    }
    // The same rates go out twice, under the access level and under "product-matrix", and sharing
    // one object keeps the two in step.
    const QJsonObject rates{{"aed_rate", "3.6725"}, {"rmb_rate", "7.10"}, {"inr_rate", "83.2"}};
    return {{"status", "1"},
            {"message", "Login Successful"},
            {"profile", QJsonObject{{"general", general}, {"user", user}, {"logged_in", true}}},
            {"access_level", QJsonObject{{"function", function}, {"global_setting", rates}}},
            {"am_detail", QJsonArray{QJsonObject{{"id", "9"},
                                                 {"name", "Avery Manager"},
                                                 {"email", "manager@demo.vantorix.test"},
                                                 {"wa_number", "+971500000009"}}}},
            {"global_setting",
             QJsonObject{{"guest-access-level-setting", QJsonObject{{"guest_uae_usd_price", "1"}, {"gallery", "1"}}},
                         {"product-matrix", rates},
                         {"notification-setting", QJsonObject{{"notification_important", "1"}}}}},
            {"device_token", tokenFor(a)}};
}

// Finds an account by address, whatever its letter case, looking at the fixed list before the
// added one; null when neither has it. Spaces are not trimmed here, so a caller that wants to
// tolerate them trims first.
const DemoAccount *byEmail(const QString &email)
{
    for (const auto &a : accounts()) {
        if (email.compare(QLatin1String(a.email), Qt::CaseInsensitive) == 0)
            return &a;
    }
    for (const auto &a : addedAccounts()) {
        if (email.compare(QString::fromUtf8(a.email), Qt::CaseInsensitive) == 0)
            return &a;
    }
    return nullptr;
}

// The account's password digest: the demo password until a reset changed it.
QString passwordDigest(SampleBackend &backend, const DemoAccount &a)
{
    // Changed passwords are looked up first, so a change also overrides the digest an added
    // account began with. The key is the address as the account holds it, not as somebody typed
    // it.
    const QJsonObject changed = backend.state().value("passwords").toObject();
    const QString email = QString::fromUtf8(a.email);
    if (changed.contains(email))
        return changed.value(email).toString();
    // Accounts added at run time carry no password of their own, so their first digest comes from
    // this second object.
    const QJsonObject added = backend.state().value("added_passwords").toObject();
    if (added.contains(email))
        return added.value(email).toString();
    return digest(QString::fromLatin1(a.password));
}

// The header must equal "token " followed by the account's token exactly, letter case included,
// for example "token demo-session-200". A missing or different header gives null, which the
// callers treat as an expired session.
const DemoAccount *byToken(const QByteArray &header)
{
    for (const auto &a : accounts()) {
        if (header == ("token " + tokenFor(a)).toUtf8())
            return &a;
    }
    for (const auto &a : addedAccounts()) {
        if (header == ("token " + tokenFor(a)).toUtf8())
            return &a;
    }
    return nullptr;
}

} // namespace

// Turns the authorization header into the identity that other handlers work with, or nothing when
// no account matches. The values below are given by position, so their order has to follow the
// fields of DemoIdentity.
std::optional<DemoIdentity> demoIdentityForToken(const QByteArray &authorization)
{
    const DemoAccount *a = byToken(authorization);
    if (!a)
        return std::nullopt;
    // The sign-in reply gives every demo account the group "STANDARD".
    return DemoIdentity{QString::fromLatin1(a->role),        QStringLiteral("STANDARD"),
                        QString::fromLatin1(a->accountType), QString::fromLatin1(a->partnerId),
                        QString::fromLatin1(a->department),  QStringLiteral("AE"),
                        QString::fromLatin1(a->userId),      a->access};
}

// Looks at both account lists but not at the guests who signed up, since those are kept as bare
// addresses in the state.
bool demoEmailTaken(const QString &email)
{
    return byEmail(email.trimmed()) != nullptr;
}

// Does not look for duplicates, so the caller has to check the address with demoEmailTaken first:
// byEmail stops at the first match and would never reach a second account with the same address.
void demoAddTeamAccount(const DemoTeamAccount &account)
{
    // Every account of a team, the added ones too, is a "user" of the team's partner: internal staff
    // for the administrator's company ("1"), a partner's team member otherwise.
    const bool internal = account.partnerId == QLatin1String("1");
    // The texts of the parameter end with the caller, while the account keeps only pointers, hence
    // keepText for each of them. The literals need no copy.
    addedAccounts().push_back(DemoAccount{keepText(account.email), "", "user", internal ? "1" : "0",
                                          keepText(account.partnerId), keepText(account.userId), keepText(account.name),
                                          keepText(account.department), account.access});
}

// Both passwords arrive as digests, and the new one is stored as given, so it must be in the same
// hex form that the sign-in sends. False means either an unknown token or a wrong old password,
// and the state is then unchanged.
bool demoChangePassword(SampleBackend &backend, const QByteArray &authorization, const QString &oldDigest,
                        const QString &newDigest)
{
    const DemoAccount *a = byToken(authorization);
    if (!a || oldDigest != passwordDigest(backend, *a))
        return false;
    // toObject returns a copy, so the edited object has to be inserted into the state again or the
    // change would be lost.
    QJsonObject changed = backend.state().value("passwords").toObject();
    changed.insert(QString::fromUtf8(a->email), newDigest);
    backend.state().insert("passwords", changed);
    return true;
}

namespace {

// The "password" field already holds a digest and is compared without hashing it again. An unknown
// address and a wrong password get the same answer.
LoopbackResponse login(SampleBackend &backend, const LoopbackRequest &request)
{
    const DemoAccount *a = byEmail(request.fields.value(QStringLiteral("email")));
    if (!a || request.fields.value(QStringLiteral("password")) != passwordDigest(backend, *a))
        return SampleBackend::refuse(QStringLiteral("Invalid Email or Password"));
    QJsonObject object = signInReply(*a);
    demoApplyProfileEdits(backend, QString::fromUtf8(a->userId), QString::fromUtf8(a->partnerId), object);
    return reply(object);
}

// As no session is kept, signing out only checks that the token names an account and changes
// nothing in the state.
LoopbackResponse logout(SampleBackend &, const LoopbackRequest &request)
{
    if (!byToken(request.header("authorization")))
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    return reply({{"status", "1"}, {"message", "Logout Successful"}});
}

// Rebuilds the full sign-in reply from the token alone, with the same two steps as login, so a
// refreshed session sees the same profile as a new sign-in.
LoopbackResponse sessionUpdate(SampleBackend &backend, const LoopbackRequest &request)
{
    const DemoAccount *a = byToken(request.header("authorization"));
    if (!a)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    QJsonObject object = signInReply(*a);
    demoApplyProfileEdits(backend, QString::fromUtf8(a->userId), QString::fromUtf8(a->partnerId), object);
    return reply(object);
}

// The first check that fails decides the message: an existing account, then an earlier sign-up,
// then two differing passwords. Success records the address only and creates no account, so login
// does not know the guest.
LoopbackResponse signUp(SampleBackend &backend, const LoopbackRequest &request)
{
    const QString email = request.fields.value(QStringLiteral("email")).trimmed();
    if (byEmail(email))
        return SampleBackend::refuse(QStringLiteral("Already Registered"));
    QJsonObject &state = backend.state();
    QJsonArray guests = state.value("guests").toArray();
    if (guests.contains(email))
        return SampleBackend::refuse(QStringLiteral("Already registered, confirmation email"));
    if (request.fields.value(QStringLiteral("password")) != request.fields.value(QStringLiteral("cpassword")))
        return SampleBackend::refuse(QStringLiteral("Passwords do not match"));
    // Only reached once all checks have passed, so a refused sign-up can be repeated with the same
    // address.
    guests.append(email);
    state.insert("guests", guests);
    return reply({{"status", "1"}, {"message", "Confirmation email sent"}});
}

// The reset code of every demo account.
constexpr auto kResetCode = "4827";

// Answers in three ways and writes nothing to the state: an empty address is refused, an unknown
// one gets status "2", and a known one gets status "1" with the code in "otp".
LoopbackResponse forgetPassword(SampleBackend &, const LoopbackRequest &request)
{
    const QString email = request.fields.value(QStringLiteral("email")).trimmed();
    if (email.isEmpty())
        return SampleBackend::refuse(QStringLiteral("Email is required"));
    if (!byEmail(email))
        return reply({{"status", "2"}, {"message", "Email not registered"}});
    return reply({{"status", "1"}, {"message", "Code sent"}, {"otp", kResetCode}});
}

// Sets the new password: the next sign-in of the account needs it.
LoopbackResponse changePassword(SampleBackend &backend, const LoopbackRequest &request)
{
    const DemoAccount *a = byEmail(request.fields.value(QStringLiteral("email")));
    if (!a)
        return SampleBackend::refuse(QStringLiteral("Email not registered"));
    const QString password = request.fields.value(QStringLiteral("new_password"));
    if (password != request.fields.value(QStringLiteral("confirm_password")))
        return SampleBackend::refuse(QStringLiteral("Passwords do not match"));
    // A SHA-256 digest in hex has 64 characters, so a password sent as plain text is normally
    // caught here. Only the length is tested, not the characters.
    if (password.size() != 64)
        return SampleBackend::refuse(QStringLiteral("The password is not hashed"));
    QJsonObject changed = backend.state().value("passwords").toObject();
    // Stored under the account's own spelling of the address, because passwordDigest searches by
    // that and not by the spelling in the request.
    changed.insert(QString::fromLatin1(a->email), password);
    backend.state().insert("passwords", changed);
    return reply({{"status", "1"}, {"message", "Password changed"}});
}

// The fields of a partner application, in the order the app sends them.
const QStringList &partnerApplicationFields()
{
    // The names are compared letter by letter with the request, so a spelling such as
    // "comapny_name" has to stay as it is; a corrected one would have every application refused as
    // incomplete.
    static const QStringList fields{"partner_type",
                                    "message",
                                    "comapny_name",
                                    "company_website",
                                    "country",
                                    "country_code",
                                    "country_iso2",
                                    "state",
                                    "city",
                                    "doc_list",
                                    "partner_no_any_brand",
                                    "networkingbrand",
                                    "company_is",
                                    "category_intersted",
                                    "specialization_other",
                                    "about",
                                    "company_business",
                                    "company_main_services",
                                    "comapny_core_expertise",
                                    "company_top_selling_brand",
                                    "num_emp",
                                    "total_sales",
                                    "annual_turn",
                                    "annual_sales",
                                    "youtube",
                                    "facebook",
                                    "twitter",
                                    "fname",
                                    "lname",
                                    "email1",
                                    "email2",
                                    "whatsapp",
                                    "mobile",
                                    "company_tel",
                                    "loom_video_link"};
    return fields;
}

// Checks an application as the back-end would and keeps it, with its documents decoded, under
// "partner_applications" of the state; answers with what it kept.
LoopbackResponse partnerApplication(SampleBackend &backend, const LoopbackRequest &request)
{
    // This loop asks only that each field is present and lets it be empty; the next one demands a
    // value, and not just spaces, for six of them.
    for (const QString &field : partnerApplicationFields())
        if (!request.fields.contains(field))
            return SampleBackend::refuse(QStringLiteral("Missing field: %1").arg(field));
    for (const char *required : {"partner_type", "comapny_name", "country", "fname", "email1", "whatsapp"})
        if (request.fields.value(QString::fromLatin1(required)).trimmed().isEmpty())
            return SampleBackend::refuse(QStringLiteral("Missing value: %1").arg(QString::fromLatin1(required)));
    // The documents come as JSON text inside one form field: an object with a list for each kind
    // of document. Empty or broken text does not parse to an object and is refused.
    const QJsonDocument docs = QJsonDocument::fromJson(request.fields.value(QStringLiteral("doc_list")).toUtf8());
    if (!docs.isObject())
        return SampleBackend::refuse(QStringLiteral("doc_list is not a JSON object"));
    // The raw "doc_list" is left out because the "files" array built below describes its documents
    // instead.
    QJsonObject received;
    for (const QString &field : partnerApplicationFields())
        if (field != QLatin1String("doc_list"))
            received.insert(field, request.fields.value(field));
    QJsonArray files;
    // Each of the four lists must be there, even if empty. Their order matters too: the
    // certificate list comes first, and the check after the loop relies on that.
    for (const QString &key : {QStringLiteral("company_certificate"), QStringLiteral("company_logo"),
                               QStringLiteral("company_profile"), QStringLiteral("partner_certificate")}) {
        const QJsonValue list = docs.object().value(key);
        if (!list.isArray())
            return SampleBackend::refuse(QStringLiteral("doc_list has no list %1").arg(key));
        for (const QJsonValue &entry : list.toArray()) {
            const QJsonObject file = entry.toObject();
            // By default the decoder skips characters that are not Base64 and returns what is
            // left; this option makes it report them, so a damaged document is refused. An entry
            // that is no object has an empty name and is refused as well.
            const auto decoded = QByteArray::fromBase64Encoding(file.value("data").toString().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok
                || file.value("name").toString().isEmpty())
                return SampleBackend::refuse(QStringLiteral("A document of %1 is unreadable").arg(key));
            // Keeps the size and SHA-256 of the decoded bytes rather than the bytes, enough to
            // tell whether a document arrived unchanged.
            files.append(QJsonObject{
                {"list", key},
                {"name", file.value("name")},
                {"type", file.value("type")},
                {"bytes", qint64(decoded.decoded.size())},
                {"sha256",
                 QString::fromLatin1(QCryptographicHash::hash(decoded.decoded, QCryptographicHash::Sha256).toHex())}});
        }
    }
    // Certificates are added first, so if the first file comes from another list, such as
    // "company_logo", there is no certificate at all. An application without any document passes.
    if (!files.isEmpty() && files.first().toObject().value("list") != QLatin1String("company_certificate"))
        return SampleBackend::refuse(QStringLiteral("The company registration certificate is missing"));
    received.insert("files", files);
    // The state is touched only after every check, so a refused application leaves nothing behind.
    // New ones go to the end of the array.
    QJsonArray kept = backend.state().value("partner_applications").toArray();
    kept.append(received);
    backend.state().insert("partner_applications", kept);
    return reply({{"status", "1"},
                  {"message", QStringLiteral("Thank you, your application was received")},
                  {"received", received}});
}

} // namespace

// Each line ties an endpoint's key to its handler. The handlers sit in an unnamed namespace, so
// these registrations are the way the back-end reaches them.
SAMPLE_BACKEND_HANDLER("LOGIN_API_URL", login);
SAMPLE_BACKEND_HANDLER("LOGOUT_API_URL", logout);
SAMPLE_BACKEND_HANDLER("PROFILE_SESSION_UPDATE_API_URL", sessionUpdate);
SAMPLE_BACKEND_HANDLER("SIGN_UP_API_URL", signUp);
SAMPLE_BACKEND_HANDLER("FORGET_PASSWORD_API_URL", forgetPassword);
SAMPLE_BACKEND_HANDLER("CHANGE_PASSWORD_API_URL", changePassword);
SAMPLE_BACKEND_HANDLER("PARTNER_APPLICATION_FORM_API_URL", partnerApplication);

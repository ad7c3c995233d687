/*
 * Runs the profile repository against an in-process HTTP server and checks both directions of the
 * traffic: the form fields a call posts, and the records or failures it makes of the JSON that
 * comes back. Before a test runs, init() empties the request log and installs a reply the calls
 * accept; a test that needs another one replaces it through answer(). The table-driven tests name
 * a call by a text, which call() turns into a repository method with fixed arguments, handing back
 * the failure or null. Server, session and endpoint settings are shared by the tests, so one that
 * redirects an endpoint has to put it back.
 */
#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/profile/profile_remote_repository.h"
#include "form_data.h"
#include "functions/hash_password.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QTcpServer>
#include <QtTest>

using TestSupport::await;
using TestSupport::failureOf;

namespace {

// The boundary between the parts is named in the content-type header, so the parser needs that
// header along with the body.
QList<FormDataField> profileForm(const LoopbackRequest &request)
{
    return parseMultipartForm(request.header("content-type"), request.body);
}

// Keeps order and repeats: a name sent twice is listed twice, which is how requestFields() can
// check one branch_location[] per branch.
QStringList profileFieldNames(const LoopbackRequest &request)
{
    QStringList out;
    for (const FormDataField &field : profileForm(request))
        out.append(field.name);
    return out;
}

// Gives the first field of that name. The "<absent>" text keeps a field that was not sent apart
// from one sent empty. Because later fields of the same name are not reached, teamMemberForm()
// walks the form itself to collect the branches.
QString profileFieldValue(const LoopbackRequest &request, const QString &name)
{
    for (const FormDataField &field : profileForm(request))
        if (field.name == name)
            return QString::fromUtf8(field.data);
    return QStringLiteral("<absent>");
}

// Expected at the end of the forms in requestFields_data(), after the call's own fields. The
// arguments in call() do not name them.
const QStringList kProfileRole{"loggedin_pid", "loggedin_uid", "loggedin_role"};

// No userId is set, and that makes it a new member: the form then carries the password and no
// user_id. teamMemberForm() sets an id on a copy to get the opposite. The two branches become two
// fields of the same name, and the blank in the password shows that it travels as typed.
UpdateUserProfileParamsModel profileNewMember()
{
    UpdateUserProfileParamsModel p;
    p.partnerId = QStringLiteral("P-1");
    p.userFname = QStringLiteral("Ann");
    p.userLname = QStringLiteral("Lee");
    p.email = QStringLiteral("ann@example.test");
    p.password = QStringLiteral("abc 12");
    p.branchLocation = {QStringLiteral("india"), QStringLiteral("uae")};
    return p;
}

} // namespace

// The profile section's calls against a loopback server: the fields each sends and in what order,
// the one success rule, the shapes of the replies it reads and the records it builds from them.
class TestProfileRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the tests and init() before each test function, again for each
    // data row. A slot ending in _data fills the table for the slot it is named after.
    void initTestCase();
    void init();
    void requestFields_data();
    void requestFields();
    void statusRule_data();
    void statusRule();
    void memberParsing();
    void memberReplyShapes_data();
    void memberReplyShapes();
    void accessKeyMapping_data();
    void accessKeyMapping();
    void accessLevelReply();
    void profileFormByRole();
    void generalSettingsFormAndEquality();
    void accessLevelJson();
    void teamMemberForm();
    void uploadsReturnThePath();
    void lostConnection();

private:
    // The reply stays in force until the next answer() or init(). Body and status are captured by
    // value because the server runs the handler later, when a request arrives. The tests leave the
    // HTTP status at 200 and express a refusal through the "status" key of the body.
    void answer(QByteArray body, int status = 200)
    {
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    std::exception_ptr call(const QString &name);

    // Members are destroyed in reverse order, so the session scope ends first and the server
    // outlives the repository that talks to it.
    LoopbackHttpServer m_server;
    ProfileRemoteRepository m_repository;
    // A pointer, so that the scope can begin in initTestCase() instead of when the test object is
    // built. It ends with the test object.
    std::unique_ptr<SessionTestScope> m_session;
};

void TestProfileRemoteRepository::initTestCase()
{
    // The server has to listen before the endpoints are pointed at it. If this check fails, Qt
    // Test runs none of the test functions.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // The texts here differ from the "given" that call() passes as its token, so the authorization
    // check in requestFields() can succeed with the argument alone.
    m_session = std::make_unique<SessionTestScope>(
        SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("session")));
}

void TestProfileRemoteRepository::init()
{
    // requestFields() expects exactly one logged request, so what an earlier test or data row sent
    // must be gone.
    m_server.clearRequests();
    // One body serves calls that read different keys: the list call takes partner_user_list,
    // adding a member takes data, and the two uploads take user_profile_pic and company_logo.
    // Removing a key here breaks the rows of the call that needs it.
    answer(
        R"({"status":"1","message":"ok","partner_user_list":[],"data":{"user_id":"9"},"user_profile_pic":"u/p.png","company_logo":"c/l.png"})");
}

// Starts the named call with fixed arguments and returns the exception it ended with, or null when
// it succeeded. The names are the ones used in the data tables and in statusRule(), so a new call
// needs a branch here before a table can mention it.
std::exception_ptr TestProfileRemoteRepository::call(const QString &name)
{
    const QString token = QStringLiteral("given");
    if (name == QLatin1String("status"))
        return failureOf(m_repository.updateUserStatus({QStringLiteral("9"), QStringLiteral("P-1"), 1}, token));
    if (name == QLatin1String("delete"))
        return failureOf(m_repository.deleteUser(token, QStringLiteral("9")));
    if (name == QLatin1String("list"))
        return failureOf(m_repository.getPartnerUsersList(QStringLiteral("P-1"), token));
    if (name == QLatin1String("access"))
        return failureOf(m_repository.getUserAccessLevel(
            {QStringLiteral("user"), QStringLiteral("P-1"), QStringLiteral("9")}, token));
    // The role is the one value given. The other fields keep their defaults and are still posted,
    // as the fourteen names expected in requestFields_data() show.
    if (name == QLatin1String("profile"))
        return failureOf(m_repository.updateProfileSettings({QStringLiteral("admin")}, token));
    if (name == QLatin1String("general"))
        return failureOf(m_repository.updateGeneralSettings({QStringLiteral("P-1")}, token));
    if (name == QLatin1String("password"))
        return failureOf(m_repository.changePassword(
            {QStringLiteral("P-1"), QStringLiteral("admin"), QStringLiteral("old"), QStringLiteral("new")}, token));
    if (name == QLatin1String("add member"))
        return failureOf(m_repository.updateUser(profileNewMember(), token));
    if (name == QLatin1String("user pic"))
        return failureOf(m_repository.updateUserProfilePicture(
            {QStringLiteral("P-1"), QStringLiteral("9"), QStringLiteral("AAAA")}, token));
    if (name == QLatin1String("logo"))
        return failureOf(
            m_repository.updatePartnerProfilePicture({QStringLiteral("P-1"), QStringLiteral("AAAA")}, token));
    // The name comes before the user id in this record, while the form sends user_id before
    // partner_name.
    if (name == QLatin1String("access update"))
        return failureOf(m_repository.updateUserAccessSetting(
            {QStringLiteral("user"), QStringLiteral("P-1"), QStringLiteral("Ann Lee"), QStringLiteral("9"), {}},
            token));
    // A mistyped name aborts the run instead of passing for a success. Since qFatal() does not
    // return, no return statement has to follow.
    qFatal("unknown call %s", qPrintable(name));
}

// The field lists are compared in order, so a row fails on a swapped pair as well as on a missing
// or extra field.
void TestProfileRemoteRepository::requestFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");

    // The + binds tighter than <<, so the role fields are joined to the list before it goes into
    // the row as a single value.
    QTest::newRow("status") << "status"
                            << "/api/update-user-status"
                            << QStringList{"user_id", "partner_id", "status"} + kProfileRole;
    QTest::newRow("delete") << "delete"
                            << "/api/profile-user-delete" << QStringList{"user_id"} + kProfileRole;
    QTest::newRow("list") << "list"
                          << "/api/profile-partner-user-list" << QStringList{"partner_id"} + kProfileRole;
    QTest::newRow("access") << "access"
                            << "/api/get-user-access-level"
                            << QStringList{"role", "partner_id", "user_id"} + kProfileRole;
    // Fourteen fields of its own, the same number profileFormByRole() checks for the roles other
    // than "user".
    QTest::newRow("profile of an admin: no user id, no brief")
        << "profile"
        << "/api/profile-update-profile-settings"
        << QStringList{"role", "partner_id", "fname",       "lname",    "email",   "wa_number", "mob_number",
                       "tel",  "dept",       "degnitation", "facebook", "twitter", "linkedin",  "skype"}
               + kProfileRole;
    QTest::newRow("password") << "password"
                              << "/api/profile-change-password"
                              << QStringList{"partner_id", "role", "old_password", "new_password"} + kProfileRole;
    // The last name stands twice because profileNewMember() holds two branches, india and uae.
    QTest::newRow("add member: password, no user id, one field per branch")
        << "add member"
        << "/api/profile-user-profile-update"
        << QStringList{"partner_id",        "user_fname",       "user_lname", "email",
                       "password",          "wa_number",        "mob_number", "dept",
                       "degnitation",       "secondary_email",  "tel",        "brief",
                       "facebook",          "twitter",          "linkedin",   "skype",
                       "branch_location[]", "branch_location[]"}
               + kProfileRole;
    QTest::newRow("user picture") << "user pic"
                                  << "/api/profile-user-pic"
                                  << QStringList{"partner_id", "user_id", "image"} + kProfileRole;
    QTest::newRow("logo") << "logo"
                          << "/api/profile-partner-pic" << QStringList{"partner_id", "image"} + kProfileRole;
    QTest::newRow("access update") << "access update"
                                   << "/api/update-user-access-level"
                                   << QStringList{"role", "partner_id", "user_id", "partner_name", "access_level_list"}
                                          + kProfileRole;
}

// Sends one call per row, then looks at what reached the server: the path, the field names in
// order and the token behind the word "token" in the authorization header.
void TestProfileRemoteRepository::requestFields()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    // A null pointer means success, so the default reply from init() has to satisfy the call
    // before its request is looked at.
    QVERIFY(!call(name));
    QCOMPARE(m_server.requests().size(), 1);
    const LoopbackRequest request = m_server.requests().constFirst();
    QCOMPARE(request.path, path);
    QCOMPARE(profileFieldNames(request), fields);
    QCOMPARE(request.header("authorization"), QByteArray("token given"));
}

// Success is "1" as text or number, "0" is a refusal that carries the server's message, and the
// other rows count as an unexpected reply. The part after "refused:" is the message the failure
// must hold.
void TestProfileRemoteRepository::statusRule_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("\"1\"") << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("the number 1") << QByteArray(R"({"status":1})") << "ok";
    QTest::newRow("\"0\" refuses with the message")
        << QByteArray(R"({"status":"0","message":"Not yours"})") << "refused:Not yours";
    // A test of the first character alone would take this for a success.
    QTest::newRow("\"10\" is no success") << QByteArray(R"({"status":"10","message":"x"})") << "unexpected";
    QTest::newRow("\"-1\"") << QByteArray(R"({"status":"-1"})") << "unexpected";
    QTest::newRow("no status") << QByteArray(R"({"message":"hello"})") << "unexpected";
    QTest::newRow("not an object") << QByteArray(R"([1])") << "unexpected";
    QTest::newRow("not JSON") << QByteArray("<html>") << "unexpected";
}

void TestProfileRemoteRepository::statusRule()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    answer(reply);
    // These calls are content with the status. Others read more from the reply: a bare
    // {"status":"1"} is unexpected for "list" and "logo", as later tests show, so they can't join
    // this loop.
    for (const char *name : {"status", "delete", "profile", "general", "password", "access update"})
        TestSupport::expectOutcome(call(QLatin1String(name)), outcome);
}

// Reads three members that differ in their branch text: a full one, a null and an empty text.
void TestProfileRemoteRepository::memberParsing()
{
    answer(R"({"status":"1","partner_user_list":[
        {"user_id":"7","partner_id":"P-1","user_fname":"Ann","user_lname":"Lee","email":"ann@x.test",
         "branch_location":" UAE , China,india","dept":"Sales","status":"1","password":"secret-digest",
         "added_date":"2025-01-02 10:00:00"},
        {"user_id":"8","branch_location":null,"status":"0"},
        {"user_id":"9","branch_location":""}]})");
    const QList<ProfilePartnerUserRemoteModel> list =
        await(m_repository.getPartnerUsersList(QStringLiteral("P-1"), {}));
    QCOMPARE(list.size(), 3);
    // The text is split at the commas, and the parts are trimmed and put in lower case: " UAE ,
    // China,india" becomes uae, china, india.
    QCOMPARE(list[0].branchLocation, (QStringList{"uae", "china", "india"}));
    QCOMPARE(list[0].fullName(), QStringLiteral("Ann Lee"));
    QCOMPARE(list[0].addedDate, QStringLiteral("2025-01-02 10:00:00"));
    QVERIFY(list[0].isActive());
    QVERIFY(!list[1].isActive());
    // A null gives no branches, while an empty text gives a list with one empty entry. Code that
    // tests whether the list is empty sees these two members differently.
    QCOMPARE(list[1].branchLocation, QStringList());
    QCOMPARE(list[2].branchLocation, QStringList{QString()});
    // The member's password is never kept.
    QVERIFY(!QJsonDocument(list[0].toMap()).toJson().contains("secret-digest"));
}

// All rows report status "1", so the failure comes from the shape of the list alone. An empty list
// is fine, as init() shows; a missing one is not. The last row shows that an id must be text: 7
// without quotes fails the whole reply.
void TestProfileRemoteRepository::memberReplyShapes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("list missing") << QByteArray(R"({"status":"1"})");
    QTest::newRow("list is an object") << QByteArray(R"({"status":"1","partner_user_list":{}})");
    QTest::newRow("entry not an object") << QByteArray(R"({"status":"1","partner_user_list":["x"]})");
    QTest::newRow("member is a number") << QByteArray(R"({"status":"1","partner_user_list":[{"user_id":7}]})");
}

void TestProfileRemoteRepository::memberReplyShapes()
{
    QFETCH(QByteArray, reply);
    answer(reply);
    TestSupport::expectOutcome(call(QStringLiteral("list")), QStringLiteral("unexpected"));
}

void TestProfileRemoteRepository::accessKeyMapping_data()
{
    QTest::addColumn<QJsonValue>("fixValue");
    QTest::addColumn<int>("expected");
    // The enum goes into the table as an int, so it needs no registration as a metatype. The test
    // casts its result in the same way before comparing.
    const auto row = [](const char *name, QJsonValue value, AccessLevelEnum e) {
        QTest::newRow(name) << value << static_cast<int>(e);
    };
    // Two keys lead to the same value, so a key can't be recovered from the enum.
    row("cost_list", "cost_list", AccessLevelEnum::productMatrix);
    row("price_list", "price_list", AccessLevelEnum::productMatrix);
    row("Broadcast", "Broadcast", AccessLevelEnum::broadcast);
    // The match depends on case: "Broadcast" is known and "broadcast" is not. An unmatched key
    // gives otherNull and does not fail the reply.
    row("broadcast in lower case", "broadcast", AccessLevelEnum::otherNull);
    // An undefined value tells accessKeyMapping() to build the entry without the key.
    row("missing", QJsonValue(QJsonValue::Undefined), AccessLevelEnum::otherNull);
    row("camel case", "edit_stock_india_profile", AccessLevelEnum::editStockIndiaProfile);
    row("marketing", "marketing", AccessLevelEnum::gallery);
    row("crm_matrix", "crm_matrix", AccessLevelEnum::crm);
    row("customer_matrix", "customer_matrix", AccessLevelEnum::customerMatrix);
    row("a price", "uae_aed_price", AccessLevelEnum::uaeVTXaedVTXprice);
    row("a guest level", "guest_pricelevel_2", AccessLevelEnum::guestL2price);
    row("my_product_edit_stock", "my_product_edit_stock", AccessLevelEnum::myStockEdit);
    row("unknown", "nothing_like_it", AccessLevelEnum::otherNull);
}

void TestProfileRemoteRepository::accessKeyMapping()
{
    QFETCH(QJsonValue, fixValue);
    QFETCH(int, expected);
    QJsonObject entry{{"edit_status", "1"}};
    // Without fix_value the entry holds just edit_status, and reading it must still work.
    if (!fixValue.isUndefined())
        entry.insert("fix_value", fixValue);
    QCOMPARE(static_cast<int>(ProfileUserAccessLevelObjectModel::fromMap(entry).accessType), expected);
}

// Goes from a full reply to one without menus, then to two with wrong types. The last two go
// through call(), which hands back the failure instead of throwing it.
void TestProfileRemoteRepository::accessLevelReply()
{
    answer(R"({"status":"1","uid":"9","usertype":"user","user_category":"internal",
               "usermenu":[{"fix_value":"quote_tool","edit_status":"1"},{"fix_value":"crm_matrix","edit_status":"0"}],
               "allowed_to_partner":[{"fix_value":"dashboard"}]})");
    const ProfileUserAccessLevelRemoteModel levels = await(
        m_repository.getUserAccessLevel({QStringLiteral("user"), QStringLiteral("P-1"), QStringLiteral("9")}, {}));
    QCOMPARE(levels.usermenu->size(), 2);
    // edit_status is a text flag: "1" allows editing and "0" does not.
    QVERIFY(levels.usermenu->at(0).canEdit());
    QVERIFY(!levels.usermenu->at(1).canEdit());
    QCOMPARE(levels.userCategory, QStringLiteral("internal"));
    QCOMPARE(levels.allowedToPartner->at(0).accessType, AccessLevelEnum::dashboard);

    // Lists missing from the reply stay unset, which differs from an empty list. Callers have to
    // test them before reading.
    answer(R"({"status":"1"})");
    const ProfileUserAccessLevelRemoteModel none = await(m_repository.getUserAccessLevel({}, {}));
    QVERIFY(!none.usermenu && !none.allowedToPartner);

    // A wrong type fails the whole reply in spite of status "1": here a uid that is a number,
    // below a menu entry that is not an object.
    answer(R"({"status":"1","uid":9})");
    TestSupport::expectOutcome(call(QStringLiteral("access")), QStringLiteral("unexpected"));
    answer(R"({"status":"1","usermenu":[3]})");
    TestSupport::expectOutcome(call(QStringLiteral("access")), QStringLiteral("unexpected"));
}

// The role decides which fields the form has, not which values are set: p keeps its user id and
// brief throughout the loop, yet they are left out there.
void TestProfileRemoteRepository::profileFormByRole()
{
    ProfileUpdateProfileSettingsParamsModel p;
    p.role = QStringLiteral("user");
    p.userId = QStringLiteral("9");
    p.brief = QStringLiteral("About me");
    const RequestFields user = p.toMap();
    QCOMPARE(user.keys().mid(0, 3), (QStringList{"role", "user_id", "partner_id"}));
    QCOMPARE(user.value("brief"), QStringLiteral("About me"));
    // "User" is in the list because the comparison depends on case: with a capital it is treated
    // like admin and partner.
    for (const char *role : {"admin", "partner", "User"}) {
        p.role = QLatin1String(role);
        QVERIFY(!p.toMap().contains("user_id"));
        QVERIFY(!p.toMap().contains("brief"));
        QCOMPARE(p.toMap().size(), 14);
    }
    // The passwords leave only as their digests.
    const ProfileChangePasswordParamsModel change{QStringLiteral("P"), QStringLiteral("admin"), QStringLiteral("old"),
                                                  QStringLiteral("new")};
    QCOMPARE(change.toMap().value("old_password"), hashPassword(QStringLiteral("old")));
    // The three letters of "new" become 64 characters, so the length alone shows that the plain
    // text is not in the field.
    QCOMPARE(change.toMap().value("new_password").size(), 64);
}

void TestProfileRemoteRepository::generalSettingsFormAndEquality()
{
    ProfileUpdateGeneralSettingsParamsModel a;
    a.partnerId = QStringLiteral("P-1");
    a.companyName = QStringLiteral("Acme");
    const QStringList keys = a.toMap().keys();
    // Two values are set, yet there are twenty keys: the form does not shrink when a value is
    // empty.
    QCOMPARE(keys.size(), 20);
    QCOMPARE(keys.mid(0, 2), (QStringList{"partner_id", "company_name"}));
    QCOMPARE(keys.last(), QStringLiteral("expiry_date"));
    // The keys the page holds no value for are never posted as blanks.
    for (const char *absent : {"company_short_name", "num_emp", "renew", "renew_date", "work_specialization"})
        QVERIFY2(!keys.contains(QLatin1String(absent)), absent);

    // Equality leaves out currency and expiryDate, although expiry_date is one of the posted keys.
    // A change in these two alone does not make records differ, whereas a change in about does.
    ProfileUpdateGeneralSettingsParamsModel b = a;
    b.currency = QStringLiteral("aed");
    b.expiryDate = QStringLiteral("2030-01-01");
    QVERIFY(a == b);
    b.about = QStringLiteral("x");
    QVERIFY(!(a == b));
}

// Compares the JSON as text because the order of the keys matters here. A parsed QJsonObject sorts
// its keys and would hide a wrong order.
void TestProfileRemoteRepository::accessLevelJson()
{
    UpdateUserAccessSettingsListParamsModel list;
    const QString empty = list.toJson();
    QVERIFY(empty.startsWith(
        QStringLiteral(R"({"price":0,"edit_price":0,"l1_price":0,"l2_price":0,"l3_price":0,"uae_stock":0,)")));
    QVERIFY(
        empty.endsWith(QStringLiteral(R"("crm_matrix":{"view":0,"edit":0},"customer_matrix":{"view":0,"edit":0}})")));
    // Counted while priceColumns is empty; the columns set below add keys of their own.
    QCOMPARE(list.toMap().size(), 37 + 11);

    list.l3Price = 1;
    // Columns appear between l3_price and uae_stock in the order of this list. uae comes before
    // china here, so sorting them by name would fail the check.
    list.priceColumns = {{QStringLiteral("uae_aed_price"), 1}, {QStringLiteral("china_usd_price"), 0}};
    list.crmMatrix = {1, 1};
    list.customerMatrix = {1, 0};
    const QString json = list.toJson();
    QVERIFY(json.contains(QStringLiteral(R"("l3_price":1,"uae_aed_price":1,"china_usd_price":0,"uae_stock":0)")));
    QVERIFY(json.contains(QStringLiteral(R"("crm_matrix":{"view":1,"edit":1},"customer_matrix":{"view":1,"edit":0})")));
    QVERIFY(QJsonDocument::fromJson(json.toUtf8()).isObject());
    // Flags are written as the numbers 0 and 1, not as JSON booleans.
    QVERIFY(!json.contains(QStringLiteral("true")));

    // Sent as one field holding the JSON text.
    QVERIFY(!failureOf(m_repository.updateUserAccessSetting(
        {QStringLiteral("user"), QStringLiteral("P-1"), QStringLiteral("Ann"), QStringLiteral("9"), list}, {})));
    QCOMPARE(profileFieldValue(m_server.requests().constLast(), QStringLiteral("access_level_list")), json);
}

// Checks the edit form first, then adds a member and compares both the saved record and the
// request, and ends with a reply of the wrong shape.
void TestProfileRemoteRepository::teamMemberForm()
{
    // Setting the id turns the new member into an edit. The password is still in the record but
    // leaves the form, and clearing the branches removes branch_location[] altogether instead of
    // sending one blank.
    UpdateUserProfileParamsModel edit = profileNewMember();
    edit.userId = QStringLiteral("7");
    edit.branchLocation.clear();
    const RequestFields fields = edit.toMap();
    QCOMPARE(fields.keys().first(), QStringLiteral("user_id"));
    QVERIFY(!fields.contains("password"));
    QVERIFY(!fields.keys().contains(QStringLiteral("branch_location[]")));

    answer(R"({"status":"1","data":{"user_id":"77","user_fname":"Ann","branch_location":"india,uae","password":"x"}})");
    // The result is built from the reply's data object, not from what was sent: the id 77 appears
    // in the reply alone.
    const ProfilePartnerUserRemoteModel saved = await(m_repository.updateUser(profileNewMember(), {}));
    QCOMPARE(saved.userId, QStringLiteral("77"));
    QCOMPARE(saved.branchLocation, (QStringList{"india", "uae"}));
    const LoopbackRequest request = m_server.requests().constLast();
    // A new member's password is posted as typed, unlike the digests that a password change sends.
    QCOMPARE(profileFieldValue(request, QStringLiteral("password")), QStringLiteral("abc 12"));
    QStringList branches;
    for (const FormDataField &f : profileForm(request))
        if (f.name == QLatin1String("branch_location[]"))
            branches.append(QString::fromUtf8(f.data));
    QCOMPARE(branches, (QStringList{"india", "uae"}));

    // Status "1" is not enough when data is a text: without an object there is no member to
    // return.
    answer(R"({"status":"1","data":"saved"})");
    TestSupport::expectOutcome(call(QStringLiteral("add member")), QStringLiteral("unexpected"));
}

// Uses the reply from init(), which holds both paths, so the test also shows that each upload
// picks its own key: user_profile_pic for the member and company_logo for the partner.
void TestProfileRemoteRepository::uploadsReturnThePath()
{
    QCOMPARE(await(m_repository.updateUserProfilePicture(
                 {QStringLiteral("P-1"), QStringLiteral("9"), QStringLiteral("AA")}, {})),
             QStringLiteral("u/p.png"));
    QCOMPARE(await(m_repository.updatePartnerProfilePicture({QStringLiteral("P-1"), QStringLiteral("AA")}, {})),
             QStringLiteral("c/l.png"));
    // A success without the path counts as an unexpected reply, since there is nothing to return.
    answer(R"({"status":"1"})");
    TestSupport::expectOutcome(call(QStringLiteral("logo")), QStringLiteral("unexpected"));
    // This reply has no path either, yet the refusal and its message come out. The status is
    // therefore judged before the path is looked for.
    answer(R"({"status":"0","message":"Too large"})");
    TestSupport::expectOutcome(call(QStringLiteral("user pic")), QStringLiteral("refused:Too large"));
}

void TestProfileRemoteRepository::lostConnection()
{
    // Listening and closing again yields a port number that had no listener a moment ago, so
    // connecting to it is refused without relying on a fixed number.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // Redirects the list endpoint alone; the others still lead to the loopback server.
    TestSupport::setEnvValue(QStringLiteral("PROFILE_PARTNER_USER_LIST_API_URL"),
                             QStringLiteral("http://127.0.0.1:%1/api/profile-partner-user-list").arg(port));
    // A refused connection is the client's failure: in the AppException family, for the page to show.
    const std::exception_ptr failure = call(QStringLiteral("list"));
    QVERIFY(failure);
    bool inFamily = false;
    // An exception_ptr can't be inspected directly, so it is thrown again to learn its type. Any
    // other exception is swallowed and leaves inFamily false, which makes the check below fail. An
    // empty message fails it as well.
    try {
        std::rethrow_exception(failure);
    } catch (const AppException &e) {
        inFamily = !e.message().isEmpty();
    } catch (...) {
    }
    QVERIFY(inFamily);
    // init() does not touch the endpoints, so the list call would otherwise keep pointing at the
    // closed port.
    TestSupport::useServerForAllEndpoints(m_server);
}

// Runs the tests with a core application and no GUI. The .moc include is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProfileRemoteRepository)
#include "test_profile_remote_repository.moc"

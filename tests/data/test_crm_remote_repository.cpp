/*
 * Runs CrmRemoteRepository against a loopback server and checks both directions: the form fields a
 * call sends, and what it makes of the reply. Tables hold just a call name, a reply and an
 * expected outcome; call() turns the name into a repository call with fixed parameters, and
 * crmOutcome() turns the resulting exception into text. A test signs in through a
 * SessionTestScope, sets the server's answer, makes the call and then reads the recorded requests.
 * The server and repository are shared by the tests, so init() clears the request log and the
 * fallback answer between them. The import tests also work on real files in temporary folders.
 */
#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"
#include "functions/crm/crm_lock_limit_table.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "xlsx_library_workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using TestSupport::await;
using TestSupport::failureOf;

namespace {

// The role is the same "admin" the tests sign in with, so the identity in the parameters and the
// one in the session agree.
CrmIdentityParams crmWho()
{
    return {QStringLiteral("P-1"), QStringLiteral("U-1"), QStringLiteral("admin")};
}

// Gives the names in the order they stand in the body, repeats and file parts included. Comparing
// the result with a list therefore checks the order and catches an extra field as well as a
// missing one.
QStringList crmFieldNames(const LoopbackRequest &request)
{
    QStringList out;
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        out.append(field.name);
    return out;
}

// What a failure was: "ok", "refused:<message>" (an AppException) or "unexpected" (any other).
QString crmOutcome(std::exception_ptr error)
{
    // A null exception_ptr means the call finished without throwing.
    if (!error)
        return QStringLiteral("ok");
    // Rethrowing is the way to get at the type inside an exception_ptr. "unexpected" gathers
    // everything that is not an AppException, and its message is dropped, so the tables can't pin
    // it.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return QStringLiteral("refused:") + e.message();
    } catch (...) {
        return QStringLiteral("unexpected");
    }
}

// The requests carry the first group before their own fields and the second after them, so a table
// row is kWho + own fields + kRole.
const QStringList kWho{"partner_id", "user_id", "role"};
const QStringList kRole{"loggedin_pid", "loggedin_uid", "loggedin_role"};

} // namespace

// The CRM's calls against a loopback server: the fields they send, the success rule, the reply
// shapes they read, and the lead import with its result saved into a Downloads folder.
class TestCrmRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase() once before the tests, and init() before each test function and
    // each of its data rows.
    void initTestCase();
    void init();
    void requestFields_data();
    void requestFields();
    void fieldValues();
    void statusRule_data();
    void statusRule();
    void replyShapes_data();
    void replyShapes();
    void labelManagerFlags();
    void lockLimitRowsKeepTheReplyOrder();
    void importSavesTheResultBesideOlderOnes();
    void importRefusals_data();
    void importRefusals();
    void importFileBoundedBeforeItIsRead();

private:
    // Sets the reply for requests that no handle() path takes. The body and status are captured by
    // value, because the handler runs after this function has returned.
    void answer(QByteArray body, int status = 200)
    {
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    // Runs one named call; the reply is whatever the server answers.
    std::exception_ptr call(const QString &name);

    // Declared before the repository, so it is destroyed after it and is still there while the
    // repository shuts down.
    LoopbackHttpServer m_server;
    // One object serves the tests although they sign in with different tokens: requestFields()
    // expects "tok-crm" and the import test "tok-imp", so the token has to be looked up when a
    // request is made.
    CrmRemoteRepository m_repository;
};

// The server has to listen before the endpoints are pointed at it. If it can't, the failed check
// here makes Qt Test skip the other tests.
void TestCrmRemoteRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// Without the clearing, the request counts in the import tests would include what earlier rows
// sent. Resetting the fallback keeps one row's reply from answering the next.
void TestCrmRemoteRepository::init()
{
    m_server.clearRequests();
    m_server.setFallback({});
}

// Maps a table's call name to a repository call and gives its failure, or null when it succeeded.
// The names are the link to the tables, so they must be changed in both places.
std::exception_ptr TestCrmRemoteRepository::call(const QString &name)
{
    const CrmIdentityParams who = crmWho();
    if (name == QLatin1String("list plain")) {
        // Sets just the identity and status and leaves the rest at its defaults, which shows the
        // fields that are sent even when the user chose nothing.
        CrmCustomerListApiParamsModel p;
        p.identity = who;
        p.customerStatus = QStringLiteral("All");
        return failureOf(m_repository.getCustomerList(p));
    }
    if (name == QLatin1String("list full")) {
        // The values follow the member order of the struct, so a member added in the middle would
        // shift them. The blanks around "acme" are there to be trimmed, the empty braces are the
        // label filter, sent as "[]", and the final true switches on the release alert in
        // "filter".
        CrmCustomerListApiParamsModel p{who,
                                        200,
                                        200,
                                        QStringLiteral("  acme "),
                                        QStringLiteral("Today"),
                                        QStringLiteral("country_asc"),
                                        QStringLiteral("Reminder"),
                                        {QStringLiteral("PO")},
                                        {},
                                        {true}};
        return failureOf(m_repository.getCustomerList(p));
    }
    // The empty last value means no account manager, and am_id is then left out of the request.
    // The next call gives "12" and sends it.
    if (name == QLatin1String("followups"))
        return failureOf(
            m_repository.getCustomerFollowups({who, 2, QStringLiteral("C-1"), QStringLiteral("customer"), {}}));
    if (name == QLatin1String("followups of am"))
        return failureOf(m_repository.getCustomerFollowups(
            {who, 0, QStringLiteral("C-1"), QStringLiteral("customer"), QStringLiteral("12")}));
    if (name == QLatin1String("add followup")) {
        // No status but a reminder date; "add followup plain" is the reverse, with a status and no
        // date. Together they show how each missing value is sent.
        CrmAddFollowupApiParamsModel p{who,
                                       QStringLiteral("Ann"),
                                       QStringLiteral("C-1"),
                                       QStringLiteral("customer"),
                                       std::nullopt,
                                       QDateTime(QDate(2024, 5, 1), QTime(15, 30)),
                                       QStringLiteral("Call")};
        return failureOf(m_repository.addFollowup(p));
    }
    if (name == QLatin1String("add followup plain")) {
        CrmAddFollowupApiParamsModel p{who,
                                       QStringLiteral("Ann"),
                                       QStringLiteral("C-1"),
                                       QStringLiteral("customer"),
                                       QStringLiteral("Won"),
                                       std::nullopt,
                                       QString()};
        return failureOf(m_repository.addFollowup(p));
    }
    if (name == QLatin1String("add label")) {
        // The channels are given as red, green, blue, alpha, while the request writes blue before
        // green. Three different values for red, green and blue would expose a swap of green with
        // either neighbour.
        CrmAddLabelApiParamsModel p{{true, QStringLiteral("Hot"), 1.0, 148.0 / 255.0, 0.0, 1.0},
                                    who,
                                    {{QStringLiteral("C-1"), QStringLiteral("customer")}}};
        return failureOf(m_repository.addLabel(p));
    }
    // The flag true sends the action "lock", and the "12" goes out as lock_for. The call below
    // passes false for "unlock" and names no one.
    if (name == QLatin1String("lock for"))
        return failureOf(m_repository.lockUnlockToggle(
            {who, QStringLiteral("C-1"), QStringLiteral("customer"), true, QStringLiteral("12")}));
    if (name == QLatin1String("unlock"))
        return failureOf(
            m_repository.lockUnlockToggle({who, QStringLiteral("C-1"), QStringLiteral("customer"), false, {}}));
    if (name == QLatin1String("release"))
        return failureOf(m_repository.releaseCustomer({who, QStringLiteral("C-1"), QStringLiteral("customer")}));
    if (name == QLatin1String("like duplicate"))
        return failureOf(m_repository.deleteLikeDuplicateLead(
            {who, {QStringLiteral("D-1")}, CrmLikeDuplicateUpdateLeadActionEnum::remove}));
    if (name == QLatin1String("update labels")) {
        // Three special cases in one label: no id, blanks around the name, and a customer marked
        // false, which goes out as the action "remove".
        CrmUpdateLabelSingleLabelDataApiParamsModel label{{false, QStringLiteral(" New "), 1.0, 0.5, 0.0, 1.0},
                                                          std::nullopt,
                                                          {{QStringLiteral("C-1"), QStringLiteral("customer"), false}}};
        return failureOf(m_repository.updateLabels({who, {label}}));
    }
    if (name == QLatin1String("set limits")) {
        // The limits arrive as ready JSON text and must go out letter for letter.
        return failureOf(m_repository.setLockLimitData(
            {who, QStringLiteral(R"({"PO":{"global":{"lock_limit":"3","relock_limit":"3m","lock_count":"2"}}})")}));
    }
    if (name == QLatin1String("personal"))
        return failureOf(m_repository.getUserPersonalUser(who));
    if (name == QLatin1String("details"))
        return failureOf(m_repository.getCustomerDetails({who, QStringLiteral("C-1"), QStringLiteral("customer")}));
    if (name == QLatin1String("label delete"))
        return failureOf(m_repository.deleteLabel({who, QStringLiteral("7")}));
    if (name == QLatin1String("like list"))
        return failureOf(m_repository.getLikeDuplicateList({who, 0, 200, {}}));
    if (name == QLatin1String("like list searched"))
        return failureOf(m_repository.getLikeDuplicateList({who, 400, 100, QStringLiteral("  acme ")}));
    if (name == QLatin1String("template"))
        return failureOf(m_repository.downloadLeadTemplate(who));
    if (name == QLatin1String("counts"))
        return failureOf(m_repository.getStatusCounts(who));
    if (name == QLatin1String("limits"))
        return failureOf(m_repository.getLockLimitData(who));
    // A misspelt name aborts the run, so it can't pass as a call that succeeded. qFatal does not
    // return, which is why no return statement follows.
    qFatal("unknown call %s", qPrintable(name));
}

// Each row gives the exact path and the complete, ordered list of field names; the values are the
// business of fieldValues().
void TestCrmRemoteRepository::requestFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");

    // Search, reminder_status and sort disappear when unset, but the two status lists and the
    // filter are sent even when they are empty.
    QTest::newRow("list without search, range or sort")
        << "list plain"
        << "/api/crm-customer-list"
        << kWho + QStringList{"skip", "limit", "customer_status", "sub_customer_status", "label_status", "filter"}
               + kRole;
    QTest::newRow("list with everything") << "list full"
                                          << "/api/crm-customer-list"
                                          << kWho + QStringList{"skip",
                                                                "limit",
                                                                "search",
                                                                "reminder_status",
                                                                "sort",
                                                                "customer_status",
                                                                "sub_customer_status",
                                                                "label_status",
                                                                "filter"}
                                                 + kRole;
    QTest::newRow("follow-ups") << "followups"
                                << "/api/crm-customer-followup"
                                << kWho + QStringList{"page", "customer_id", "cust_type"} + kRole;
    QTest::newRow("follow-ups of one AM")
        << "followups of am"
        << "/api/crm-customer-followup" << kWho + QStringList{"page", "customer_id", "cust_type", "am_id"} + kRole;
    // The followup_status is listed although this call has no status: the field is sent empty, not
    // left out.
    QTest::newRow("add follow-up") << "add followup"
                                   << "/api/crm-add-followup"
                                   << kWho + QStringList{"name",          "customer_id", "cust_type", "followup_status",
                                                         "schedule_date", "remark"}
                                          + kRole;
    // This is the order on the wire, with blue ahead of green.
    QTest::newRow("add label") << "add label"
                               << "/api/crm-add-label"
                               << kWho + QStringList{"is_global",   "label_name",  "label_red", "label_blue",
                                                     "label_green", "label_alpha", "customers"}
                                      + kRole;
    // The lock_for field appears just when a manager is named; the unlock row below has the same
    // fields without it.
    QTest::newRow("lock for an AM") << "lock for"
                                    << "/api/crm-lock-unlock"
                                    << kWho + QStringList{"customer_id", "cust_type", "action", "lock_for"} + kRole;
    QTest::newRow("unlock") << "unlock"
                            << "/api/crm-lock-unlock"
                            << kWho + QStringList{"customer_id", "cust_type", "action"} + kRole;
    QTest::newRow("release") << "release"
                             << "/api/crm-release-customer" << kWho + QStringList{"customer_id", "cust_type"} + kRole;
    QTest::newRow("like duplicate") << "like duplicate"
                                    << "/api/crm-add-remove-like-duplicate-lead"
                                    << kWho + QStringList{"id", "action"} + kRole;
    QTest::newRow("like-duplicate list") << "like list"
                                         << "/api/crm-like-duplicate-list"
                                         << kWho + QStringList{"skip", "limit"} + kRole;
    // An unset search is left out here as in the customer list; compare the row above.
    QTest::newRow("like-duplicate list searched")
        << "like list searched"
        << "/api/crm-like-duplicate-list" << kWho + QStringList{"skip", "limit", "search"} + kRole;
    // The labels travel together as one JSON text in a single field, not as a group of fields for
    // each label.
    QTest::newRow("label manager") << "update labels"
                                   << "/api/crm-manage-labels" << kWho + QStringList{"labels"} + kRole;
    QTest::newRow("lock limits") << "set limits"
                                 << "/api/crm-set-lock-limit-data" << kWho + QStringList{"setdata_param"} + kRole;
    QTest::newRow("personal data") << "personal"
                                   << "/api/crm-get-personal-data" << kWho + kRole;
}

// Makes one call and looks only at the request the server recorded.
void TestCrmRemoteRepository::requestFields()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    // The session lasts as long as this object, so it must stay alive until the call is done. The
    // token it carries is expected in the authorization header below.
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("tok-crm")));
    answer(R"({"status":"1"})");
    // The outcome is ignored on purpose. The short reply is enough for some calls but refused by
    // others, such as "add label", which wants a label object; the request has been recorded by
    // then either way.
    call(name);
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, path);
    QCOMPARE(sent.header("authorization"), QByteArray("token tok-crm"));
    QCOMPARE(crmFieldNames(sent), fields);
}

// Checks the text of the values, where requestFields() checks just the names.
void TestCrmRemoteRepository::fieldValues()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(R"({"status":"1"})");
    // The result is a copy of the last request's fields, so it stays valid while later calls add
    // requests of their own.
    const auto sentBy = [this](const QString &name) {
        call(name);
        return m_server.lastRequest().fields;
    };
    const auto full = sentBy("list full");
    // The blanks typed around the search text are gone.
    QCOMPARE(full.value("search"), QStringLiteral("acme"));
    QCOMPARE(full.value("skip"), QStringLiteral("200"));
    // Lists go out as compact JSON text, and an empty one as "[]", not as an empty value.
    QCOMPARE(full.value("sub_customer_status"), QStringLiteral(R"(["PO"])"));
    QCOMPARE(full.value("label_status"), QStringLiteral("[]"));
    // The filter keeps its shape in both states: the alert's name is in the list when it is on,
    // and the list is empty when it is off.
    QCOMPARE(full.value("filter"), QStringLiteral(R"({"notification_alert":["crm_release_lock_alert"]})"));
    QCOMPARE(sentBy("list plain").value("filter"), QStringLiteral(R"({"notification_alert":[]})"));
    const auto likes = sentBy("like list searched");
    QCOMPARE(likes.value("skip"), QStringLiteral("400"));
    QCOMPARE(likes.value("limit"), QStringLiteral("100"));
    QCOMPARE(likes.value("search"), QStringLiteral("acme"));

    const auto followup = sentBy("add followup");
    QCOMPARE(followup.value("schedule_date"), QStringLiteral("2024-05-01 15:30:00"));
    // A missing key would also give an empty text here; that the field is really sent is shown by
    // its row in requestFields_data().
    QCOMPARE(followup.value("followup_status"), QString());
    const auto plain = sentBy("add followup plain");
    // The presence is checked first, because value() gives the same empty text for a field that
    // was never sent. The server must get schedule_date even without a reminder.
    QVERIFY(plain.contains("schedule_date"));
    QCOMPARE(plain.value("schedule_date"), QString());

    const auto label = sentBy("add label");
    QCOMPARE(label.value("is_global"), QStringLiteral("1"));
    QCOMPARE(label.value("label_red"), QStringLiteral("1.0"));
    QCOMPARE(label.value("label_blue"), QStringLiteral("0.0"));
    // 148 / 255 in full double precision. The whole channels above keep their ".0".
    QCOMPARE(label.value("label_green"), QStringLiteral("0.5803921568627451"));
    QCOMPARE(label.value("customers"), QStringLiteral(R"([{"customer_id":"C-1","cust_type":"customer"}])"));

    QCOMPARE(sentBy("lock for").value("action"), QStringLiteral("lock"));
    QCOMPARE(sentBy("unlock").value("action"), QStringLiteral("unlock"));
    const auto like = sentBy("like duplicate");
    QCOMPARE(like.value("id"), QStringLiteral(R"(["D-1"])"));
    QCOMPARE(like.value("action"), QStringLiteral("remove"));
    // Compared as text, so the key order and the form of the numbers (1.0, not 1) count too. The
    // missing id becomes null, the blanks in the name are kept, and is_global is a text while the
    // channels are numbers.
    QCOMPARE(
        sentBy("update labels").value("labels"),
        QStringLiteral(
            R"([{"label_id":null,"is_global":"0","label_name":" New ","label_red":1.0,"label_blue":0.0,)"
            R"("label_green":0.5,"label_alpha":1.0,"customers":[{"customer_id":"C-1","cust_type":"customer","action":"remove"}]}])"));
    QCOMPARE(sentBy("set limits").value("setdata_param"),
             QStringLiteral(R"({"PO":{"global":{"lock_limit":"3","relock_limit":"3m","lock_count":"2"}}})"));
}

// Status 1 succeeds and status 0 refuses with the server's message, each as text or number.
// Everything else in the table is "unexpected".
void TestCrmRemoteRepository::statusRule_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("text 1") << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("number 1") << QByteArray(R"({"status":1})") << "ok";
    QTest::newRow("text 0 with message") << QByteArray(R"({"status":"0","message":"Not yours"})")
                                         << "refused:Not yours";
    QTest::newRow("number 0") << QByteArray(R"({"status":0,"message":"Locked"})") << "refused:Locked";
    // The message is not passed on for a status that is neither 0 nor 1.
    QTest::newRow("status 2 is unexpected") << QByteArray(R"({"status":2,"message":"Maybe"})") << "unexpected";
    QTest::newRow("no status") << QByteArray(R"({"message":"?"})") << "unexpected";
    // A refusal has to say why; without a message it is not treated as a refusal.
    QTest::newRow("refusal without message") << QByteArray(R"({"status":"0"})") << "unexpected";
    QTest::newRow("not an object") << QByteArray(R"([1])") << "unexpected";
    // The body is a JSON text that itself holds JSON, so it has to be decoded twice before the
    // status is found.
    QTest::newRow("JSON in a text") << QByteArray(R"("{\"status\":\"1\"}")") << "ok";
}

// Uses "release" because that call needs nothing from the reply but the status, so the outcome
// depends on the status rule alone.
void TestCrmRemoteRepository::statusRule()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(reply);
    QCOMPARE(crmOutcome(call("release")), outcome);
}

// These replies have status 1, so the outcome hangs on the data. A wrong shape ends in one of two
// ways: "refused" with a message that can be shown, or "unexpected".
void TestCrmRemoteRepository::replyShapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");

    // The key is "Counts" with a capital; the lower-case spelling does not stand in for it.
    QTest::newRow("list: counts but no Counts")
        << "list plain" << QByteArray(R"({"status":"1","response":{"total":"3","counts":{},"customer_list":[]}})")
        << "unexpected";
    // An empty "Counts" object and null lock settings are enough, while a missing total fails in
    // the next row.
    QTest::newRow("list: Counts empty")
        << "list plain"
        << QByteArray(R"({"status":"1","response":{"total":"37","Counts":{},"customer_list":[],"lock_settings":null}})")
        << "ok";
    QTest::newRow("list: no total") << "list plain"
                                    << QByteArray(R"({"status":"1","response":{"Counts":{},"customer_list":[]}})")
                                    << "unexpected";
    // The number in customer_id breaks the one row, and the call then gives no list at all instead
    // of a shorter one.
    QTest::newRow("list: a bad row fails all")
        << "list plain"
        << QByteArray(R"({"status":"1","response":{"total":1,"Counts":{},"customer_list":[{"customer_id":5}]}})")
        << "unexpected";
    QTest::newRow("follow-ups without response") << "followups" << QByteArray(R"({"status":"1"})") << "ok";
    // The array is refused with a fixed text. The status counts further down accept the same empty
    // array, so the two calls don't share a rule.
    QTest::newRow("personal data as a list")
        << "personal" << QByteArray(R"({"status":"1","data":[]})") << "refused:object is not Map";
    QTest::newRow("follow-up without object")
        << "add followup" << QByteArray(R"({"status":"1","followup":"x"})") << "refused:followup object is not Map";
    QTest::newRow("label without object")
        << "add label" << QByteArray(R"({"status":"1"})") << "refused:label object is not Map";
    // The status says success, but there is no changed row to show, so the server's own message
    // becomes the refusal. Saving labels without a list works the same way.
    QTest::newRow("lock without row") << "unlock" << QByteArray(R"({"status":"1","message":"Try later"})")
                                      << "refused:Try later";
    QTest::newRow("labels without list") << "update labels" << QByteArray(R"({"status":"1","message":"Nothing"})")
                                         << "refused:Nothing";
    QTest::newRow("details without customer")
        << "details" << QByteArray(R"({"status":"1","response":{}})") << "unexpected";
    QTest::newRow("template file number") << "template" << QByteArray(R"({"status":"1","file":3})") << "unexpected";
    QTest::newRow("counts not an object") << "counts" << QByteArray(R"({"status":"1","data":[]})") << "ok";
    // A total of 0 does not excuse the missing list.
    QTest::newRow("like list without list")
        << "like list" << QByteArray(R"({"status":"1","response":{"total":0}})") << "unexpected";
    QTest::newRow("lock limits") << "limits"
                                 << QByteArray(R"({"status":"1","response":{"global":{"name":"G"},"ams":{}}})") << "ok";
}

void TestCrmRemoteRepository::replyShapes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(reply);
    QCOMPARE(crmOutcome(call(name)), outcome);
}

// Checks values the outcome tables can't show: which labels count as updated, and how totals and
// optional parts of the lists are read.
void TestCrmRemoteRepository::labelManagerFlags()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    const QByteArray label = R"("label_name":"L","created_at":"2024-05-01")";
    // Four labels that differ in is_updated: the text " 1 " with blanks, the number 1, the text
    // "true", and no flag. The first two count as updated and the last two don't, and none of them
    // fails the reply.
    answer(R"({"status":"1","response":[{"is_updated":" 1 ",)" + label + R"(},{"is_updated":1,)" + label
           + R"(},{"is_updated":"true",)" + label + R"(},{)" + label + "}]}");
    // No labels are sent; the four results come from the reply alone, in its order.
    const QList<CrmUpdatedLabelResult> results = await(m_repository.updateLabels({crmWho(), {}}));
    QCOMPARE(results.size(), 4);
    QCOMPARE(results[0].isUpdated, true);
    QCOMPARE(results[1].isUpdated, true);
    QCOMPARE(results[2].isUpdated, false);
    QCOMPARE(results[3].isUpdated, false);

    // The list's total and lock settings, and a follow-up list without "response".
    answer(
        R"({"status":"1","response":{"total":"37","Counts":{"All":"3"},"lock_settings":{"name":"G","po_lock_limit":5},
              "customer_list":[{"customer_id":"L-1","isLocked":"1"}]}})");
    CrmCustomerListApiParamsModel list;
    const CrmCustomerListResult got = await(m_repository.getCustomerList(list));
    // The total came as the text "37" and is held as a double.
    QCOMPARE(got.total, 37.0);
    QCOMPARE(got.counts.value("All").toString(), QStringLiteral("3"));
    QCOMPARE(got.lockSettings->poLockLimit, std::optional<QString>("5"));
    QVERIFY(got.leads.first().isLocked);
    // This total can't be read as a number and becomes 0, and the follow-up beside it is still
    // delivered. The reply has no list of managers either, which gives an empty one.
    answer(R"({"status":"1","response":{"total":"many","followup":[{"created_at":"2024-05-01"}]}})");
    const CrmFollowupListResult followups = await(m_repository.getCustomerFollowups({}));
    QCOMPARE(followups.total, 0.0);
    QCOMPARE(followups.followups.size(), 1);
    QVERIFY(followups.followupAmList.isEmpty());
}

// Follows the order of the account managers from the reply into the table and back out into the
// save request.
void TestCrmRemoteRepository::lockLimitRowsKeepTheReplyOrder()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    // Account managers sent out of sorted order.
    const QByteArray row = R"({"name":"%1","po_count":"%2"})";
    // Fills the row here, so the text it returns has no %1 or %2 left that the arg() calls below
    // could mistake for their own markers.
    const auto am = [&row](const char *name, const char *count) { return QString::fromLatin1(row).arg(name, count); };
    answer(QStringLiteral(R"({"status":"1","response":{"global":%1,"ams":{"44":%2,"12":%3,"2107":%4}}})")
               .arg(am("Global", "5"), am("Lena", "1"), am("Daniel", "2"), am("Omar", "3"))
               .toUtf8());
    const CrmLockLimitResponseModel table = await(m_repository.getLockLimitData(crmWho()));
    QStringList keys;
    QStringList names;
    // Sorted as text the keys would be 12, 2107, 44 and as numbers 12, 44, 2107. The reply's 44,
    // 12, 2107 is neither, so a container that sorts its keys, as QJsonObject does, would be
    // caught.
    for (const auto &[key, model] : table.ams) {
        keys.append(key);
        names.append(model.name);
    }
    QCOMPARE(keys, (QStringList{"44", "12", "2107"}));
    QCOMPARE(names, (QStringList{"Lena", "Daniel", "Omar"}));

    // The save sends the rows in that order.
    const QString setdata = CrmLockLimitTable::fromResponse(table).setdataParam();
    answer(R"({"status":"1"})");
    await(m_repository.setLockLimitData({crmWho(), setdata}));
    const QString sent = m_server.lastRequest().fields.value(QStringLiteral("setdata_param"));
    // Keeps the part before the "Quoted" section, so the searches below find the managers' places
    // within the first section only.
    const QString po = sent.left(sent.indexOf(QStringLiteral("\"Quoted\"")));
    // The quotes belong to the search: they keep a short key from matching digits inside a longer
    // one or inside a value.
    const qsizetype global = po.indexOf(QStringLiteral("\"global\""));
    const qsizetype lena = po.indexOf(QStringLiteral("\"44\""));
    const qsizetype daniel = po.indexOf(QStringLiteral("\"12\""));
    const qsizetype omar = po.indexOf(QStringLiteral("\"2107\""));
    // indexOf gives -1 for a missing key. With global at 0 or more and each place greater than the
    // one before, the single check also proves that the four keys are there.
    QVERIFY2(global >= 0 && global < lena && lena < daniel && daniel < omar, qPrintable(sent));
}

// Walks through a whole import: the workbook is uploaded, the reply names a result file, and that
// file is fetched and saved in the downloads folder under a free name.
void TestCrmRemoteRepository::importSavesTheResultBesideOlderOnes()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("tok-imp")));
    QTemporaryDir downloads;
    QTemporaryDir source;
    const QString leads = source.filePath(QStringLiteral("leads.xlsx"));
    const QByteArray upload = xlsxLibraryWorkbook({{"company_name", "email"}, {"Acme", "a@acme.test"}});
    QVERIFY(!upload.isEmpty());
    {
        // The inner block closes the file, so its bytes are on disk before the repository opens
        // it.
        QFile file(leads);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(upload);
    }
    const QByteArray result = xlsxLibraryWorkbook({{"company_name", "result"}, {"Acme", "Imported"}});
    // The reply gives valid_count as a number and invalid_count as a text; the count is expected
    // as the text "1" further down.
    m_server.handle(QStringLiteral("/api/crm-import-bulk-leads"), [this](const LoopbackRequest &) {
        const QString file = m_server.url(QStringLiteral("/files/crm/result_17.xlsx"));
        return LoopbackResponse::json(QStringLiteral(R"({"status":"1","message":"1 leads imported","valid_count":1,)"
                                                     R"("invalid_count":"0","file":"%1"})")
                                          .arg(file)
                                          .toUtf8());
    });
    // The result is captured by value, so the handler does not depend on this function's local
    // variable.
    m_server.handle(QStringLiteral("/files/crm/result_17.xlsx"), [result](const LoopbackRequest &) {
        return LoopbackResponse{200, result, "application/octet-stream"};
    });
    {
        // Puts an older file under the name the result will ask for. The import must leave it
        // alone and choose another name.
        QFile older(QDir(downloads.path()).filePath(QStringLiteral("result_17.xlsx")));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    // Each callback keeps the latest count, so after the import the variables hold the final ones.
    qint64 sent = 0, received = 0;
    const HttpProgress onSend = [&sent](qint64 done, qint64) { sent = done; };
    const HttpProgress onReceive = [&received](qint64 done, qint64) { received = done; };
    // The name shown to the server differs from the name on disk, so the check on the uploaded
    // file name can tell which of the two was sent. The third value is an empty manager, still
    // sent as am_id.
    CrmImportBulkLeadsParamsModel params{
        QStringLiteral("India"), QStringLiteral("IN"), QString(), crmWho(), QStringLiteral("my leads.xlsx"), leads};
    // The progress callback for receiving comes before the one for sending. Both have the same
    // type, so the compiler would not notice a swap.
    const CrmImportBulkLeadsResponseModel done =
        await(m_repository.importBulkLeads(downloads.path(), onReceive, onSend, params));

    QCOMPARE(done.validCount, std::optional<QString>("1"));
    QCOMPARE(done.message, QStringLiteral("1 leads imported"));
    // The number goes before the extension, so the file still opens as a workbook. The returned
    // path is the saved file, no longer the address from the reply.
    QCOMPARE(QFileInfo(done.file).fileName(), QStringLiteral("result_17 (2).xlsx"));
    QCOMPARE(QFileInfo(done.file).absolutePath(), QFileInfo(downloads.path()).absoluteFilePath());
    QFile saved(done.file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), result);
    QFile older(QDir(downloads.path()).filePath(QStringLiteral("result_17.xlsx")));
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older"));
    // The upload count may be larger than the workbook, as the form around it is sent too; the
    // download is the bare file, so its count must match exactly.
    QVERIFY(sent >= upload.size());
    QCOMPARE(received, qint64(result.size()));

    const QList<LoopbackRequest> &requests = m_server.requests();
    // One request for the upload and one for the result, in that order.
    QCOMPARE(requests.size(), 2);
    const LoopbackRequest &post = requests.at(0);
    QCOMPARE(post.header("authorization"), QByteArray("token tok-imp"));
    // The am_id is present although it is empty, and the file part comes after all the text
    // fields.
    QCOMPARE(crmFieldNames(post), QStringList({"country", "country_iso2", "am_id", "partner_id", "user_id", "role",
                                               "loggedin_pid", "loggedin_uid", "loggedin_role", "file"}));
    QCOMPARE(post.files.size(), 1);
    QCOMPARE(post.files.first().fileName, QStringLiteral("my leads.xlsx"));
    QCOMPARE(post.files.first().contentType, QByteArray("application/octet-stream"));
    // The bytes arrive unchanged, and the content type is the general one even for a workbook.
    QCOMPARE(post.files.first().data, upload);
    const LoopbackRequest &fetch = requests.at(1);
    // The token goes with the upload but not with the fetch of the result file.
    QVERIFY(fetch.header("authorization").isEmpty());
    QCOMPARE(fetch.header("accept-encoding"), QByteArray("*"));
}

// An "@" at the start of the file column stands for the test server's own address, which isn't
// known when the table is written.
void TestCrmRemoteRepository::importRefusals_data()
{
    QTest::addColumn<QString>("file");   // the reply's "file"; "-" for none
    QTest::addColumn<int>("fileStatus"); // what the result address answers
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("savedName"); // the one file left in Downloads, or empty

    // With no file named there is nothing to save, so the server's message is reported as a
    // refusal, although the status was 1.
    QTest::newRow("no result file") << "-" << 200 << "refused:3 leads checked"
                                    << "";
    // The result is fetched just from the server the import went to; a file on another host ends
    // the import and leaves nothing in the folder.
    QTest::newRow("another host") << "http://203.0.113.9/files/r.xlsx" << 200 << "unexpected"
                                  << "";
    QTest::newRow("no web address") << "file:///etc/passwd" << 200 << "unexpected"
                                    << "";
    // A 404 fails the import, and its body must not be left behind as if it were the result.
    QTest::newRow("failed fetch leaves nothing") << "@/files/r.xlsx" << 404 << "unexpected"
                                                 << "";
    // The %2F parts decode to slashes. Just the last piece of the path is used as the name, so the
    // file stays inside the folder, and ".xlsx" is added because "evil.sh" does not end in it.
    QTest::newRow("a name that climbs out") << "@/files/..%2F..%2Fevil.sh" << 200 << "ok"
                                            << "evil.sh.xlsx";
    // An address without a host is completed with the server's own.
    QTest::newRow("relative address") << "/files/result.xlsx" << 200 << "ok"
                                      << "result.xlsx";
}

void TestCrmRemoteRepository::importRefusals()
{
    QFETCH(QString, file);
    QFETCH(int, fileStatus);
    QFETCH(QString, outcome);
    QFETCH(QString, savedName);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    QTemporaryDir downloads;
    QTemporaryDir source;
    const QString leads = source.filePath(QStringLiteral("leads.csv"));
    {
        QFile f(leads);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("company_name,email\nAcme,a@acme.test\n");
    }
    // Swaps the "@" for the server's address; the other values, "-" included, go on as they are.
    const QString address = file.startsWith(QLatin1Char('@')) ? m_server.url(file.mid(1)) : file;
    // Leaves "file" out of the reply altogether for "-", so that row tests a missing member, not
    // an empty one.
    m_server.handle(QStringLiteral("/api/crm-import-bulk-leads"), [address](const LoopbackRequest &) {
        QJsonObject reply{{"status", "1"}, {"message", "3 leads checked"}};
        if (address != QLatin1String("-"))
            reply.insert("file", address);
        return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    });
    // Answers the fetch of the result file, since just the import path has a handler of its own
    // here.
    m_server.setFallback([fileStatus](const LoopbackRequest &) {
        return LoopbackResponse{fileStatus, "bytes", "text/plain"};
    });
    CrmImportBulkLeadsParamsModel params{QString(), QString(), QString(), crmWho(), QStringLiteral("leads.csv"), leads};
    const QString got = crmOutcome(failureOf(m_repository.importBulkLeads(downloads.path(), {}, {}, params)));
    QVERIFY2(got.startsWith(outcome), qPrintable(got));
    // Hidden files are listed too, so a partly written file under a dot name would also be
    // noticed.
    const QStringList left = QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden);
    // The whole folder is compared: a successful import leaves exactly one file and a failed one
    // leaves none.
    QCOMPARE(left, savedName.isEmpty() ? QStringList() : QStringList{savedName});
    // The upload is then the only request; no fetch is tried without an address.
    if (file == QLatin1String("-"))
        QCOMPARE(m_server.requests().size(), 1);
}

// A workbook past the bound is refused before a byte of it is read or sent.
void TestCrmRemoteRepository::importFileBoundedBeforeItIsRead()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    QTemporaryDir downloads;
    QTemporaryDir source;
    const QString leads = source.filePath(QStringLiteral("huge.xlsx"));
    {
        QFile f(leads);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that must be refused, so the test also pins
        // where the limit lies.
        QVERIFY(f.resize(CrmRemoteRepository::kMaxImportFileBytes + 1)); // sparse: no disk taken
    }
    m_server.clearRequests();
    CrmImportBulkLeadsParamsModel params{QString(), QString(), QString(), crmWho(), QStringLiteral("huge.xlsx"), leads};
    const QString got = crmOutcome(failureOf(m_repository.importBulkLeads(downloads.path(), {}, {}, params)));
    // The whole text is compared, because it is a message meant to be shown.
    QCOMPARE(got, QStringLiteral("refused:The file is too large to import."));
    // The size must be checked before the upload starts; a check made while sending would already
    // have left a request here.
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Gives the test a QCoreApplication, which Qt's networking needs to deliver its events, without
// asking for a display.
QTEST_GUILESS_MAIN(TestCrmRemoteRepository)
#include "test_crm_remote_repository.moc"

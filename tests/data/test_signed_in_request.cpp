/*
 * Sends requests through SignedInRequest to a loopback HTTP server and checks both what arrived
 * there and what the caller gets back. Each test puts a session in place with SessionTestScope
 * where it needs one, sets the server's answer, awaits the call and then looks at the last
 * request, the result or the exception. The status rules and the reply reader are also tried
 * directly on decoded objects. The server and its current answer are shared by the tests, so init
 * resets both before each one.
 */
#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QThread>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// This is the name of an environment value, not an address; initTestCase points it at the loopback
// server.
const QString kEndpoint = QStringLiteral("SIGNED_IN_TEST_API_URL");

// Only the state of a signed-in session is replaced, so a session that is still signing in keeps
// its role and the token "secret-1".
Session sessionIn(Session::State state, const QString &role)
{
    Session session = SessionTestScope::signedIn(role, QStringLiteral("secret-1"));
    session.state = state;
    return session;
}

} // namespace

// The signed-in request builder and the reply reader, against a loopback server.
class TestSignedInRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void roleFieldsAndTokenHeader_data();
    void roleFieldsAndTokenHeader();
    void followsTheSessionOfTheMoment();
    void withoutRoleFieldsKeepsTheHeader();
    void callerTokenReplacesTheSessions_data();
    void callerTokenReplacesTheSessions();
    void requireOkRefusesOtherStatuses_data();
    void requireOkRefusesOtherStatuses();
    void refusalIsAnAppUnknownException();
    void successIsStatusExactlyOne_data();
    void successIsStatusExactlyOne();
    void namedRulesOfTheStatus_data();
    void namedRulesOfTheStatus();
    void readerRefusesMissingAndMistypedFields_data();
    void readerRefusesMissingAndMistypedFields();
    void readerReadsTextHoldingJson();
    void replyCapsFitTheCall_data();
    void replyCapsFitTheCall();
    void replyPastItsCapIsRefused();
    void largeRepliesReadAsSmallOnes();
    void recordsOfALargeReplyAreReadOnAWorker_data();
    void recordsOfALargeReplyAreReadOnAWorker();

private:
    // The answer holds for later requests until the next call replaces it. Body and status are
    // captured by value because the handler runs after this method has returned.
    void answer(const QByteArray &body, int status = 200)
    {
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    LoopbackHttpServer m_server;
};

void TestSignedInRequest::initTestCase()
{
    // The server must be listening before its URL is asked for, and a failure here stops the whole
    // run.
    QVERIFY(m_server.listen() != 0);
    TestSupport::setEnvValue(kEndpoint, m_server.url(QStringLiteral("/api/signed-in")));
}

void TestSignedInRequest::init()
{
    // Qt Test runs init before each data row too, so no row can see the request or the answer of
    // the row before it.
    m_server.clearRequests();
    answer(R"({"status":"1","data":{}})");
}

void TestSignedInRequest::roleFieldsAndTokenHeader_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<QStringList>("keys"); // the form's keys, in order
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QByteArray>("authorization");

    // The caller's own field comes first and the session's fields follow in this order; the order
    // is checked on the built fields.
    const QStringList signedIn{"own", "loggedin_role", "loggedin_pid", "loggedin_uid"};
    const QByteArray header("token secret-1");
    QTest::newRow("administrator: no user id")
        << sessionIn(Session::State::signedIn, "admin") << signedIn << "" << header;
    QTest::newRow("partner: no user id") << sessionIn(Session::State::signedIn, "partner") << signedIn << "" << header;
    QTest::newRow("user: its user id") << sessionIn(Session::State::signedIn, "user") << signedIn << "U-1" << header;
    QTest::newRow("guest: its user id") << sessionIn(Session::State::signedIn, "guest") << signedIn << "U-1" << header;
    // The token goes out but no role fields are added: the "loggedin_role" among the keys is the
    // caller's own.
    QTest::newRow("signing in: the header alone")
        << sessionIn(Session::State::signingIn, "partner") << QStringList{"own", "loggedin_role"} << "" << header;
    QTest::newRow("signed out: neither") << Session() << QStringList{"own", "loggedin_role"} << "" << QByteArray();
    // Only the token is emptied. The session still counts as signed in, so its role fields are
    // expected in full.
    Session emptyToken = sessionIn(Session::State::signedIn, "user");
    emptyToken.token.clear();
    // "token " is sent; the server's header parsing drops the trailing space.
    QTest::newRow("empty token: the word alone") << emptyToken << signedIn << "U-1" << QByteArray("token");
}

void TestSignedInRequest::roleFieldsAndTokenHeader()
{
    QFETCH(Session, session);
    QFETCH(QStringList, keys);
    QFETCH(QString, uid);
    QFETCH(QByteArray, authorization);
    // The session is the current one for as long as this object lives, so it has to outlast the
    // request built below.
    const SessionTestScope scope(session);

    // An own field named like a role field keeps its place and takes the session's value.
    const RequestFields own{{"own", "1"}, {"loggedin_role", "mine"}};
    await(SignedInRequest::post(kEndpoint, own));

    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.header("authorization"), authorization);
    // This looks at the header before it is sent, where an empty token still gives "token " with
    // its trailing space; the value received above has lost it.
    if (session.holdsRecord())
        QCOMPARE(SignedInRequest::tokenHeaders().value(0).second,
                 SignedInRequest::tokenHeaderValue(session.token).toUtf8());
    QCOMPARE(SignedInRequest::tokenHeaderValue(QString()), QStringLiteral("token "));
    // An empty expected value stands for no header at all, which the comparison of values above
    // cannot show by itself.
    QCOMPARE(sent.headers.contains("authorization"), !authorization.isEmpty());
    // The received fields list their keys in sorted order, so the expected keys are sorted first.
    // The order in which they were built is checked next, on the builder's own result.
    QCOMPARE(QStringList(sent.fields.keys()), [&] {
        QStringList sorted = keys;
        sorted.sort();
        return sorted;
    }());
    QCOMPARE(SignedInRequest::fields(own).keys(), keys);
    if (session.isSignedIn()) {
        // The caller passed "mine" for this field, so finding the session's role here proves that
        // the session's value wins.
        QCOMPARE(sent.fields.value("loggedin_role"), session.role);
        QCOMPARE(sent.fields.value("loggedin_pid"), QStringLiteral("P-1"));
        QCOMPARE(sent.fields.value("loggedin_uid"), uid);
    } else {
        QCOMPARE(sent.fields.value("loggedin_role"), QStringLiteral("mine"));
    }
}

void TestSignedInRequest::followsTheSessionOfTheMoment()
{
    // A request names whoever is signed in when it is built, not when its caller was made.
    const RequestFields own{{"n", "1"}};
    {
        // The inner block bounds both scopes, so that the last request of this test is built after
        // they have ended.
        const SessionTestScope first(sessionIn(Session::State::signedIn, "user"));
        await(SignedInRequest::post(kEndpoint, own));
        QCOMPARE(m_server.lastRequest().fields.value("loggedin_uid"), QStringLiteral("U-1"));
        Session other = sessionIn(Session::State::signedIn, "partner");
        other.partnerId = QStringLiteral("P-2");
        other.token = QStringLiteral("secret-2");
        // The second scope takes over while the first is still alive. The same fields are posted
        // again, so a changed partner id and token can only come from the session.
        const SessionTestScope second(other);
        await(SignedInRequest::post(kEndpoint, own));
        QCOMPARE(m_server.lastRequest().fields.value("loggedin_pid"), QStringLiteral("P-2"));
        QCOMPARE(m_server.lastRequest().header("authorization"), QByteArray("token secret-2"));
    }
    // Both scopes are gone, so the same call now carries neither the header nor the role fields.
    await(SignedInRequest::post(kEndpoint, own));
    QVERIFY(!m_server.lastRequest().headers.contains("authorization"));
    QVERIFY(!m_server.lastRequest().fields.contains("loggedin_pid"));
}

void TestSignedInRequest::withoutRoleFieldsKeepsTheHeader()
{
    const SessionTestScope scope(sessionIn(Session::State::signedIn, "user"));
    // The session is signed in, so its role fields would be added by the usual builder; here only
    // the caller's field may arrive while the token still goes along.
    HttpRequest request = SignedInRequest::buildWithoutRoleFields(kEndpoint, {{"partner", "P-9"}});
    await(SignedInRequest::send(request));
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.header("authorization"), QByteArray("token secret-1"));
    QCOMPARE(QStringList(sent.fields.keys()), QStringList{"partner"});
}

void TestSignedInRequest::callerTokenReplacesTheSessions_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QByteArray>("header");
    const Session signedIn = sessionIn(Session::State::signedIn, "user");
    QTest::newRow("caller's token over the session's") << signedIn << "caller-2" << QByteArray("token caller-2");
    // An empty token counts as none given and leaves the session's token in the header.
    QTest::newRow("no token given: the session's") << signedIn << "" << QByteArray("token secret-1");
    QTest::newRow("signed out: the caller's alone") << Session() << "caller-2" << QByteArray("token caller-2");
}

void TestSignedInRequest::callerTokenReplacesTheSessions()
{
    QFETCH(Session, session);
    QFETCH(QString, token);
    QFETCH(QByteArray, header);
    const SessionTestScope scope(session);
    const HttpRequest request = SignedInRequest::buildWithToken(kEndpoint, token, {{"own", "1"}});
    // The headers are counted, not just looked up, because a session's token left beside the
    // caller's would be a second header of the same name. Case is ignored, as HTTP header names
    // have none.
    int tokenHeaders = 0;
    for (const auto &entry : request.headers)
        tokenHeaders += entry.first.compare(SignedInRequest::tokenHeaderName, Qt::CaseInsensitive) == 0;
    QCOMPARE(tokenHeaders, 1);
    await(SignedInRequest::send(request));
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.header("authorization"), header);
    QCOMPARE(sent.fields.value("own"), QStringLiteral("1"));
    // The caller's token replaces the header alone: the role fields still depend on the session,
    // so the signed-out row sends a token without them.
    QCOMPARE(sent.fields.contains("loggedin_role"), session.isSignedIn());
}

void TestSignedInRequest::requireOkRefusesOtherStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("200") << 200;
    // HTTP counts 201 and 203 as successes too, yet requireOk accepts 200 alone.
    QTest::newRow("201") << 201;
    QTest::newRow("203") << 203;
}

void TestSignedInRequest::requireOkRefusesOtherStatuses()
{
    QFETCH(int, status);
    // The body reports success in each row, so the HTTP status is the one thing that can cause the
    // refusal.
    answer(R"({"status":"1","message":"Created"})", status);
    const HttpReply reply = await(SignedInRequest::send(SignedInRequest::build(kEndpoint)));
    // The reply with another status still reaches the caller whole: send does not judge it,
    // requireOk does.
    QCOMPARE(reply.statusCode, status);
    // The exception is kept past the catch so that it can be tested against several types below;
    // null means that nothing was thrown.
    std::exception_ptr error;
    try {
        requireOk(reply, "The test list");
    } catch (...) {
        error = std::current_exception();
    }
    if (status == 200) {
        QVERIFY(!error);
        return;
    }
    // A plain failure, no AppException: callers hand it to the global error handler.
    const auto failure = as<ReplyFormatError>(error);
    QVERIFY(failure.has_value());
    QVERIFY(!isAppException(error));
    QCOMPARE(QString::fromUtf8(failure->what()),
             QStringLiteral("The test list answered with HTTP %1 instead of 200").arg(status));
}

void TestSignedInRequest::refusalIsAnAppUnknownException()
{
    // This answer comes with HTTP 200, so the 404 expected below is the exception's own code and
    // not the server's.
    answer(R"({"status":0,"message":"Session expired"})");
    const auto refusal = as<AppUnknownException>(failureOf(SignedInRequest::post(kEndpoint)));
    QVERIFY(refusal.has_value());
    QCOMPARE(refusal->message(), QStringLiteral("Session expired"));
    QCOMPARE(refusal->statusCode(), 404);
}

void TestSignedInRequest::successIsStatusExactlyOne_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome"); // "ok", "refused" (AppUnknownException), or "unexpected"
    QTest::newRow("text 1") << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("number 1") << QByteArray(R"({"status":1})") << "ok";
    QTest::newRow("text 0") << QByteArray(R"({"status":"0","message":"Locked"})") << "refused";
    QTest::newRow("number 0") << QByteArray(R"({"status":0,"message":"Locked"})") << "refused";
    // A zero needs a message to count as a refusal; without one there is nothing to tell the user
    // and the reply is merely unexpected.
    QTest::newRow("0 without a message") << QByteArray(R"({"status":"0"})") << "unexpected";
    // The whole value is compared, so a text that starts with 1 or contains a 0 is neither a
    // success nor a refusal.
    QTest::newRow("10") << QByteArray(R"({"status":"10","message":"Locked"})") << "unexpected";
    QTest::newRow("number 10") << QByteArray(R"({"status":10})") << "unexpected";
    QTest::newRow("-1") << QByteArray(R"({"status":"-1"})") << "unexpected";
    QTest::newRow("01") << QByteArray(R"({"status":"01"})") << "unexpected";
    // Blanks are not trimmed away before the comparison.
    QTest::newRow("blank before 1") << QByteArray(R"({"status":" 1"})") << "unexpected";
    QTest::newRow("blank after 1") << QByteArray(R"({"status":"1 "})") << "unexpected";
    QTest::newRow("1.0") << QByteArray(R"({"status":1.5})") << "unexpected";
    // A JSON true is not taken for the number 1.
    QTest::newRow("true") << QByteArray(R"({"status":true})") << "unexpected";
    QTest::newRow("empty") << QByteArray(R"({"status":""})") << "unexpected";
    QTest::newRow("none") << QByteArray(R"({"message":"Done"})") << "unexpected";
}

void TestSignedInRequest::successIsStatusExactlyOne()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const QJsonObject object = decodeReplyObject(reply);
    QCOMPARE(isStatusOne(object), outcome == QLatin1String("ok"));
    // The expected value is worked out from the raw member: the text "0" and the number 0 both
    // read as "0", while "10" does not. It also holds for the zero without a message, whose
    // outcome is nevertheless "unexpected".
    QCOMPARE(isStatusZero(object), object.value(QLatin1String("status")).toVariant().toString() == QLatin1String("0"));
    std::exception_ptr error;
    try {
        requireStatusOne(object, "The test call");
    } catch (...) {
        error = std::current_exception();
    }
    if (outcome == QLatin1String("ok")) {
        QVERIFY(!error);
        return;
    }
    QVERIFY(error);
    if (outcome == QLatin1String("refused")) {
        const auto refusal = as<AppUnknownException>(error);
        QVERIFY(refusal.has_value());
        QCOMPARE(refusal->message(), QStringLiteral("Locked"));
        return;
    }
    // Never a success and never a refusal of the family: an unexpected reply.
    QVERIFY(as<ReplyFormatError>(error).has_value());
    QVERIFY(!isAppException(error));
}

void TestSignedInRequest::namedRulesOfTheStatus_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("reply");
    // "ok", "refused" (AppUnknownException with the message), "refused empty", "own refusal" and
    // "own unknown" (the call's failures), or "unexpected" (ReplyFormatError).
    QTest::addColumn<QString>("outcome");
    // These names only choose the branch in the test method; each stands for a different way of
    // treating a status other than one.
    const QString own = QStringLiteral("the call's failures");
    const QString anyZero = QStringLiteral("any zero refuses");
    const QString unlessOne = QStringLiteral("all but one refuses");
    QTest::newRow("own: 1") << own << QByteArray(R"({"status":1})") << "ok";
    QTest::newRow("own: 0") << own << QByteArray(R"({"status":"0","message":"Locked"})") << "own refusal";
    // The first of the call's failures takes a zero; the second takes whatever is neither one nor
    // zero, a missing status included.
    QTest::newRow("own: 2") << own << QByteArray(R"({"status":"2","message":"Locked"})") << "own unknown";
    QTest::newRow("own: 10") << own << QByteArray(R"({"status":"10"})") << "own unknown";
    QTest::newRow("own: none") << own << QByteArray(R"({"message":"Done"})") << "own unknown";
    // The call's failure returns normally here, and requireStatusOne must still throw, or a
    // refused reply would pass as a success.
    QTest::newRow("own: failure that throws nothing")
        << QStringLiteral("silent failures") << QByteArray(R"({"status":"0"})") << "unexpected";
    QTest::newRow("any zero: 1") << anyZero << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("any zero: 0") << anyZero << QByteArray(R"({"status":"0","message":"Locked"})") << "refused";
    // One zero digit anywhere is enough under this rule: "10" refuses with its message, though
    // requireStatusOne finds the same status unexpected. "2" has no zero and stays unexpected.
    QTest::newRow("any zero: 10") << anyZero << QByteArray(R"({"status":"10","message":"Locked"})") << "refused";
    // A message that is a number is turned into text, so 7 arrives as "7".
    QTest::newRow("any zero: number 0, message a number")
        << anyZero << QByteArray(R"({"status":0,"message":7})") << "refused 7";
    QTest::newRow("any zero: 2") << anyZero << QByteArray(R"({"status":"2","message":"Locked"})") << "unexpected";
    QTest::newRow("any zero: none") << anyZero << QByteArray(R"({"message":"Locked"})") << "unexpected";
    QTest::newRow("unless one: 1") << unlessOne << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("unless one: 0") << unlessOne << QByteArray(R"({"status":"0","message":"Locked"})") << "refused";
    QTest::newRow("unless one: 2") << unlessOne << QByteArray(R"({"status":"2","message":"Locked"})") << "refused";
    // This rule refuses even when there is nothing to read: no status and no message give a
    // refusal with an empty message.
    QTest::newRow("unless one: none, no message") << unlessOne << QByteArray(R"({})") << "refused empty";
}

void TestSignedInRequest::namedRulesOfTheStatus()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const QJsonObject object = decodeReplyObject(reply);
    std::exception_ptr error;
    try {
        // The two failures throw different words, so the test can tell which of them was called.
        if (rule == QLatin1String("the call's failures"))
            requireStatusOne(object, StatusFailures{[](const QJsonObject &) { throw std::runtime_error("refusal"); },
                                                    [](const QJsonObject &) { throw std::runtime_error("unknown"); }});
        else if (rule == QLatin1String("silent failures"))
            requireStatusOne(object, StatusFailures{[](const QJsonObject &) {}, {}});
        else if (rule == QLatin1String("any zero refuses"))
            requireStatusOneRefusingAnyZero(object, "The test call");
        else
            refuseUnlessStatusOne(object);
    } catch (...) {
        error = std::current_exception();
    }
    if (outcome == QLatin1String("ok")) {
        QVERIFY(!error);
        return;
    }
    QVERIFY(error);
    // The outcome's first word gives the kind of exception and the rest its details: "own unknown"
    // expects a runtime_error saying "unknown".
    if (outcome.startsWith(QLatin1String("own "))) {
        const auto thrown = as<std::runtime_error>(error);
        QVERIFY(thrown.has_value());
        QCOMPARE(QString::fromUtf8(thrown->what()), outcome == QLatin1String("own refusal") ? "refusal" : "unknown");
        return;
    }
    if (outcome.startsWith(QLatin1String("refused"))) {
        const auto refusal = as<AppUnknownException>(error);
        QVERIFY(refusal.has_value());
        // Plain "refused" stands for the message "Locked", "refused empty" for no message, and the
        // one remaining form, "refused 7", for the number read as text.
        const QString message = outcome == QLatin1String("refused")         ? QStringLiteral("Locked")
                                : outcome == QLatin1String("refused empty") ? QString()
                                                                            : QStringLiteral("7");
        QCOMPARE(refusal->message(), message);
        QCOMPARE(refusal->statusCode(), 404);
        return;
    }
    QVERIFY(as<ReplyFormatError>(error).has_value());
    QVERIFY(!isAppException(error));
}

void TestSignedInRequest::readerRefusesMissingAndMistypedFields_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("read");  // text, requiredText, requiredObject, requiredArray, requiredFlag
    QTest::addColumn<QString>("error"); // empty: the read succeeds

    QTest::newRow("text present") << QByteArray(R"({"v":"a"})") << "text"
                                  << "";
    // Null is no error for an optional text. The required read below refuses the same null, and
    // reports it as not a text, while only an absent member is called missing.
    QTest::newRow("text null is none") << QByteArray(R"({"v":null})") << "text"
                                       << "";
    QTest::newRow("text mistyped") << QByteArray(R"({"v":5})") << "text"
                                   << "The record: \"v\" is not a text";
    QTest::newRow("required text missing") << QByteArray(R"({})") << "requiredText"
                                           << "The record: \"v\" is missing";
    QTest::newRow("required text null") << QByteArray(R"({"v":null})") << "requiredText"
                                        << "The record: \"v\" is not a text";
    QTest::newRow("object mistyped") << QByteArray(R"({"v":[1]})") << "requiredObject"
                                     << "The record: \"v\" is not an object";
    QTest::newRow("list mistyped") << QByteArray(R"({"v":{}})") << "requiredArray"
                                   << "The record: \"v\" is not a list";
    QTest::newRow("list present") << QByteArray(R"({"v":[]})") << "requiredArray"
                                  << "";
    QTest::newRow("flag as text") << QByteArray(R"({"v":"true"})") << "requiredFlag"
                                  << "The record: \"v\" is not true or false";
    // There is no record name in this error: the element is read by itself and knows just the list
    // it came from.
    QTest::newRow("element not an object") << QByteArray(R"({"v":[3]})") << "element"
                                           << "An element of \"v\" is not an object";
}

void TestSignedInRequest::readerRefusesMissingAndMistypedFields()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, read);
    QFETCH(QString, error);
    answer(reply);
    // None of these replies has a status, and post still returns them: it throws for a refusal but
    // does not demand a success.
    const QJsonObject object = await(SignedInRequest::post(kEndpoint));
    const char *record = "The record";
    try {
        // The results are thrown away, since a row is decided by whether the read throws and with
        // which text.
        if (read == QLatin1String("text"))
            (void)ReplyReader::text(object, "v", record);
        else if (read == QLatin1String("requiredText"))
            (void)ReplyReader::requiredText(object, "v", record);
        else if (read == QLatin1String("requiredObject"))
            (void)ReplyReader::requiredObject(object, "v", record);
        else if (read == QLatin1String("requiredArray"))
            (void)ReplyReader::requiredArray(object, "v", record);
        else if (read == QLatin1String("requiredFlag"))
            (void)ReplyReader::requiredFlag(object, "v", record);
        else
            (void)ReplyReader::objectElement(object.value("v").toArray().at(0), "v");
        // Only a read that threw nothing gets here, so a row with an expected error fails instead
        // of passing unnoticed.
        QVERIFY2(error.isEmpty(), "the read should have failed");
    } catch (const ReplyFormatError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
}

void TestSignedInRequest::readerReadsTextHoldingJson()
{
    // The back-end sometimes answers with a JSON text that holds the object.
    answer(R"("{\"status\":\"1\",\"file\":\"abc\",\"count\":12}")");
    // The body is a JSON string whose content is JSON again, so it has to be decoded twice before
    // the members can be read.
    const QJsonObject object = await(SignedInRequest::post(kEndpoint));
    QCOMPARE(ReplyReader::requiredText(object, "file"), QStringLiteral("abc"));
    // The number 12 is given as the text "12".
    QCOMPARE(jsonValueText(object.value("count")), QStringLiteral("12"));
    // A missing member gives none here, where requiredText would throw.
    QVERIFY(!ReplyReader::nonEmptyText(object, "missing").has_value());

    // A page that is not JSON fails as a wrongly formed reply although it came with HTTP 200.
    answer("<html>maintenance</html>");
    QVERIFY(as<ReplyFormatError>(failureOf(SignedInRequest::post(kEndpoint))).has_value());
}

void TestSignedInRequest::replyCapsFitTheCall_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("cap");
    // The type matters: a data row must be given exactly its column's type, and the products with
    // this constant are qint64 like the column.
    constexpr qint64 mib = 1024 * 1024;
    // The catalog is tied to the client's default by name, so its row follows a change of that
    // default; the other rows hold fixed sizes.
    QTest::newRow("the catalog") << "PRODUCTS_LIST_API_URL" << HttpClient::kDefaultMaxReplyBytes;
    QTest::newRow("a page of leads") << "CRM_CUSTOMER_LIST_API_URL" << 16 * mib;
    QTest::newRow("the order list") << "ORDER_MATRIX_ORDER_LIST_API_URL" << 64 * mib;
    QTest::newRow("a price list document") << "DOWNLOAD_PRICE_LIST_API_URL" << 64 * mib;
    QTest::newRow("one lead") << "CRM_CUSTOMER_DETAIL_API_URL" << 8 * mib;
    QTest::newRow("the change poll") << "VTX_SERVER_SUBSCRIPTION_API_URL" << 8 * mib;
    QTest::newRow("a sign-in") << "LOGIN_API_URL" << 8 * mib;
    QTest::newRow("a guide") << "CLI_GUI_API_URL" << 16 * mib;
    QTest::newRow("a datasheet") << "DATASHEET_API_URL" << 16 * mib;
    QTest::newRow("the category menu") << "PRODUCTS_CATEGORY_MENU" << 8 * mib;
    QTest::newRow("the partners") << "PARTNERS_LIST_API_URL" << 64 * mib;
    QTest::newRow("the gallery") << "GALLERY_API_URL" << 64 * mib;
    QTest::newRow("the software downloads") << "DOWNLOADS_SOFTWARE_API_URL" << 64 * mib;
    QTest::newRow("the countries") << "COUNTRIES_API_URL" << 64 * mib;
    QTest::newRow("the update check") << "CHECK_FOR_UPDATE_API_URL" << 8 * mib;
    QTest::newRow("an error report") << "REPORT_ERROR_LOG_API_URL" << 8 * mib;
}

void TestSignedInRequest::replyCapsFitTheCall()
{
    QFETCH(QString, key);
    QFETCH(qint64, cap);
    QCOMPARE(SignedInRequest::replyCapFor(key), cap);
    // Each of these builders has to set the cap on the request itself, as that is the value which
    // travels with it to the client.
    QCOMPARE(SignedInRequest::build(key).maxReplyBytes, std::optional<qint64>(cap));
    QCOMPARE(SignedInRequest::buildWithoutRoleFields(key).maxReplyBytes, std::optional<qint64>(cap));
    QCOMPARE(SignedInRequest::buildBare(key).maxReplyBytes, std::optional<qint64>(cap));
}

// A single record's call that gets more than its cap stops there, as the client's refusal.
void TestSignedInRequest::replyPastItsCapIsRefused()
{
    QByteArray huge = R"({"status":"1","data":")";
    // The filler alone is 1024 bytes over the cap, whatever the cap is. The reply is otherwise
    // valid and reports success, so its size is the one reason to fail.
    huge += QByteArray(SignedInRequest::replyCapFor(kEndpoint) + 1024, 'x');
    huge += R"("})";
    answer(huge);
    const auto failure = as<HttpClientFailure>(failureOf(SignedInRequest::post(kEndpoint)));
    QVERIFY(failure.has_value());
    QCOMPARE(*failure->description(), QStringLiteral("The server's reply is too large."));
}

// A reply of some MB is read on a worker, with the same refusal and the same object.
void TestSignedInRequest::largeRepliesReadAsSmallOnes()
{
    // These 3 MiB, or 3145728 bytes, match the padding of the row below that expects a worker.
    const QByteArray filler(3 * 1024 * 1024, 'x');
    answer(R"({"status":"0","message":"Locked","pad":")" + filler + R"("})");
    const auto refusal = as<AppUnknownException>(failureOf(SignedInRequest::post(kEndpoint)));
    QVERIFY(refusal.has_value());
    QCOMPARE(refusal->message(), QStringLiteral("Locked"));
    answer(R"({"status":"1","pad":")" + filler + R"("})");
    const QJsonObject read = await(SignedInRequest::post(kEndpoint));
    QCOMPARE(read.value(QStringLiteral("pad")).toString().size(), filler.size());
    // The closing quote and brace are left out, so the text is cut off. The parse failure has to
    // reach the caller instead of being lost on the worker.
    answer(R"({"status":"1","pad":")" + filler);
    QVERIFY(failureOf(SignedInRequest::post(kEndpoint)));
}

void TestSignedInRequest::recordsOfALargeReplyAreReadOnAWorker_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("onWorker");
    // The two paddings lie on either side of the size at which reading moves to a worker: 1024
    // bytes stay on the calling thread, 3145728 do not.
    QTest::newRow("a small reply, read here") << 1024 << false;
    QTest::newRow("a reply of some MB, read aside") << 3 * 1024 * 1024 << true;
}

// The reply is decoded once and its records read from that decode; a large one, both on a worker,
// with its refusal raised here all the same.
void TestSignedInRequest::recordsOfALargeReplyAreReadOnAWorker()
{
    QFETCH(int, padding);
    QFETCH(bool, onWorker);
    const QByteArray filler(padding, 'x');
    answer(R"({"status":"1","pad":")" + filler + R"(","rows":[1,2,3]})");
    // Null means that the reader was not called. The lambda writes to this variable by reference,
    // possibly from a worker, and it is looked at only after the await has ended.
    QThread *readOn = nullptr;
    const auto readRows = [&readOn](const ReadReply &read) {
        readOn = QThread::currentThread();
        return read.object().value(QStringLiteral("rows")).toArray().size();
    };
    // The template argument is the reader's result type; what the reader returns comes back
    // through the await.
    const qsizetype rows = await(SignedInRequest::readWith<qsizetype>(SignedInRequest::build(kEndpoint), readRows));
    QCOMPARE(rows, 3);
    // The test runs on the calling thread, so a different recorded thread means that the records
    // were read on a worker.
    QCOMPARE(readOn != QThread::currentThread(), onWorker);

    answer(R"({"status":"0","message":"Locked","pad":")" + filler + R"("})");
    // Without this reset the thread noted by the successful call would remain, and the last check
    // would fail.
    readOn = nullptr;
    const auto refusal = as<AppUnknownException>(
        failureOf(SignedInRequest::readWith<qsizetype>(SignedInRequest::build(kEndpoint), readRows)));
    QVERIFY(refusal.has_value());
    QCOMPARE(refusal->message(), QStringLiteral("Locked"));
    QVERIFY(!readOn); // a refused reply is never read
}

// The tests need an application object and event loop for the network calls but no window system,
// so the variant without a GUI is enough.
QTEST_GUILESS_MAIN(TestSignedInRequest)
#include "test_signed_in_request.moc"

/*
 * Checks how the status text in a server reply decides the outcome of signing in, asking for a
 * forgotten password and changing a password. A loopback server answers every endpoint with
 * whatever the running row has stored in the shared reply bytes, so a row must set them before it
 * calls the repository. The data function lists call, status and expected outcome; the test
 * function makes that call and matches the exception, or its absence, to the outcome.
 */
#include "data/repositories/remote/auth_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/login_remote_model.h"
#include "data/models/remote/params/auth_change_password_params_model.h"
#include "data/models/remote/params/auth_forget_password_params_model.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QtTest>

#include <stdexcept>

using TestSupport::as;
using TestSupport::failureOf;

// The statuses the sign-in, forgotten-password and change-password replies may carry: only the
// whole text "1" succeeds; a near miss is no success.
class TestAuthRemoteRepository final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statuses_data();
    void statuses();

private:
    LoopbackHttpServer m_server;
    // Read by the server's handler at the moment of a request, so the one handler set in
    // initTestCase serves every row.
    QByteArray m_reply;
};

void TestAuthRemoteRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.setFallback([this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
}

void TestAuthRemoteRepository::statuses_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("status");
    // 1 success; 0 a refusal with the server's message; 2 a plain failure with that message as
    // its text (a refused password change); -1 any other failure
    QTest::addColumn<int>("outcome");
    for (const char *call : {"login", "forget password", "change password"}) {
        const QString name = QString::fromLatin1(call);
        if (name != QLatin1String("login")) // a successful sign-in reply needs a whole profile besides
            QTest::addRow("%s, 1", call) << name << "1" << 1;
        // Status 0 leads to different exception types: a std::runtime_error for a password change,
        // an AppUnknownException for the other two calls.
        QTest::addRow("%s, 0", call) << name << "0" << (name == QLatin1String("change password") ? 2 : 0);
        // A looser comparison would let some of these through: "10" starts with 1, and "1 " equals
        // 1 once trimmed.
        for (const char *nearMiss : {"-1", "10", "20", "1 "})
            QTest::addRow("%s, \"%s\"", call, nearMiss) << name << QString::fromLatin1(nearMiss) << -1;
    }
    QTest::newRow("forget password, 2") << "forget password"
                                        << "2" << 0;
}

void TestAuthRemoteRepository::statuses()
{
    QFETCH(QString, call);
    QFETCH(QString, status);
    QFETCH(int, outcome);
    m_reply =
        QStringLiteral(R"({"status":"%1","message":"No such account","otp":"123456","data":{}})").arg(status).toUtf8();
    AuthRemoteRepository repository;
    // Stays null when the call succeeds.
    std::exception_ptr failure;
    if (call == QLatin1String("login"))
        failure = failureOf(repository.login(AuthLoginParamsModel{QStringLiteral("a@b.test"), QStringLiteral("pw")}));
    else if (call == QLatin1String("forget password"))
        failure = failureOf(repository.forgetPassword(AuthForgetPasswordParamsModel{QStringLiteral("a@b.test")}));
    else
        failure = failureOf(repository.changePassword(
            AuthChangePasswordParamsModel{QStringLiteral("a@b.test"), QStringLiteral("n3w!"), QStringLiteral("n3w!")}));
    if (outcome == 1) {
        QVERIFY(!failure);
        return;
    }
    QVERIFY(failure);
    // Empty if the exception is of another type. Outcome -1 accepts either case, so it asks for no
    // more than a failure.
    const auto refusal = as<AppUnknownException>(failure);
    if (outcome == 0) {
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), QStringLiteral("No such account"));
    }
    if (outcome == 2) {
        // Outcomes 0 and 2 carry the same message, so the exception type is what tells them apart.
        QVERIFY(!refusal);
        const auto plain = as<std::runtime_error>(failure);
        QVERIFY(plain);
        QCOMPARE(QString::fromUtf8(plain->what()), QStringLiteral("No such account"));
    }
}

QTEST_GUILESS_MAIN(TestAuthRemoteRepository)
#include "test_auth_remote_repository.moc"

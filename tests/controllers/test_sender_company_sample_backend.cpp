/*
 * Starts the sample back-end, signs in with the account of each data row and tries to save a
 * sender company through QuoteToolManagerController. The row says whether the save must succeed; a
 * refusal must also carry the back-end's message. After each row the session is ended and the
 * controllers are cleared, so the next account starts afresh.
 */
#include "controllers/auth_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;
using TestSupport::failureOf;

// The sample back-end keeps sender companies to administrators: a partner's save is refused,
// an administrator's accepted.
class TestSenderCompanySampleBackend final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void onlyAdministratorsSave_data();
    void onlyAdministratorsSave();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestSenderCompanySampleBackend::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
}

void TestSenderCompanySampleBackend::cleanup()
{
    // Qt Test calls cleanup() after each data row, not once per function. Sign-out is awaited, so
    // it has finished before the controllers are cleared.
    await(AuthController::instance().signOut());
    ControllerRegistry::clear();
}

void TestSenderCompanySampleBackend::onlyAdministratorsSave_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("administrator") << "admin@demo.vantorix.test"
                                   << "Admin#2025" << true;
    QTest::newRow("partner") << "partner@demo.vantorix.test"
                             << "Partner#2025" << false;
}

void TestSenderCompanySampleBackend::onlyAdministratorsSave()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    AuthLoginParamsModel login;
    login.email = email;
    login.password = password;
    await(AuthController::instance().login(login));
    // Confirms the session first, so that a refused save is down to the account's rights and not
    // to a failed login.
    QVERIFY(AuthController::instance().isLoggedIn());
    FromCompanyBranchParamsModel branch;
    branch.companyName = QStringLiteral("Vantorix Kenya");
    branch.country = QStringLiteral("Kenya");
    branch.email = QStringLiteral("ke@vantorix.test");
    branch.companyTel = QStringLiteral("+254700000000");
    branch.mobile = QStringLiteral("+254711111111");
    const std::exception_ptr failure = failureOf(QuoteToolManagerController::instance().saveFromCompany(branch));
    // A null failure means the save went through. Administrator: true against true; partner: false
    // against false.
    QCOMPARE(failure == nullptr, accepted);
    if (failure) {
        try {
            // An exception_ptr can be examined only by rethrowing it. An exception of another type
            // is not caught here and so does not pass as a refusal.
            std::rethrow_exception(failure);
        } catch (const AppException &e) {
            QCOMPARE(e.message(), QStringLiteral("Only administrators can save a company"));
        }
    }
}

QTEST_MAIN(TestSenderCompanySampleBackend)
#include "test_sender_company_sample_backend.moc"

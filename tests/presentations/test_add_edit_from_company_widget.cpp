/*
 * Drives the sender company form through its public accessors against an HTTP server on the local
 * machine, and checks what the user would see as well as what was posted. The setup points the
 * endpoints at that server and signs in once, and the tests then share that server, database and
 * session. Two flags decide whether the countries and company handlers answer normally or fail, so
 * a test changes the outcome by flipping a flag before it triggers a request. Controllers dropped
 * between tests keep company data from leaking, while the countries controller lives on and is
 * reloaded explicitly where its state matters.
 */
#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "presentations/menu/quote_tool/widgets/add_edit_from_company_widget.h"
#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/countries_load_source.h"

#include <QAbstractButton>
#include <QDir>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {
// Two countries with different phone codes, so a wrong pick shows up in the numbers: adding uses
// Kenya (+254) and editing uses India (+91).
const QByteArray kSenderCountries = R"([
 {"country_name":"Kenya","iso2":"KE","continent_code":"AF","phonecode":"+254","capital":"-","currency":"KES","symbol":"-","country_id":"KE","state_list":[]},
 {"country_name":"India","iso2":"IN","continent_code":"AS","phonecode":"+91","capital":"-","currency":"INR","symbol":"-","country_id":"IN","state_list":[]}])";
} // namespace

// The sender company form: its checks in order, the request (codes before numbers, no branch id
// when adding), the stored numbers split by their codes, and closing once saved even when the
// reload of the companies fails, and a failed countries list told in place with Retry.
class TestAddEditFromCompanyWidget final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void numberWithCode_data();
    void numberWithCode();
    void addChecksThenSendsAndCloses();
    void editSplitsStoredNumbers();
    void failedCountriesShownInPlaceWithRetry_data();
    void failedCountriesShownInPlaceWithRetry();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    // Held by pointer because it can only be made once the setup has run. Members are destroyed in
    // reverse order, so the session ends while the server, the database and the home directory
    // still exist.
    std::unique_ptr<SessionTestScope> m_session;
    bool m_branchesFail = false;
    bool m_countriesFail = false;
};

void TestAddEditFromCompanyWidget::initTestCase()
{
    // Set before the rest of the setup, so that configuration looked up through this variable
    // lands in the temporary directory and not in the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    CountriesLoadSource::install();
    // The flag is read on each request, not when the handler is registered, so one test can see a
    // failure and then a success from the same address.
    m_server.handle(QStringLiteral("/api/countries"), [this](const LoopbackRequest &) {
        if (m_countriesFail)
            return LoopbackResponse::json(R"({"message":"Countries are closed"})", 503);
        return LoopbackResponse::json(kSenderCountries);
    });
    // This failure is told by status "0" in the body, unlike the countries handler, which answers
    // with HTTP 503.
    m_server.handle(QStringLiteral("/api/quote-tool-from-company"), [this](const LoopbackRequest &) {
        if (m_branchesFail)
            return LoopbackResponse::json(R"({"status":"0","message":"Branches are down"})");
        return LoopbackResponse::json(R"({"status":"1","branch_list":[],"parent_company_list":[]})");
    });
    // Answers the paths that have no handler of their own, /api/save-from-company among them,
    // which is why saving succeeds in these tests.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","message":"ok"})"); });
    // Listening comes before the addresses are handed out, since they need the port.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // Set after the general call, so this value stands whatever that call wrote for the same key.
    TestSupport::setEnvValue(QStringLiteral("QUOTE_TOOL_FROM_COMPANY_API_URL"),
                             m_server.url(QStringLiteral("/api/quote-tool-from-company")));
    (void)AuthController::instance();
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("admin")));
}

// Qt Test runs this after each test function and after each data row. The countries flag is not
// reset here because the one test that sets it restores it through a scope guard.
void TestAddEditFromCompanyWidget::cleanup()
{
    QuoteToolController::deleteCurrent();
    ControllerRegistry::remove<QuoteToolManagerController>();
    m_server.clearRequests();
    m_branchesFail = false;
}

void TestAddEditFromCompanyWidget::numberWithCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("country");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("sent");
    // Kenya is passed here too, yet the typed +91 wins over its +254. The spaces around both parts
    // are dropped, so " +91 " and " 98765 " give "+9198765".
    QTest::newRow("own code") << " +91 " << true << " 98765 "
                              << "+9198765";
    QTest::newRow("no code: the country's") << "" << true << "98765"
                                            << "+25498765";
    QTest::newRow("neither: the number alone") << "" << false << "98765"
                                               << "98765";
}

void TestAddEditFromCompanyWidget::numberWithCode()
{
    QFETCH(QString, code);
    QFETCH(bool, country);
    QFETCH(QString, number);
    QFETCH(QString, sent);
    CountryRemoteModel kenya;
    kenya.phonecode = QStringLiteral("+254");
    QCOMPARE(AddEditFromCompanyWidget::numberWithCode(code, country ? std::optional(kenya) : std::nullopt, number),
             sent);
}

void TestAddEditFromCompanyWidget::addChecksThenSendsAndCloses()
{
    NotificationRecorder notifications;
    AddEditFromCompanyWidget dialog;
    dialog.resize(800, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The country typed below can only be matched once the list has arrived from the server.
    QTRY_VERIFY(dialog.pickers()->hasStarted());
    dialog.companyNameField()->setText(QStringLiteral("Vantorix Kenya"));
    // The domain has no dot, so the address is refused. The telephone is missing as well, but the
    // email is reported, which fixes the order of the two checks.
    dialog.emailField()->setText(QStringLiteral("ke@vantorix"));
    TestSupport::await(dialog.save());
    QCOMPARE(dialog.signalForReq(), std::optional(FromCompanyFormRequirePropertyEnum::email));
    dialog.emailField()->setText(QStringLiteral("ke@vantorix.test"));
    // Typed in lower case on purpose: it must still match "Kenya". The focus handler is called
    // directly, so the test does not depend on the window system moving the focus.
    dialog.pickers()->countryField()->field()->setText(QStringLiteral("kenya"));
    dialog.pickers()->countryFocusLost();
    QCOMPARE(dialog.telephoneCode(), QStringLiteral("+254")); // the first accepted country sets both codes
    TestSupport::await(dialog.save());
    QCOMPARE(dialog.signalForReq(), std::optional(FromCompanyFormRequirePropertyEnum::telephone));
    QTRY_COMPARE(notifications.lastBody(NotificationType::error),
                 QStringLiteral("Kindly provide the \u2731 required information"));
    dialog.telephoneField()->field()->setText(QStringLiteral("700000000"));
    dialog.mobileField()->field()->setText(QStringLiteral("711111111"));

    m_branchesFail = true; // saved, then the reload fails: closed all the same, the failure told alone
    QSignalSpy finished(&dialog, &AddEditFromCompanyWidget::finished);
    TestSupport::await(dialog.save());
    QCOMPARE(finished.count(), 1);
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Branches are down"));
    QCOMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Company added successfully"));
    // Counts over all three calls to save, so it also proves that the two refused attempts posted
    // nothing. Without it the loop below would pass when no request was found.
    const auto saves =
        std::count_if(m_server.requests().cbegin(), m_server.requests().cend(),
                      [](const LoopbackRequest &r) { return r.path == QLatin1String("/api/save-from-company"); });
    QCOMPARE(saves, 1);
    for (const LoopbackRequest &r : m_server.requests())
        if (r.path == QLatin1String("/api/save-from-company")) {
            // The field must be absent, not merely empty, when a company is added.
            QVERIFY(!r.fields.contains(QStringLiteral("branch_company_id")));
            QCOMPARE(r.fields.value(QStringLiteral("company_tel")), QStringLiteral("+254700000000"));
            QCOMPARE(r.fields.value(QStringLiteral("iso")), QStringLiteral("KE"));
        }
}

void TestAddEditFromCompanyWidget::editSplitsStoredNumbers()
{
    FromCompanyBranchRemoteModel branch;
    branch.branchCompanyId = QStringLiteral("B-7");
    branch.companyName = QStringLiteral("Vantorix India");
    branch.country = QStringLiteral("India");
    // Stored with its code in front: taking "+91" off "+912240000000" leaves the "2240000000"
    // expected in the field below.
    branch.companyTel = QStringLiteral("+912240000000");
    branch.mobile = QStringLiteral("98200");
    branch.phoneCode = QStringLiteral("+91");
    AddEditFromCompanyWidget dialog(branch);
    dialog.resize(800, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.telephoneField()->field()->text(), QStringLiteral("2240000000"));
    QCOMPARE(dialog.telephoneCode(), QStringLiteral("+91"));
    // The id has to survive into the request, as it is what tells an edit from an addition.
    QCOMPARE(dialog.request().branchCompanyId, std::optional<QString>(QStringLiteral("B-7")));

    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    // Saving an image does not create missing directories, so the path is made first.
    QDir().mkpath(dir);
    QVERIFY(dialog.grab().save(dir + QStringLiteral("/sender_company_dialog_en.png")));
}

// The sender form does not wait for the countries: when their load fails, the picker row says why
// in place of its fields (the connection sentence only for a lost connection) with Retry, which
// loads the list again and gives the fields back, instead of a country field with nothing to pick.
void TestAddEditFromCompanyWidget::failedCountriesShownInPlaceWithRetry_data()
{
    QTest::addColumn<bool>("connection");
    QTest::newRow("refusal") << false;
    QTest::newRow("connection") << true;
}

void TestAddEditFromCompanyWidget::failedCountriesShownInPlaceWithRetry()
{
    QFETCH(bool, connection);
    const QString key = QStringLiteral("COUNTRIES_API_URL");
    const QString address = Env::value(key);
    // A failed check returns from the function at once. The guard still restores the address and
    // the flag, so the next row does not start with a dead address.
    auto restore = qScopeGuard([this, &key, &address] {
        TestSupport::setEnvValue(key, address);
        m_countriesFail = false;
    });
    if (connection) {
        // A port that was free a moment ago and that nobody listens on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Read before closing, because a closed server reports port 0.
        const quint16 port = closed.serverPort();
        closed.close();
        TestSupport::setEnvValue(key, QStringLiteral("http://127.0.0.1:%1/api/countries").arg(port));
    } else {
        m_countriesFail = true;
    }
    CountriesLoadController &countries = CountriesLoadController::instance();
    // An earlier test may have loaded the list already, so a new load is forced. Waiting for the
    // failure before building the dialog means it opens on a list that has already failed.
    countries.reload();
    QTRY_COMPARE_WITH_TIMEOUT(countries.state(), CountriesLoadController::State::failed, 15000);
    AddEditFromCompanyWidget dialog;
    dialog.resize(800, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CountryStateCitySelectorWidget *pickers = dialog.pickers();
    QVERIFY(pickers->isShowingFailure());
    QVERIFY(!pickers->countryField()->isVisible());
    const QString message = pickers->failureMessage();
    QVERIFY(!message.isEmpty());
    // One comparison serves both rows: the connection sentence must be there for the dead port and
    // must not be there for the 503.
    QCOMPARE(message.contains(QStringLiteral("Internet Connection")), connection);
    // Network error texts often quote the host, which the user should not be shown.
    QVERIFY2(!message.contains(QStringLiteral("127.0.0.1")), qPrintable(message));

    // Put right before the click, since the guard only runs at the end, too late for Retry to
    // succeed.
    TestSupport::setEnvValue(key, address);
    m_countriesFail = false;
    auto *retry = pickers->findChild<QAbstractButton *>(QStringLiteral("countriesRetry"));
    QVERIFY(retry && retry->isVisible());
    retry->click();
    QTRY_VERIFY_WITH_TIMEOUT(pickers->hasStarted(), 15000);
    QVERIFY(!pickers->isShowingFailure());
    QVERIFY(pickers->countryField()->isVisible());
}

// Supplies main with an application object for the widgets. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAddEditFromCompanyWidget)
#include "test_add_edit_from_company_widget.moc"

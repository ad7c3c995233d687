/*
 * Drives the sign-in and guest sign-up forms with simulated keys and clicks, then checks the
 * controllers' state, the navigator's routes and the notifications that result. One back-end
 * process and one database serve the whole run, while the controllers are signed out and dropped
 * after every row. Results arrive asynchronously, so the tests wait for the outcome and then for
 * the controller to stop being busy. The sign-up rows build on each other, since an address
 * registered in one row is known to the server in a later one. The last test goes through the
 * whole application window and checks which side bar sections each account gets.
 */
#include "presentations/auth/auth_login_page.h"
#include "presentations/root/root_routes.h"
#include "presentations/auth/auth_section.h"

#include "core/controller_registry.h"
#include "controllers/auth_controller.h"
#include "functions/notification_stream.h"
#include "data/models/general/notification_model.h"
#include "controllers/root_controller.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "presentations/auth/auth_page.h"
#include "presentations/auth/login_popup_dialog.h"
#include "presentations/navigation/vd_navigator.h"
#include "platform/desktop_launcher.h"
#include "presentations/auth/auth_links.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include "core/env.h"
#include "loopback_http_server.h"
#include "temporary_database.h"
#include "presentations/root/root_home.h"
#include "presentations/root/sidebar/side_bar_widget.h"
#include "presentations/root/vantorix_desk_app.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

using Sections = QList<SideBarEnum>;
// Lets the list of sections be a column type of a test table, where addColumn and QFETCH handle
// values through their meta type.
Q_DECLARE_METATYPE(Sections)

// The sign-in section against the sample back-end on loopback, typed into and pressed like a
// user would.
namespace {

// Records what the page hands to the desktop.
class RecordingLauncher final : public DesktopLauncher::Backend {
public:
    // Accepts every address, so code that asks first still goes on to launch and the request gets
    // recorded.
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &url) override
    {
        // Reports success without opening anything, so no browser starts during a test run.
        launched << url.toString();
        return true;
    }
    QStringList launched;
};

} // namespace

// initTestCase and cleanupTestCase run once around all tests, cleanup after each test function and
// each data row. What has to survive between rows lives in the members or in the back-end process.
class TestAuthLoginPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void routes_data();
    void routes();
    void makerWebsiteIsTheDeploymentsAddress();
    void emptyFieldsAreRefusedBeforeAnyRequest_data();
    void emptyFieldsAreRefusedBeforeAnyRequest();
    void signsInThroughTheForm_data();
    void signsInThroughTheForm();
    void wrongPasswordShowsTheServersMessage();
    void guestButtonSwitchesModeAndRoute();
    void guestSignUpOutcomes_data();
    void guestSignUpOutcomes();
    void guestSignUpFailureShowsItsMessage();
    void demoAccountsReachTheirSections_data();
    void demoAccountsReachTheirSections();

private:
    static void type(custom::VDTextField *field, const QString &text);
    [[nodiscard]] QString lastErrorBody() const;
    // Every notification since the last cleanup, oldest first. The subscription made in
    // initTestCase fills it.
    QList<NotificationModel> m_seen;

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestAuthLoginPage::initTestCase()
{
    // Set before the back-end starts and the database opens, so configuration looked up through
    // this variable comes from the temporary folder and the user's own settings stay untouched.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // A failure here stops the run: Qt Test executes no test function once initTestCase has
    // failed.
    QVERIFY(m_backend.start());
    m_data.open();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &model) { m_seen.append(model); });
}

void TestAuthLoginPage::cleanupTestCase()
{
    // The controllers go first, while the database is still open.
    ControllerRegistry::clear();
    m_data.close();
}

void TestAuthLoginPage::cleanup()
{
    // Signing out needs the controller, so it is awaited before the registry is cleared. The
    // notifications are emptied last, so that one raised by the sign-out is not taken for a result
    // of the next test.
    TestSupport::await(AuthController::instance().signOut());
    ControllerRegistry::clear();
    m_seen.clear();
}

void TestAuthLoginPage::type(custom::VDTextField *field, const QString &text)
{
    // Clearing first makes the text replace what the field holds. The key clicks then reach the
    // line edit as real key events, so its input handling runs as it does for a user.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

QString TestAuthLoginPage::lastErrorBody() const
{
    // Searches from the newest notification back, so an older error cannot hide the latest one.
    // The result is empty both when there was no error and when the latest error has no body,
    // which is why callers wait for a certain text or for a non-empty one.
    for (auto it = m_seen.crbegin(); it != m_seen.crend(); ++it)
        if (it->type() == NotificationType::error)
            return it->body().value_or(QString());
    return {};
}

void TestAuthLoginPage::routes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loginPage");
    QTest::newRow("login") << "/login-screen-sb" << true;
    QTest::newRow("guest") << "/login-screen-sb/login-guest-screen" << true;
    QTest::newRow("unknown") << "/login-screen-sb/other" << false;
    // A name that is merely the beginning of a known route must not match it.
    QTest::newRow("prefix only") << "/login-screen" << false;
}

void TestAuthLoginPage::routes()
{
    QFETCH(QString, name);
    QFETCH(bool, loginPage);
    // The caller owns the page the route function returns, so the smart pointer deletes it at the
    // end of the row. For an unknown name it holds null.
    std::unique_ptr<QWidget> page(AuthRoutes::onGenerateRouteForAuth({name, {}}));
    QCOMPARE(qobject_cast<AuthLoginPage *>(page.get()) != nullptr, loginPage);
    // Together with the line above this tells two failures apart: an unknown route must give no
    // page at all, not just a page of another type.
    QCOMPARE(page != nullptr, loginPage);
}

// The login page's foot names and opens the deployment's public web address.
void TestAuthLoginPage::makerWebsiteIsTheDeploymentsAddress()
{
    const QString saved = Env::value(QStringLiteral("VTX_PUBLIC_WEB_URL"));
    TestSupport::setEnvValue(QStringLiteral("VTX_PUBLIC_WEB_URL"), QStringLiteral("https://maker.test/"));
    // Runs on every way out, including the early return of a failed check, so the changed address
    // does not leak into later tests.
    const auto restore =
        qScopeGuard([&saved] { TestSupport::setEnvValue(QStringLiteral("VTX_PUBLIC_WEB_URL"), saved); });
    // Created after the setting is changed, so the foot is built with the test address.
    std::unique_ptr<QWidget> page(AuthRoutes::onGenerateRouteForAuth({QStringLiteral("/login-screen-sb"), {}}));
    auto *footer = page->findChild<VDTertiaryTextButton *>(QStringLiteral("makerWebsite"));
    QVERIFY(footer);
    // The label shows just the host, "maker.test", while the link keeps the full address with
    // scheme and slash.
    QCOMPARE(footer->text(), QStringLiteral("maker.test"));
    QCOMPARE(AuthLinks::makerWebsite(), QUrl(QStringLiteral("https://maker.test/")));
}

void TestAuthLoginPage::emptyFieldsAreRefusedBeforeAnyRequest_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // White space counts as empty. The other field holds a proper value in each row, so the
    // message can come from one check only.
    QTest::newRow("blank e-mail") << "   "
                                  << "Admin#2025"
                                  << "Please provide the valid Email Address";
    QTest::newRow("blank password") << "admin@demo.vantorix.test"
                                    << "  "
                                    << "Password must not be empty";
}

void TestAuthLoginPage::emptyFieldsAreRefusedBeforeAnyRequest()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, message);
    AuthLoginPage page;
    page.show();
    type(page.emailField(), email);
    type(page.passwordField(), password);
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    QTRY_COMPARE(lastErrorBody(), message);
    // Neither busy nor signed in once the message is there: the form was refused without a sign-in
    // being under way.
    QVERIFY(!AuthController::instance().busy());
    QVERIFY(!AuthController::instance().isLoggedIn());
}

void TestAuthLoginPage::signsInThroughTheForm_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Login button") << false;
    QTest::newRow("Enter in the password") << true;
}

void TestAuthLoginPage::signsInThroughTheForm()
{
    QFETCH(bool, byEnter);
    // Starts from the login section, so that the dashboard seen at the end is a result of the
    // sign-in and not a left-over.
    RootController::instance().updateSideBarEnum(SideBarEnum::login);
    AuthPage section;
    section.resize(900, 700);
    section.show();
    // The navigator is fetched after the section has been created and shown, and its current page
    // is the login form.
    auto *page = qobject_cast<AuthLoginPage *>(AuthRoutes::loginNavigator().navigator()->currentPage());
    QVERIFY(page);
    // The confirmation field belongs to the guest form and stays hidden in login mode.
    QVERIFY(!page->confirmField()->isVisible());

    // The blanks around the address are deliberate: the sign-in has to succeed in spite of them.
    type(page->emailField(), QStringLiteral("  admin@demo.vantorix.test "));
    type(page->passwordField(), QStringLiteral("Admin#2025"));
    if (byEnter)
        QTest::keyClick(page->passwordField()->lineEdit(), Qt::Key_Return);
    else
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Checked right after the key or click, with no event loop in between, so the form must turn
    // busy within the handler itself. Setting it later would leave a moment for a second
    // submission.
    QVERIFY(AuthController::instance().busy());
    QVERIFY(!page->submitButton()->isVisible()); // the progress indicator takes its place
    // The reply comes from a separate process, so this wait gets 20 seconds, more than the default
    // of the waits that follow it.
    QTRY_VERIFY_WITH_TIMEOUT(AuthController::instance().isLoggedIn(), 20000);
    QTRY_VERIFY(!AuthController::instance().busy());
    QTRY_COMPARE(RootController::instance().sideBarEnum(), SideBarEnum::dashboard);
    // The emptiness test comes first because last() must not be called on an empty list.
    QTRY_VERIFY(!m_seen.isEmpty() && m_seen.last().type() == NotificationType::success);
    QVERIFY(m_seen.last().body().value_or(QString()).startsWith(QStringLiteral("Welcome")));
}

void TestAuthLoginPage::wrongPasswordShowsTheServersMessage()
{
    AuthLoginPage page;
    page.show();
    type(page.emailField(), QStringLiteral("admin@demo.vantorix.test"));
    type(page.passwordField(), QStringLiteral("wrong"));
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    // Any error body ends the wait; the test does not fix the server's wording.
    QTRY_VERIFY_WITH_TIMEOUT(!lastErrorBody().isEmpty(), 20000);
    QTRY_VERIFY(!AuthController::instance().busy());
    QVERIFY(!AuthController::instance().isLoggedIn());
    // The button is back in place of the progress indicator, so the user can try again.
    QVERIFY(page.submitButton()->isVisible());
    QCOMPARE(page.emailField()->text(), QStringLiteral("admin@demo.vantorix.test")); // fields kept
}

void TestAuthLoginPage::guestButtonSwitchesModeAndRoute()
{
    AuthPage section;
    section.show();
    VDNavigator *navigator = AuthRoutes::loginNavigator().navigator();
    auto *login = qobject_cast<AuthLoginPage *>(navigator->currentPage());
    type(login->emailField(), QStringLiteral("typed@example.com"));
    QTest::mouseClick(login->guestButton(), Qt::LeftButton);
    // Completes the page change at once, so the current page and the route names below are the
    // settled ones.
    navigator->finishTransitions();
    QCOMPARE(AuthController::instance().loginPage(), LoginPageEnum::guest);
    QCOMPARE(navigator->routeNames(), (QStringList{"/login-screen-sb", "/login-screen-sb/login-guest-screen"}));
    auto *guest = qobject_cast<AuthLoginPage *>(navigator->currentPage());
    // The guest form is a new page on top of the login page, not the same page switched over. That
    // is also why the address typed before does not appear in it.
    QVERIFY(guest && guest != login);
    QVERIFY(guest->confirmField()->isVisible());
    QVERIFY(guest->emailField()->text().isEmpty());

    // Back to login: the first route stays below a fresh login route.
    QTest::mouseClick(guest->guestButton(), Qt::LeftButton);
    navigator->finishTransitions();
    QCOMPARE(AuthController::instance().loginPage(), LoginPageEnum::home);
    QCOMPARE(navigator->routeNames(), (QStringList{"/login-screen-sb", "/login-screen-sb"}));
}

void TestAuthLoginPage::guestSignUpOutcomes_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("confirmation");
    // Goes into the confirmation field. The password itself is "Guest#1" in every row, so another
    // value here makes the pair differ.
    QTest::addColumn<QString>("title"); // empty: no dialog, the form stays
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("opened"); // what "Continue" opens
    const QString webMail = QString::fromLatin1(AuthLinks::webMailAddress);
    // Must stay ahead of the "registered before" row, which uses the same address again.
    QTest::newRow("new address") << "fresh@guest.page.test"
                                 << "Guest#1"
                                 << "Signup Successful"
                                 << ""
                                 << "";
    // A refusal is not titled as a success.
    QTest::newRow("existing account") << "partner@demo.vantorix.test"
                                      << "Guest#1"
                                      << "Error"
                                      << ""
                                      << "";
    // Depends on the first row having registered this address with the back-end, which keeps
    // running between rows. Run alone, this row would meet an unknown address.
    QTest::newRow("registered before") << "fresh@guest.page.test"
                                       << "Guest#1"
                                       << "Info"
                                       << ""
                                       << "";
    // Both passwords go to the server, which refuses the pair with a reply that matches no result.
    QTest::newRow("different passwords") << "other@guest.page.test"
                                         << "Guest#2"
                                         << ""
                                         << "Something went wrong"
                                         << "";
    // The provider's web-mail opens for its own domain only, written as the setting has it.
    QTest::newRow("web-mail address") << "fresh@gmail.com"
                                      << "Guest#1"
                                      << "Signup Successful"
                                      << "" << webMail;
    // The domain is compared as written, so in capitals it does not count as the web-mail domain
    // and nothing opens. The local part differs from the row before because that address is
    // registered by now.
    QTest::newRow("web-mail domain in capitals") << "fresh2@GMAIL.COM"
                                                 << "Guest#1"
                                                 << "Signup Successful"
                                                 << ""
                                                 << "";
}

void TestAuthLoginPage::guestSignUpOutcomes()
{
    QFETCH(QString, email);
    QFETCH(QString, confirmation);
    QFETCH(QString, title);
    QFETCH(QString, error);
    QFETCH(QString, opened);
    auto launcher = std::make_unique<RecordingLauncher>();
    // Taken before the move, since the unique_ptr is empty afterwards. The backend now belongs to
    // DesktopLauncher, so this pointer may be used only until the guard below replaces it.
    QStringList *launched = &launcher->launched;
    DesktopLauncher::setBackend(std::move(launcher));
    auto restore = qScopeGuard([] { DesktopLauncher::setBackend(nullptr); });
    AuthPage section;
    section.show();
    VDNavigator *navigator = AuthRoutes::loginNavigator().navigator();
    QTest::mouseClick(qobject_cast<AuthLoginPage *>(navigator->currentPage())->guestButton(), Qt::LeftButton);
    navigator->finishTransitions();
    // Fetched again because the click put a new page on top; the page used a line earlier is the
    // login form below it.
    auto *page = qobject_cast<AuthLoginPage *>(navigator->currentPage());
    type(page->emailField(), email);
    type(page->passwordField(), QStringLiteral("Guest#1"));
    type(page->confirmField(), confirmation);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);

    // An empty title marks the rows in which the server's reply produces no dialog. They end here,
    // with the error shown and the mode still guest.
    if (title.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(lastErrorBody(), error, 20000);
        QTRY_VERIFY(!AuthController::instance().busy());
        QVERIFY(!page->findChild<LoginPopupDialog *>());
        QCOMPARE(AuthController::instance().loginPage(), LoginPageEnum::guest);
        QCOMPARE(page->emailField()->text(), email); // the form stays as typed
        return;
    }
    LoginPopupDialog *dialog = nullptr;
    // The assignment is inside the condition because the macro evaluates it again and again until
    // the dialog exists. Should it never appear, the last error is printed as the reason.
    QTRY_VERIFY2_WITH_TIMEOUT((dialog = page->findChild<LoginPopupDialog *>()) != nullptr, qPrintable(lastErrorBody()),
                              20000);
    QCOMPARE(dialog->title(), title);
    // The dialog alone does not change the mode. Only pressing Continue leads back to the login
    // form, for a refusal as well as for a success.
    QCOMPARE(AuthController::instance().loginPage(), LoginPageEnum::guest);
    QTest::mouseClick(dialog->continueButton(), Qt::LeftButton);
    QTRY_COMPARE(AuthController::instance().loginPage(), LoginPageEnum::home);
    QCOMPARE(navigator->routeNames().last(), QStringLiteral("/login-screen-sb"));
    if (opened.isEmpty()) {
        // Gives a launch that was merely queued the chance to run, so that the empty list means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(launched->isEmpty());
    } else {
        QTRY_COMPARE(*launched, QStringList{opened});
    }
}

void TestAuthLoginPage::guestSignUpFailureShowsItsMessage()
{
    // The sign-up address points where nothing listens.
    QByteArray original;
    // The settings are written out twice as key=value lines: once unchanged for putting them back,
    // once with the sign-up address replaced. Both hold every key, so loading either gives a full
    // set.
    QByteArray text;
    for (const QString &key : Env::keys()) {
        const QString value = Env::value(key);
        original += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
        // A port nobody listens on makes the connection fail at once with a refusal, with no need
        // to wait for a timeout.
        const QString used = key == QLatin1String("SIGN_UP_API_URL")
                                 ? QStringLiteral("http://127.0.0.1:%1/sign-up").arg(LoopbackHttpServer::unusedPort())
                                 : value;
        text += (key + QLatin1Char('=') + used + QLatin1Char('\n')).toUtf8();
    }
    Env::loadFromText(text);
    // Sets the mode directly, as no navigator is involved here. It comes before the page is
    // created, so the page starts as the guest form with its confirmation field.
    AuthController::instance().updateLoginPageEnum(LoginPageEnum::guest);
    AuthLoginPage page;
    page.show();
    type(page.emailField(), QStringLiteral("offline@guest.page.test"));
    type(page.passwordField(), QStringLiteral("Guest#1"));
    type(page.confirmField(), QStringLiteral("Guest#1"));
    QTest::mouseClick(page.submitButton(), Qt::LeftButton);
    // The transport's own failure, not a bare "Something went wrong".
    QTRY_VERIFY_WITH_TIMEOUT(lastErrorBody().contains(QLatin1String("Connection refused")), 20000);
    QVERIFY(!page.findChild<LoginPopupDialog *>());
    Env::loadFromText(original);
}

void TestAuthLoginPage::demoAccountsReachTheirSections_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Sections>("sections");
    using S = SideBarEnum;
    // The sections common to all five accounts, split in two because each account's own entries
    // stand between them. The final comparison is of lists, so the order counts as well as the
    // content.
    const Sections head{S::dashboard, S::products, S::documents};
    const Sections tail{S::gallery, S::softwareDownloads, S::partnersLocator, S::favorites};
    // Each account's access entries in the sample back-end decide its sections.
    QTest::newRow("admin") << "admin@demo.vantorix.test"
                           << "Admin#2025"
                           << head + Sections{S::priceList,   S::downloadPrice, S::crm,
                                              S::orderMatrix, S::quoteMatrix,   S::quoteTool}
                                  + tail;
    // Has the account's own price list and order matrix, but not the general order matrix, the
    // price download or the CRM that the admin gets.
    QTest::newRow("partner") << "partner@demo.vantorix.test"
                             << "Partner#2025"
                             << head
                                    + Sections{S::priceList, S::myPriceList, S::myOrderMatrix, S::quoteMatrix,
                                               S::quoteTool}
                                    + tail;
    QTest::newRow("staff") << "staff@demo.vantorix.test"
                           << "Staff#2025"
                           << head + Sections{S::priceList, S::downloadPrice, S::crm, S::orderMatrix} + tail;
    QTest::newRow("team") << "team@demo.vantorix.test"
                          << "Team#2025" << head + Sections{S::myPriceList, S::quoteTool} + tail;
    // Nothing beyond the common sections: three from the head and four from the tail.
    QTest::newRow("guest") << "guest@demo.vantorix.test"
                           << "Guest#2025" << head + tail;
}

void TestAuthLoginPage::demoAccountsReachTheirSections()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(Sections, sections);
    // Done before the application window is built, so that the login section is registered when
    // the test goes to it.
    AuthSection::registerSection();
    VantorixDeskApp app(QStringLiteral("en"));
    app.resize(1280, 800);
    app.show();
    // The home page is the bottom page of the root navigator. It is kept because its side bar is
    // examined at the end.
    auto *home = qobject_cast<RootHome *>(app.rootNavigator()->pageAt(0));
    QVERIFY(home);
    QVERIFY(RootRoutes::goToSection(SideBarEnum::login));
    // The login navigator may not exist right after the change of section, so the test waits for
    // it before asking for its page.
    QTRY_VERIFY(AuthRoutes::loginNavigator().navigator());
    auto *page = qobject_cast<AuthLoginPage *>(AuthRoutes::loginNavigator().navigator()->currentPage());
    QVERIFY(page);
    type(page->emailField(), email);
    type(page->passwordField(), password);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(AuthController::instance().isLoggedIn(), 20000);
    QTRY_COMPARE(RootController::instance().sideBarEnum(), SideBarEnum::dashboard);
    // The side bar is read only after the sign-in has finished, not as soon as the account counts
    // as signed in.
    QTRY_VERIFY(!AuthController::instance().busy());
    QCOMPARE(home->sideBar()->shownSections(), sections);
}

// These tests show widgets and wait on the event loop, so they need the application object this
// macro creates.
QTEST_MAIN(TestAuthLoginPage)
#include "test_auth_login_page.moc"

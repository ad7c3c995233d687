/*
 * Drives the assembled desktop shell with key and mouse events against a sample back-end process
 * and a temporary database, then reads the outcome from controllers and widgets. One back-end and
 * one database serve the whole run, while init() gives each row a fresh window and root
 * controller. Other controllers outlive a row, so init() resets their flags and several tests put
 * back further state themselves. Sign-in also carries over: signInAs() compares m_signedInAs with
 * AuthController and skips a login that is already in place. openShell() destroys the previous
 * window, so widget pointers must be fetched again after it.
 */
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "l10n/app_localizations.h"
#include "presentations/dashboard/dashboard_section.h"
#include "presentations/menu/settings/settings_section.h"
#include "presentations/notifications/notification_history_button.h"
#include "presentations/notifications/notification_list_view_widget.h"
#include "presentations/notifications/notifications_section.h"
#include "painted_text_recorder.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/dash_board_page.h"
#include "presentations/root/welcome/welcome_page_row_tile.h"
#include "presentations/root/welcome/welcome_page_widget.h"
#include "presentations/root/bottom_bar/app_bottom_bar_widget.h"
#include "presentations/root/profile/app_profile_icon_widget.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "presentations/root/shell_texts.h"
#include "presentations/root/sidebar/shell_side_bar_button.h"
#include "presentations/root/sidebar/side_bar_widget.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using Sections = QList<SideBarEnum>;
// Lets a QTest data column hold a list of sections and QFETCH read it back. The macro specialises
// a Qt template, so it has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Sections)

namespace {

using S = SideBarEnum;

// Holds plain C strings, so the constants below need no QString construction at start-up;
// signInAs() converts them from Latin-1.
struct DemoAccount {
    const char *email;
    const char *password;
};

// The sample back-end's demo accounts.
const DemoAccount kAdmin{"admin@demo.vantorix.test", "Admin#2025"};
const DemoAccount kPartner{"partner@demo.vantorix.test", "Partner#2025"};
const DemoAccount kStaff{"staff@demo.vantorix.test", "Staff#2025"};
// This account and kAccountManager are used only by sideBarDrawsEveryTile, which takes their
// sections from the sidebar itself and so needs no fixed list for them.
const DemoAccount kLogistics{"logistics@demo.vantorix.test", "Logistics#2025"};
const DemoAccount kTeam{"team@demo.vantorix.test", "Team#2025"};
const DemoAccount kAccountManager{"am@demo.vantorix.test", "AccountManager#2025"};
const DemoAccount kGuest{"guest@demo.vantorix.test", "Guest#2025"};

} // namespace

// The whole shell against the sample back-end: the sidebar per account, every global key, the
// dialogs, the loading overlay, the language and its direction, and screenshots of it all.
class TestRootShell final : public QObject {
    Q_OBJECT
private:
    // Owned here and replaced by openShell(). It is null between cleanup() and the next init(), so
    // home(), body() and sideBar() must not be called then.
    std::unique_ptr<VantorixDeskApp> m_app;
    // Holds the configuration folder for the run and is deleted with the test object, so settings
    // written by one run do not reach the next.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    // Email of the account that signInAs() signed in last, empty when signed out. A test that ends
    // the session by another route has to clear it, as accountMenu does.
    QString m_signedInAs;

    // The shell is the first page of the root navigator. The lookup runs on each call, so it
    // follows m_app when a test opens another window; body() and sideBar() rely on the cast
    // succeeding.
    RootHome *home() const { return qobject_cast<RootHome *>(m_app->rootNavigator()->pageAt(0)); }
    VDNavigator *body() const { return home()->body(); }
    SideBarWidget *sideBar() const { return home()->sideBar(); }

    // Signs in as the account (signs out first when another one is signed in); an empty email
    // signs out.
    void signInAs(const QString &email, const QString &password = {})
    {
        auto &auth = AuthController::instance();
        // Both conditions are needed: the name alone would miss a session that ended elsewhere.
        // With the partner remembered but AuthController signed out, the test is false == true, so
        // the login runs again. With both names empty and nobody signed in, it is false == false
        // and nothing is done.
        if (m_signedInAs == email && auth.isLoggedIn() == !email.isEmpty())
            return;
        if (auth.isLoggedIn())
            TestSupport::await(auth.signOut());
        // Cleared before the login starts, so a login that fails leaves no name behind and the
        // next call tries again.
        m_signedInAs.clear();
        if (email.isEmpty())
            return;
        AuthLoginParamsModel params;
        params.email = email;
        params.password = password;
        TestSupport::await(auth.login(params));
        // A failing QVERIFY returns from this helper only. The row is marked as failed, but the
        // calling test goes on with its next statement.
        QVERIFY(auth.isLoggedIn());
        m_signedInAs = email;
    }
    void signInAs(const DemoAccount &account)
    {
        signInAs(QString::fromLatin1(account.email), QString::fromLatin1(account.password));
    }

    void openShell(const QString &language)
    {
        // The old window is destroyed before the new one is built; assigning directly would keep
        // two shells alive during construction. Pointers to widgets of the old window are invalid
        // from here on.
        m_app.reset();
        m_app = std::make_unique<VantorixDeskApp>(language);
        m_app->resize(1280, 800);
        m_app->show();
        // Waits until the window system shows the window, because visibility checks, focus and the
        // captured images depend on it.
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
    }

    // Sends the key to the top-level window itself, whichever child has the focus. Tests that care
    // about a focused field call QTest::keyClick on that field instead.
    void press(int key, Qt::KeyboardModifiers mods) { QTest::keyClick(m_app.get(), Qt::Key(key), mods); }

    static QString screenshotFolder()
    {
        // The build folder comes from the environment and falls back to the system's temporary
        // folder, so the tests also run when started by hand. mkpath() creates missing parents and
        // accepts a folder that already exists.
        const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        return dir;
    }

private slots:
    // Runs once before the first test. A QVERIFY that fails here makes Qt Test skip the test
    // functions, so without a back-end the run stops at once instead of failing row by row.
    void initTestCase()
    {
        // Set before the settings and the window are first used, so that where the XDG variables
        // apply the run works on the temporary folder and leaves the user's own configuration
        // alone.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        AppTheme::apply(*qApp);
        m_data.open();
        // These two sections are registered for the whole run. The settings section joins later,
        // in settingsAndNotificationsFitTheWindow, so tests that run earlier see the settings
        // dialog without it.
        DashboardSection::registerSection();
        NotificationsSection::registerSection();
    }

    // The order matters: signing out needs AuthController and the back-end, so it comes before the
    // registry is cleared, and the database stays open until the controllers are gone.
    void cleanupTestCase()
    {
        m_app.reset();
        signInAs(QString());
        ControllerRegistry::clear();
        m_data.close();
    }

    // Qt Test calls this before each row, not just before each function. The root controller is
    // dropped while no window exists, and the window is opened last so that it starts from the
    // state set here.
    void init()
    {
        // A fresh shell on the dashboard; the session stays for the next row of the same account.
        ControllerRegistry::remove<RootController>();
        // These controllers survive from row to row. A busy flag left by a failed row would cover
        // the next window with the loading overlay and silence its shortcuts; an open flag would
        // make a dialog check start from the wrong state.
        AppController::instance().setAppBusy(false);
        AppController::instance().setSearchOpen(false);
        SettingsController::instance().setSettingsOpen(false);
        RootController::instance().updateRootView(RootViews::home);
        openShell(QStringLiteral("en"));
    }

    // Qt Test runs this after a failed row too. The window goes first, so the change back to
    // English finds no shell to translate.
    void cleanup()
    {
        m_app.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    }

    // The theme's style sheet leaves a widget's own font alone: icon glyphs drawn as text keep
    // the icon face, with or without a style sheet of their own.
    void themeKeepsTheIconFace()
    {
        // The two style sheets are none at all and one that sets colours but no font. In both
        // cases the face set through setFont() has to survive.
        for (const QString &sheet : {QString(), QStringLiteral("color: red; background: transparent;")}) {
            // The label is a child of the shell, so it takes part in the application's style sheet
            // like a real icon. The character lies in Unicode's private use area, where the glyph
            // depends entirely on the font.
            QLabel glyph(QString(QChar(0xE5CD)), m_app.get());
            glyph.setFont(AppFonts::iconFont(20));
            glyph.setStyleSheet(sheet);
            glyph.show();
            // Forces the style sheet to be applied now; otherwise the font could be read before
            // the theme had a chance to change it.
            glyph.ensurePolished();
            // QFontInfo reports the font in real use and not the one asked for, so a missing icon
            // font that the system replaced fails here as well.
            QCOMPARE(QFontInfo(glyph.font()).family(), AppFonts::iconFamily());
        }
    }

    void sidebarButtonsPerAccount_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Sections>("shown");
        // Each expected list is the shared head, the account's own sections and the shared tail,
        // in display order. The admin gets 3 + 6 + 4 = 13 entries and the guest 3 + 4 = 7. A new
        // section belongs in head or tail only if signed-out users and the guest see it too.
        const Sections head{S::dashboard, S::products, S::documents};
        const Sections tail{S::gallery, S::softwareDownloads, S::partnersLocator, S::favorites};
        // Empty strings make signInAs() sign out. Login is the one entry that follows the tail,
        // and it appears in this row alone.
        QTest::newRow("signed out") << QString() << QString() << head + tail + Sections{S::login};
        QTest::newRow("admin") << kAdmin.email << kAdmin.password
                               << head + Sections{S::priceList,   S::downloadPrice, S::crm,
                                                  S::orderMatrix, S::quoteMatrix,   S::quoteTool}
                                      + tail;
        QTest::newRow("partner") << kPartner.email << kPartner.password
                                 << head
                                        + Sections{S::priceList, S::myPriceList, S::myOrderMatrix, S::quoteMatrix,
                                                   S::quoteTool}
                                        + tail;
        QTest::newRow("staff") << kStaff.email << kStaff.password
                               << head + Sections{S::priceList, S::downloadPrice, S::crm, S::orderMatrix} + tail;
        QTest::newRow("team") << kTeam.email << kTeam.password << head + Sections{S::myPriceList, S::quoteTool} + tail;
        QTest::newRow("guest") << kGuest.email << kGuest.password << head + tail;
    }
    void sidebarButtonsPerAccount()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(Sections, shown);
        signInAs(email, password);
        const bool signedIn = !email.isEmpty();
        // Compares whole lists, so a section in the wrong place fails just as a missing or extra
        // one does.
        QCOMPARE(sideBar()->shownSections(), shown);
        QCOMPARE(sideBar()->showsProfileIcon(), signedIn);
        QCOMPARE(sideBar()->button(S::dashboard)->text(),
                 signedIn ? QStringLiteral("Dashboard") : QStringLiteral("Welcome"));
        QCOMPARE(sideBar()->button(S::products)->toolTip(), QStringLiteral("Products (Ctrl+Shift+P)"));
        // Every section the sidebar leaves out is refused by the route table as well.
        for (const SideBarEnum section : SideBarSections::all()) {
            // The profile is reached through the picture and is in none of the expected lists, and
            // login is listed for the signed-out row only, so neither is compared with the route
            // table.
            if (section == S::login || section == S::profile)
                continue;
            // The comparison works both ways: a section with a button must be permitted too, or
            // its button would lead nowhere.
            QCOMPARE(RootRoutes::maySidebarSection(section), shown.contains(section));
        }
    }

    void sectionSwitchReplacesTheStack()
    {
        // The admin sees the products, CRM and gallery buttons, so the three clicks below all find
        // their target.
        signInAs(kAdmin);
        QTest::mouseClick(sideBar()->button(S::products), Qt::LeftButton);
        QTest::mouseClick(sideBar()->button(S::crm), Qt::LeftButton);
        ShellSideBarButton *gallery = sideBar()->button(S::gallery);
        QTest::mouseClick(gallery, Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum(), S::gallery);
        // After three switches the stack still holds two routes, the root and the latest section;
        // neither products nor the CRM is left underneath.
        QCOMPARE(body()->routeNames(), (QStringList{"/", "/gallery-screen-sb"}));
        QVERIFY(gallery->isSelected());
        QVERIFY(!sideBar()->button(S::crm)->isSelected());
        // The placeholder of a section still to come carries the section's title.
        QCOMPARE(body()->currentPage()->findChild<QLabel *>(QStringLiteral("sectionTitle"))->text(),
                 QStringLiteral("Gallery"));

        // Signing out on a signed-in section keeps its page; its button goes.
        QTest::mouseClick(sideBar()->button(S::crm), Qt::LeftButton);
        // Route names are compared literally. The CRM's has no leading slash, unlike the
        // gallery's, and both must stay as they are for these checks to hold.
        QCOMPARE(body()->routeNames(), (QStringList{"/", "crm-screen-sb"}));
        // This ends the session through AuthController alone. The "Logout" entry of the account
        // menu does more and also returns to the dashboard, which accountMenu checks.
        signInAs(QString());
        QCOMPARE(body()->routeNames(), (QStringList{"/", "crm-screen-sb"}));
        // button() gives null for a section the sidebar does not show, so test the result before
        // using it for a section that depends on the account.
        QVERIFY(!sideBar()->button(S::crm));
    }

    // A server notification's "crm_release_lock_alert" button: elsewhere it opens the CRM with only
    // its releasing-customers filter; on the CRM it keeps the section and reloads the list.
    void releaseLockActionOpensTheCrmOnItsFilter()
    {
        signInAs(kAdmin);
        QVERIFY(RootRoutes::goToSection(S::products));
        // Filters are kept per section under the section's name, so this is the instance that the
        // CRM uses, reachable before its page is opened.
        FiltersController &filters = FiltersController::instance(SideBarSections::name(S::crm));
        // The search text and tab 2 are leftovers planted for the action to remove. Without them
        // the checks for no search text and tab 0 could pass although nothing had been reset.
        filters.setSearchText(QStringLiteral("north"));
        CRMController::instance().setMainTabIndex(2);
        NotificationLocalModel record;
        record.notificationId = QStringLiteral("n-1");
        record.title = QStringLiteral("Lock released soon");
        record.actions.append({QStringLiteral("crm_release_lock_alert"), QStringLiteral("Show customers")});
        // cardModel() turns the stored action into a button with a callback. The test calls that
        // callback directly, so no notification has to be shown or sent by the back-end.
        const NotificationModel card = NotificationsController::instance().cardModel(record);
        // The list of buttons may be absent, so it is tested before its size is read and before
        // first() is used below.
        QVERIFY(card.buttons() && card.buttons()->size() == 1);
        card.buttons()->first().onPressed(card);
        QCOMPARE(RootController::instance().sideBarEnum(), S::crm);
        QCOMPARE(body()->routeNames(), (QStringList{"/", "crm-screen-sb"}));
        QVERIFY(filters.crmFilters().showReleasingCustomers);
        QVERIFY(!filters.searchText());
        // QPointer turns null if the page is deleted, so a page rebuilt at the same address would
        // not pass as the old one.
        QCOMPARE(CRMController::instance().mainTabIndex(), 0);
        // Pressed again on the CRM: the same page, its list reloaded.
        QPointer<QWidget> page = body()->currentPage();
        // refreshLists() is a flag that flips with each reload request, so its value means nothing
        // by itself; the test keeps the old value and expects the opposite.
        const bool refresh = CRMController::instance().refreshLists();
        card.buttons()->first().onPressed(card);
        QCOMPARE(body()->currentPage(), page.data());
        QCOMPARE(CRMController::instance().refreshLists(), !refresh);
        QVERIFY(filters.crmFilters().showReleasingCustomers);
    }

    // The app's window is the one that holds the root navigator, whatever top-level widget was
    // made before it or holds the focus.
    void appWindowIsTheRootNavigatorsWindow()
    {
        // The shell opened by init() is closed first so that the other window is older than the
        // new shell. A lookup that took the first top-level widget would then find the wrong one.
        m_app.reset();
        QWidget earlier;
        earlier.resize(200, 100);
        earlier.show();
        openShell(QStringLiteral("en"));
        // Confirms that there really is a second top-level window to confuse the lookup with.
        QVERIFY(QApplication::topLevelWidgets().contains(&earlier));
        // The window system may refuse the activation; the expected answer is the same with or
        // without the focus.
        earlier.activateWindow();
        QCOMPARE(RootRoutes::appWindow(), m_app.get());
    }

    void welcomeTilesSwitchSections()
    {
        // The cast and its check show that the shell starts on the real dashboard page and not on
        // a placeholder.
        auto *dashboard = qobject_cast<DashBoardPage *>(body()->currentPage());
        QVERIFY(dashboard);
        WelcomePageWidget *welcome = dashboard->welcome();
        QCOMPARE(welcome->tiles().size(), 5);
        // The support page is a setting of the deployment.
        TestSupport::setEnvValue(QStringLiteral("VTX_SUPPORT_PAGE_URL"),
                                 QStringLiteral("https://help.example.test/desk"));
        // The address was set after the page had been built, so this also shows that the value is
        // read when asked for and not kept from start-up.
        QCOMPARE(WelcomePageWidget::supportAddress(), QStringLiteral("https://help.example.test/desk"));
        // Gallery, then Channel Partners: the navigator keeps its first route and the new page.
        QTest::mouseClick(welcome->tiles().at(1)->picture(), Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum(), S::gallery);
        QCOMPARE(body()->routeNames(), (QStringList{"/", "/gallery-screen-sb"}));
        QVERIFY(sideBar()->button(S::gallery)->isSelected());
        auto &root = RootController::instance();
        // Calls the function directly with the root controller. The gallery page is then replaced
        // by the partner page, not stacked under it.
        WelcomePageWidget::goTo(root, S::partnersLocator);
        QCOMPARE(body()->routeNames(), (QStringList{"/", "/partners-locator-screen-sb"}));
        // The current section again: nothing is pushed.
        QPointer<QWidget> page = body()->currentPage();
        WelcomePageWidget::goTo(root, S::partnersLocator);
        QCOMPARE(body()->currentPage(), page.data());
        // A language change makes the page again in that language.
        QVERIFY(RootRoutes::goToSection(S::dashboard));
        // Fetched again, because the pointer from the start of the test may belong to a page that
        // the section changes have replaced.
        dashboard = qobject_cast<DashBoardPage *>(body()->currentPage());
        QPointer<WelcomePageWidget> english = dashboard->welcome();
        AppLocalizations::setCurrentLanguage(QStringLiteral("de"));
        // The page may be rebuilt in a later turn of the event loop, so this polls. The first
        // condition demands a new page; the second holds whether the English one is still waiting
        // for deletion or is gone and the QPointer is null.
        QTRY_VERIFY(dashboard->welcome() && dashboard->welcome() != english.data());
        const QString greeting = dashboard->welcome()->findChild<QLabel *>(QStringLiteral("greeting"))->text();
        // The greeting label holds HTML, so the translated text has to be escaped in the same way
        // before it can be found in it.
        QVERIFY2(greeting.contains(AppLocalizations::current()->welcomePageCompanyWelcome().toHtmlEscaped()),
                 qPrintable(greeting));
    }

    void shortcutTable_data()
    {
        // Keys, modifiers and sections travel as plain int, which needs no type registration and
        // leaves -1 free to mean that no switch is expected.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("email"); // empty: signed out
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("section"); // -1: the section stays
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("settings");
        const int cs = int(Qt::ControlModifier | Qt::ShiftModifier);
        const int none = -1;
        const QString out;
        QTest::newRow("Ctrl+F search, signed out")
            << int(Qt::Key_F) << int(Qt::ControlModifier) << out << out << none << true << false;
        QTest::newRow("Ctrl+F search, signed in") << int(Qt::Key_F) << int(Qt::ControlModifier) << QString(kStaff.email)
                                                  << QString(kStaff.password) << none << true << false;
        QTest::newRow("Ctrl+, settings") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << out << out << none
                                         << false << true;
        // A null account stands for signed out. The loop below turns it into the empty email and
        // password that signInAs() understands.
        struct Row {
            const char *name;
            Qt::Key key;
            SideBarEnum section;
            const DemoAccount *account;
        };
        // A key can have two meanings. M opens the profile when signed in and the login when
        // signed out. Ctrl+Shift+F contains the modifiers of Ctrl+F, yet its row expects favorites
        // and no search, so the more specific shortcut has to win.
        const Row rows[] = {
            {"G gallery", Qt::Key_G, S::gallery, nullptr},
            {"S downloads, signed out", Qt::Key_S, S::softwareDownloads, nullptr},
            {"S downloads, signed in", Qt::Key_S, S::softwareDownloads, &kTeam},
            {"D dashboard", Qt::Key_D, S::dashboard, nullptr},
            {"P products", Qt::Key_P, S::products, nullptr},
            {"O documents", Qt::Key_O, S::documents, nullptr},
            {"C crm", Qt::Key_C, S::crm, &kAdmin},
            {"N quote tool", Qt::Key_N, S::quoteTool, &kAdmin},
            {"W price list", Qt::Key_W, S::priceList, &kAdmin},
            {"E download price", Qt::Key_E, S::downloadPrice, &kAdmin},
            {"J order matrix", Qt::Key_J, S::orderMatrix, &kAdmin},
            {"K quote matrix", Qt::Key_K, S::quoteMatrix, &kAdmin},
            {"U my price list", Qt::Key_U, S::myPriceList, &kPartner},
            {"H my order matrix", Qt::Key_H, S::myOrderMatrix, &kPartner},
            {"M profile", Qt::Key_M, S::profile, &kPartner},
            {"L partner locator", Qt::Key_L, S::partnersLocator, nullptr},
            {"F favorites", Qt::Key_F, S::favorites, nullptr},
            {"M login", Qt::Key_M, S::login, nullptr},
        };
        for (const auto &r : rows) {
            // The last two columns are false for every row of this table: a section shortcut must
            // not open the search or the settings along the way.
            QTest::newRow(r.name) << int(r.key) << cs << QString(r.account ? r.account->email : "")
                                  << QString(r.account ? r.account->password : "") << int(r.section) << false << false;
        }
        // Signed-in rows do nothing while signed out, or without their permission.
        QTest::newRow("C signed out") << int(Qt::Key_C) << cs << out << out << none << false << false;
        QTest::newRow("U signed out") << int(Qt::Key_U) << cs << out << out << none << false << false;
        // The staff account has the CRM but no quote tool, while the partner in the next row has
        // the quote tool but no CRM, so each permission is tested on an account that is otherwise
        // signed in properly.
        QTest::newRow("N without quote tool")
            << int(Qt::Key_N) << cs << QString(kStaff.email) << QString(kStaff.password) << none << false << false;
        QTest::newRow("C without crm") << int(Qt::Key_C) << cs << QString(kPartner.email) << QString(kPartner.password)
                                       << none << false << false;
        // Extra modifiers do not prevent a match.
        QTest::newRow("Ctrl+Alt+Shift+P")
            << int(Qt::Key_P) << int(cs | Qt::AltModifier) << out << out << int(S::products) << false << false;
        // Without modifiers P is ordinary typing: the section stays and the letter must arrive in
        // the field.
        QTest::newRow("plain P") << int(Qt::Key_P) << int(Qt::NoModifier) << out << out << none << false << false;
    }
    void shortcutTable()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, section);
        QFETCH(bool, search);
        QFETCH(bool, settings);
        signInAs(email, password);
        auto &root = RootController::instance();
        // Start elsewhere so that opening the dashboard is a switch.
        const SideBarEnum start = section == int(S::favorites) ? S::gallery : S::favorites;
        QVERIFY(RootRoutes::goToSection(start));

        // Gives the shortcut a rival: a focused line edit would normally take the key for itself.
        auto *field = new QLineEdit(body()->currentPage());
        field->show();
        field->setFocus();
        // The key goes to the field and not to the window, so a shortcut works here only if the
        // shell catches it before the field does.
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(mods));

        // With section -1 the expected section is the start, so a refused shortcut is checked too:
        // C while signed out must leave favorites open.
        const SideBarEnum expected = section < 0 ? start : SideBarEnum(section);
        QCOMPARE(root.sideBarEnum(), expected);
        if (section >= 0)
            QCOMPARE(body()->routeNames(), (QStringList{"/", SideBarSections::routeName(expected)}));
        QCOMPARE(SettingsController::instance().isSettingsOpen(), settings);
        QCOMPARE(AppController::instance().isSearchOpen(), search);
        // A handled key never reaches the focused field.
        const bool handled = section >= 0 || search || settings;
        if (key == Qt::Key_P && mods == int(Qt::NoModifier))
            QCOMPARE(field->text(), QStringLiteral("p"));
        else if (handled)
            QVERIFY(field->text().isEmpty());
    }

    void altDigitOpensTopLevelCategory()
    {
        auto &root = RootController::instance();
        auto &catalog = ProductsController::instance();
        // Before the catalog tree is loaded Alt with a digit is not handled.
        SettingsController::instance().setProductSidebar(std::nullopt);
        // Without a tree there is no category to open, so the dashboard from init() must still be
        // current.
        press(Qt::Key_1, Qt::AltModifier);
        QCOMPARE(root.sideBarEnum(), S::dashboard);

        ProductSidebarTileDataEntity switches;
        switches.title = QStringLiteral("Switches");
        switches.value = QStringLiteral("switches");
        switches.isSeriesPage = false;
        // isSeriesPage is not set here, unlike for the switches above. The checks below expect the
        // series route for this entry and the card route for the one set to false.
        ProductSidebarTileDataEntity routers;
        routers.title = QStringLiteral("Routers");
        routers.value = QStringLiteral("routers");
        ProductSidebarEntity tree;
        tree.children = {switches, routers};
        SettingsController::instance().setProductSidebar(tree);

        // Digits count from 1: Alt+2 picks the second child, the routers.
        press(Qt::Key_2, Qt::AltModifier);
        QCOMPARE(root.sideBarEnum(), S::products);
        QCOMPARE(catalog.selectedSideBarValue(), std::optional<QString>(QStringLiteral("routers")));
        QCOMPARE(catalog.selectedSideBarRoute(), std::optional<QString>(QStringLiteral("/product-series-screen-sb")));
        // Shows that an extra Ctrl does no harm, and also moves the selection from routers to
        // switches, so that the keys tried next would be noticed if they changed it.
        press(Qt::Key_1, Qt::AltModifier | Qt::ControlModifier);
        QCOMPARE(catalog.selectedSideBarRoute(), std::optional<QString>(QStringLiteral("/product-card-screen-sb")));
        // No category under 0 or 3, and the keypad's digits do not count.
        auto *field = new QLineEdit(body()->currentPage());
        field->show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_3, Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_0, Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_2, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(catalog.selectedSideBarValue(), std::optional<QString>(QStringLiteral("switches")));
        // SettingsController outlives the row, so the made-up tree is taken out again before other
        // tests run.
        SettingsController::instance().setProductSidebar(std::nullopt);
    }

    void shortcutsPauseUnderOverlayAndFullWindowViews()
    {
        auto &root = RootController::instance();
        auto &app = AppController::instance();
        app.setAppBusy(true);
        QVERIFY(m_app->loadingOverlay()->isVisible());
        // The overlay's rectangle equals the window's own, starting at 0,0, so no strip along an
        // edge stays open to clicks.
        QCOMPARE(m_app->loadingOverlay()->geometry(), m_app->rect()); // sidebar and bottom bar included
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(root.sideBarEnum(), S::dashboard);
        // The overlay takes the clicks meant for the sidebar.
        QTest::mouseClick(m_app->loadingOverlay(), Qt::LeftButton, {},
                          m_app->loadingOverlay()->mapFrom(
                              m_app.get(), sideBar()->button(S::gallery)->mapTo(m_app.get(), QPoint(5, 5))));
        QCOMPARE(root.sideBarEnum(), S::dashboard);
        app.setAppBusy(false);
        QVERIFY(!m_app->loadingOverlay()->isVisible());

        // Two different full-window views are paired with two different shortcuts, search and
        // settings, so the pause is not tied to one view or one key.
        root.updateRootView(RootViews::productGuide);
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!app.isSearchOpen());
        root.updateRootView(RootViews::editProduct);
        press(Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(!SettingsController::instance().isSettingsOpen());
        root.updateRootView(RootViews::home);
        // The same key that did nothing under the overlay now switches the section. This shows
        // that the shortcut itself works and was really paused before.
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(root.sideBarEnum(), S::products);
    }

    void autoRepeatIsNotHandled()
    {
        // The last argument marks the event as an auto-repeat, which QTest::keyClick cannot
        // produce, so it is built by hand. The same key as a fresh press would open the products.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, QString(), true);
        QApplication::sendEvent(m_app.get(), &repeat);
        QCOMPARE(RootController::instance().sideBarEnum(), S::dashboard);
    }

    void dialogsOpenOnceAndEscapeCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        // QTest stores the plain literal as a QString, which matches the column's type. It is the
        // object name under which the dialog is looked up.
        QTest::newRow("search") << int(Qt::Key_F) << "searchDialog";
        QTest::newRow("settings") << int(Qt::Key_Comma) << "settingsDialog";
    }
    void dialogsOpenOnceAndEscapeCloses()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        press(key, Qt::ControlModifier);
        // The second press comes while the first request is still in effect; the count of exactly
        // one below shows that it adds no second dialog.
        press(key, Qt::ControlModifier);
        QList<ShellModalDialog *> open;
        // The assignment sits inside the polled condition so that open keeps the list of the
        // successful attempt and first() below has an entry to return.
        QTRY_VERIFY((open = m_app->findChildren<ShellModalDialog *>(dialog)).size() == 1
                    || (open = sideBar()->findChildren<ShellModalDialog *>(dialog)).size() == 1);
        // The dialog deletes itself once closed, so it is held in a QPointer; isNull() further
        // down means deleted and not merely hidden.
        QPointer<ShellModalDialog> shown = open.first();
        QTRY_VERIFY(shown->isVisible());
        // Drawn opaque over a capture of the window: no window system shows black around it.
        QVERIFY(!shown->testAttribute(Qt::WA_TranslucentBackground));
        const QImage drawn = shown->grab().toImage();
        // Pixel 2,2 lies in the dialog's outer corner, where missing content would show first.
        // Alpha 255 means fully opaque, and a grey value above 128 rules out black, which would
        // give 0.
        QCOMPARE(qAlpha(drawn.pixel(2, 2)), 255);
        QVERIFY(qGray(drawn.pixel(2, 2)) > 128);
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(shown.isNull());
        // The controllers' flags must fall together with the dialog. If one stayed set, the next
        // request would look like one for a dialog that is already open.
        QVERIFY(!AppController::instance().isSearchOpen());
        QVERIFY(!SettingsController::instance().isSettingsOpen());
        // Closed, the next request opens it again.
        press(key, Qt::ControlModifier);
        QTRY_VERIFY(!m_app->findChildren<ShellModalDialog *>(dialog).isEmpty());
        QTest::keyClick(m_app->findChildren<ShellModalDialog *>(dialog).first(), Qt::Key_Escape);
        QTRY_VERIFY(m_app->findChildren<ShellModalDialog *>(dialog).isEmpty());
    }

    // At 1280 x 720 and 1280 x 1000, in English and Arabic, for every account: every tile the
    // account may see is drawn in its place with its whole label (scrolled into view where the
    // window is too low for all of them), and a section change
    // to a tile in full view leaves the list where it is.
    void sideBarDrawsEveryTile_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        // Seven accounts, four window sizes and two languages make 56 rows. The account is the
        // outer loop, so its eight rows follow each other and share one login.
        const QList<const DemoAccount *> accounts{&kAdmin, &kPartner,        &kStaff, &kLogistics,
                                                  &kTeam,  &kAccountManager, &kGuest};
        for (const DemoAccount *account : accounts)
            for (const QSize window : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
                for (const char *language : {"en", "ar"})
                    QTest::addRow("%s %dx%d %s", account->email, window.width(), window.height(), language)
                        << QString::fromLatin1(account->email) << QString::fromLatin1(account->password) << window
                        << QString::fromLatin1(language);
    }
    void sideBarDrawsEveryTile()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QSize, window);
        QFETCH(QString, language);
        const int height = window.height();
        signInAs(email, password);
        // init() has opened an English shell already; this replaces it with one built in the row's
        // language, and widget lookups start only afterwards.
        openShell(language);
        m_app->resize(window);
        // The window system may apply the new size later, so the test waits for it before
        // measuring anything.
        QTRY_COMPARE(m_app->size(), window);
        // Ends running page transitions at once, so that no animation is still moving things while
        // positions and pixels are read.
        body()->finishTransitions();
        SideBarWidget *bar = sideBar();
        auto *scroll = bar->findChild<QScrollArea *>(QStringLiteral("sideBarList"));
        QWidget *view = scroll->viewport();
        const QList<SideBarEnum> sections = bar->shownSections();
        // Keeps the loop below from passing on a list that is empty or nearly so. The guest's
        // list, the shortest of the fixed ones, has seven entries.
        QVERIFY(sections.size() >= 6);
        const bool loggedIn = AuthController::instance().isLoggedIn();
        // What the sidebar shows of a tile, read from the sidebar itself: a tile hidden or masked
        // there shows no ink in its label band.
        const auto labelInk = [bar](ShellSideBarButton *tile) {
            const QImage seen = bar->grab(QRect(tile->mapTo(bar, QPoint(0, 0)), tile->size())).toImage();
            // Takes the background from a pixel near the tile's lower left corner, away from icon
            // and label, so the test works for a selected tile with its own colour too.
            const QRgb ground = seen.pixel(1, seen.height() - 2);
            int ink = 0;
            // Starts at row 38, below the icon, and leaves out the outer pixels, so that neither
            // the icon nor a border is counted as label. A pixel counts when its grey value
            // differs by more than 60: text at 40 on a ground of 240 does, while a faint edge at
            // 200 does not.
            for (int y = 38; y < seen.height() - 2; ++y)
                for (int x = 4; x < seen.width() - 4; ++x)
                    if (qAbs(qGray(seen.pixel(x, y)) - qGray(ground)) > 60)
                        ++ink;
            return ink;
        };
        int previousTop = -1;
        for (const SideBarEnum section : sections) {
            ShellSideBarButton *tile = bar->button(section);
            QVERIFY(tile);
            QCOMPARE(tile->text(), ShellTexts::sidebarLabel(section, loggedIn));
            QVERIFY2(tile->isLabelComplete(), qPrintable(tile->text()));
            // Tiles that are direct children of the sidebar stand outside the scrolled list and
            // have no place in its order. They skip this block but still get the checks for
            // visibility and ink.
            if (tile->parentWidget() != bar) {
                // In the list's order, one under the other.
                QVERIFY(tile->y() > previousTop);
                previousTop = tile->y();
                // Scrolls with no margin, just far enough to bring the tile in; events are then
                // processed so that the positions read next are the new ones.
                scroll->ensureWidgetVisible(tile, 0, 0);
                QCoreApplication::processEvents();
                const QRect inView(tile->mapTo(view, QPoint(0, 0)), tile->size());
                QVERIFY2(view->rect().contains(inView), qPrintable(tile->text()));
            }
            QVERIFY2(tile->isVisible(), qPrintable(tile->text()));
            QVERIFY2(labelInk(tile) > 20, qPrintable(tile->text()));
        }
        // The name carries language, account and size, for example sidebar_en_admin_1280x720.png,
        // so rows do not overwrite each other's pictures.
        QVERIFY(m_app->grab().save(screenshotFolder()
                                   + QStringLiteral("/sidebar_%1_%2_%3x%4.png")
                                         .arg(language, email.section('@', 0, 0))
                                         .arg(window.width())
                                         .arg(height)));

        // At the top of the list, a tile cut by the view's lower edge shows the part in view.
        QScrollBar *scrollBar = scroll->verticalScrollBar();
        // The loop above has left the list scrolled to its last tiles. From the top, a tile can
        // only be cut by the lower edge.
        scrollBar->setValue(0);
        QCoreApplication::processEvents();
        ShellSideBarButton *lastInView = nullptr;
        for (const SideBarEnum section : sections) {
            ShellSideBarButton *tile = bar->button(section);
            if (tile->parentWidget() == bar)
                continue;
            const QRect inView(tile->mapTo(view, QPoint(0, 0)), tile->size());
            if (view->rect().contains(inView)) {
                // Overwritten by each tile that fits completely, so after the loop it is the
                // lowest one in full view.
                lastInView = tile;
            } else if (inView.intersects(view->rect())) {
                const QRect seen = inView.intersected(view->rect());
                // Captures just the visible part of the tile, in the sidebar's coordinates. Rows
                // are scanned from 0 this time, because the cut may leave the icon and no label.
                const QImage part = bar->grab(QRect(view->mapTo(bar, seen.topLeft()), seen.size())).toImage();
                int ink = 0;
                for (int y = 0; y < part.height(); ++y)
                    for (int x = 4; x < part.width() - 4; ++x)
                        if (qAbs(qGray(part.pixel(x, y)) - qGray(part.pixel(1, 0))) > 60)
                            ++ink;
                // A strip lower than 8 pixels may hold nothing but the tile's padding, so it is
                // allowed to be blank.
                QVERIFY2(ink > 0 || seen.height() < 8, qPrintable(tile->text()));
            }
        }
        // The click that follows needs this tile; without the check a null pointer would be
        // clicked.
        QVERIFY(lastInView);

        // A section change to a tile in full view does not move the list; one below the view
        // brings its tile into view.
        QTest::mouseClick(lastInView, Qt::LeftButton);
        QTRY_VERIFY(lastInView->isSelected());
        // Gives a scroll that was queued by the selection the chance to start. Only then do the
        // missing animation and the scroll value of 0 prove that the list stayed put.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(bar->findChildren<QPropertyAnimation *>().isEmpty());
        QCOMPARE(scrollBar->value(), 0);
        // Favorites closes the shared tail of sections, so it is the tile most likely to be out of
        // view. When it is already the lowest one in full view there is nothing to scroll and the
        // block is skipped.
        ShellSideBarButton *last = bar->button(SideBarEnum::favorites);
        if (last != lastInView) {
            RootRoutes::goToSection(SideBarEnum::favorites);
            QTRY_VERIFY(last->isSelected());
            QTRY_VERIFY(view->rect().contains(QRect(last->mapTo(view, QPoint(0, 0)), last->size())));
            // The scroll is animated. The tile may be in view before the movement ends, so its
            // label is read only after the animation object is gone.
            QTRY_VERIFY(bar->findChildren<QPropertyAnimation *>().isEmpty());
            QVERIFY(labelInk(last) > 20);
        }
        body()->finishTransitions();
        m_app->resize(1280, 800);
    }

    void accountMenu()
    {
        signInAs(kPartner);
        auto *icon = sideBar()->findChild<AppProfileIconWidget *>();
        QVERIFY(icon);
        QCOMPARE(icon->toolTip(), QStringLiteral("Profile (Ctrl+Shift+M)"));
        // The menu belongs to the picture, which the sign-out below takes away.
        QPointer<QMenu> menu = icon->makeMenu();
        // Collects the entries that have an object name, so the comparison does not depend on the
        // language or on unnamed entries in the menu.
        QStringList entries;
        for (QAction *action : menu->actions()) {
            if (!action->objectName().isEmpty())
                entries << action->objectName();
        }
        QCOMPARE(entries, (QStringList{"viewProfile", "settings", "checkForUpdates", "logout"}));
        QCOMPARE(menu->findChild<QLabel *>(QStringLiteral("profileName"))->text(), QStringLiteral("Avery Manager"));
        QCOMPARE(menu->findChild<QLabel *>(QStringLiteral("profileEmail"))->text(),
                 QStringLiteral("manager@demo.vantorix.test"));
        // The header copy of the picture opens nothing.
        auto *header = menu->findChild<AppProfileIconWidget *>();
        QVERIFY(header->toolTip().isEmpty());

        // Escape closes the open menu.
        menu->popup(icon->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu.data(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());

        // "Check for Updates" opens the settings on the update page.
        menu->findChild<QAction *>(QStringLiteral("checkForUpdates"))->trigger();
        QVERIFY(SettingsController::instance().isSettingsOpen());
        QCOMPARE(SettingsController::instance().settingsSideBarEnum(), SettingsSideBarEnum::appUpdate);
        QTRY_VERIFY(!m_app->findChildren<ShellModalDialog *>(QStringLiteral("settingsDialog")).isEmpty());
        QTest::keyClick(m_app->findChildren<ShellModalDialog *>(QStringLiteral("settingsDialog")).first(),
                        Qt::Key_Escape);
        QTRY_VERIFY(!SettingsController::instance().isSettingsOpen());

        // "Logout" from another section signs out and returns to the dashboard.
        QVERIFY(RootRoutes::goToSection(S::priceList));
        menu->findChild<QAction *>(QStringLiteral("logout"))->trigger();
        QTRY_VERIFY(!AuthController::instance().isLoggedIn());
        QTRY_COMPARE(RootController::instance().sideBarEnum(), S::dashboard);
        QCOMPARE(body()->routeNames(), (QStringList{"/", "/dashboard-screen-sb"}));
        // The picture disappears with the session and takes its menu along, so menu must not be
        // used after this point.
        QTRY_VERIFY(menu.isNull());
        // The session was ended by the menu and not by signInAs(), so the remembered name is
        // brought back in line here.
        m_signedInAs.clear();
    }

    void versionAndBecomePartner()
    {
        signInAs(QString());
        // The bar's widgets are looked up once and used through three account changes, so the bar
        // has to update its children in place and not rebuild them.
        auto *bar = home()->bottomBar();
        auto *version = bar->findChild<QLabel *>(QStringLiteral("appVersion"));
        QCOMPARE(version->text(), QStringLiteral("v") + RootController::instance().appVersion());
        auto *partner = bar->findChild<QWidget *>(QStringLiteral("becomePartner"));
        QVERIFY(partner->isVisible());
        // The guest is the signed-in account with no sections of its own, and even for it the
        // entry is hidden: what counts is the session, not the permissions.
        signInAs(kGuest);
        QVERIFY(!partner->isVisible());
        signInAs(QString());
        QVERIFY(partner->isVisible());
        QTest::mouseClick(partner, Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum(), S::login);
        // The login section opens at once, but its page for partners may be chosen a moment later,
        // so this check polls.
        QTRY_COMPARE(AuthController::instance().loginPage(), LoginPageEnum::partner);
    }

    void languageSwitchTurnsTheShell()
    {
        signInAs(kPartner);
        QVERIFY(RootRoutes::goToSection(S::gallery));
        body()->finishTransitions();
        // Looks the label up on each call, because a language change may replace the page. While
        // there is no label it returns an empty string, which keeps QTRY_COMPARE waiting instead
        // of failing on a null pointer.
        const auto shownTitle = [this] {
            const auto *label = body()->currentPage()->findChild<QLabel *>(QStringLiteral("sectionTitle"));
            return label ? label->text() : QString();
        };
        QTRY_COMPARE(shownTitle(), QStringLiteral("Gallery"));
        // This label and the notifications one are fetched before the switch and read after it, so
        // the test also demands that the bar keeps its widgets and changes their text in place.
        auto *search = home()
                           ->bottomBar()
                           ->findChild<QWidget *>(QStringLiteral("searchEntry"))
                           ->findChild<QLabel *>(QStringLiteral("caption"));
        auto *notifications = home()
                                  ->findChild<QWidget *>(QStringLiteral("NotificationsHistoryButton"))
                                  ->findChild<QLabel *>(QStringLiteral("caption"));
        QCOMPARE(search->text(), QStringLiteral("Search App"));
        QCOMPARE(notifications->text(), QStringLiteral("Notifications"));
        // Goes through the setting and not straight to AppLocalizations, so the whole path from
        // the settings to the shell is covered. The direction is checked without waiting, so it
        // has to change within this call.
        SettingsController::instance().setLocale(QStringLiteral("ar"));
        QCOMPARE(qApp->layoutDirection(), Qt::RightToLeft);
        QVERIFY(search->text() != QStringLiteral("Search App"));
        // The long-lived bar's caption and the section shown are in Arabic at once.
        QCOMPARE(notifications->text(), AppLocalizations::current()->constantNotifications());
        body()->finishTransitions();
        QTRY_COMPARE(shownTitle(), AppLocalizations::current()->sidebarTileGallery());
        QCOMPARE(RootController::instance().sideBarEnum(), S::gallery);
        QCOMPARE(sideBar()->button(S::dashboard)->text(), AppLocalizations::current()->sidebarTileDashboard());
        // The sidebar moves to the right edge.
        QTRY_VERIFY(sideBar()->mapTo(m_app.get(), QPoint(0, 0)).x() > m_app->width() / 2);
        // Besides testing the way back, this restores the locale held by SettingsController, which
        // cleanup() does not touch.
        SettingsController::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(qApp->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(search->text(), QStringLiteral("Search App"));
        body()->finishTransitions();
        QTRY_COMPARE(shownTitle(), QStringLiteral("Gallery"));
    }

    // At every window size, in both languages: the settings dialog and the notifications panel
    // open inside the window with none of their texts cut, and the panel closes on Escape.
    void settingsAndNotificationsFitTheWindow_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
            for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
                QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
    }
    void settingsAndNotificationsFitTheWindow()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        // The app's own settings page in the dialog.
        SettingsSection::registerSection();
        signInAs(kAdmin);
        // The locale is set before the shell is opened again, so the setting and the window's
        // language agree from the start.
        SettingsController::instance().setLocale(language);
        // Chooses the page that holds the presentation mode row checked below, since an earlier
        // test may have left the dialog on another page.
        SettingsController::instance().setSettingsSideBarEnum(SettingsSideBarEnum::general);
        openShell(language);
        m_app->resize(window);
        QTRY_COMPARE(m_app->size(), window);
        body()->finishTransitions();
        const QRect inWindow(QPoint(0, 0), window);
        // Translates a widget's rectangle into window coordinates, so that it can be compared with
        // inWindow. mapTo() requires the widget to be inside m_app, which holds for the dialog,
        // its children and the panel.
        const auto placed = [this](QWidget *widget) {
            return QRect(widget->mapTo(m_app.get(), QPoint(0, 0)), widget->size());
        };
        // No text of the widget is cut by the clip it is painted under.
        const auto noTextCut = [](QWidget *widget) {
            // Works on what is really painted and not on size hints. A failure leaves only this
            // lambda, with the cut text as its message, and the test then continues.
            for (const PaintedTextRecorder::Run &run : PaintedTextRecorder::record(widget))
                QVERIFY2(!run.cut(), qPrintable(run.text));
        };
        // The placeholders are the subject, the language and the size, which gives names such as
        // settings_en_1280x720.png.
        const QString shot = screenshotFolder() + QStringLiteral("/%1_%2_%3x%4.png");

        press(Qt::Key_Comma, Qt::ControlModifier);
        QList<ShellModalDialog *> open;
        QTRY_VERIFY(!(open = m_app->findChildren<ShellModalDialog *>(QStringLiteral("settingsDialog"))).isEmpty());
        QPointer<ShellModalDialog> settings = open.first();
        QTRY_VERIFY(settings->isVisible());
        QCoreApplication::processEvents();
        auto *caption = settings->findChild<QLabel *>(QStringLiteral("presentationModeCaption"));
        QVERIFY(caption && caption->isVisible());
        QVERIFY2(inWindow.contains(placed(caption)), "the presentation mode row lies inside the window");
        // The row reads from the start edge: the switch after its caption.
        auto *toggle = settings->findChild<QWidget *>(QStringLiteral("presentationMode"));
        QVERIFY(toggle && toggle->isVisible());
        QVERIFY2(inWindow.contains(placed(toggle)), "the presentation mode switch lies inside the window");
        // The left edges are compared: in English the switch must not start before the caption, in
        // Arabic it must. The same line thus covers both directions.
        QCOMPARE(placed(toggle).x() < placed(caption).x(), language == QLatin1String("ar"));
        noTextCut(settings);
        // Every corner of the page is rounded: the backdrop shows at each, nothing squares one off.
        QWidget *page = settings->findChild<QWidget *>(QStringLiteral("SettingsPage"));
        QVERIFY(page);
        const QImage drawn = settings->grab().toImage();
        // The page's place inside the captured dialog. QRect's right and bottom are the last
        // pixels inside, so moving in by 2 stays on the page: for a page at 100,50 with a width of
        // 800, the upper right sample is at 897,52.
        const QRect area(page->mapTo(settings, QPoint(0, 0)), page->size());
        const int inset = 2;
        for (const QPoint corner :
             {area.topLeft() + QPoint(inset, inset), area.topRight() + QPoint(-inset, inset),
              area.bottomLeft() + QPoint(inset, -inset), area.bottomRight() + QPoint(-inset, -inset)})
            QVERIFY2(drawn.pixelColor(corner) != styles().colors().backgroundColor,
                     qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
        QVERIFY(settings->grab().save(
            shot.arg(QStringLiteral("settings"), language).arg(window.width()).arg(window.height())));
        QTest::keyClick(settings, Qt::Key_Escape);
        // The dialog has to be gone before the bell is clicked, because a modal dialog would keep
        // the click from reaching it.
        QTRY_VERIFY(settings.isNull());

        auto *bell = home()->findChild<NotificationsHistoryButton *>(QStringLiteral("NotificationsHistoryButton"));
        QVERIFY(bell);
        QTest::mouseClick(bell, Qt::LeftButton);
        // The panel is asked for after the click that opens it, and held in a QPointer because
        // closing may delete it.
        QPointer<NotificationListViewWidget> panel = bell->panel();
        QTRY_VERIFY(panel && panel->isVisible());
        QCoreApplication::processEvents();
        QVERIFY2(inWindow.contains(placed(panel)), "the notifications panel lies inside the window");
        noTextCut(panel);
        QVERIFY(m_app->grab().save(
            shot.arg(QStringLiteral("notifications"), language).arg(window.width()).arg(window.height())));
        QTest::keyClick(panel, Qt::Key_Escape);
        // Accepts a panel that was deleted as well as one that was only hidden.
        QTRY_VERIFY(!panel || !panel->isVisible());
        // SettingsController keeps the locale between rows, so English is restored for the tests
        // that follow.
        SettingsController::instance().setLocale(QStringLiteral("en"));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("en signed out") << "en" << false;
        QTest::newRow("ar signed out") << "ar" << false;
        // Every language once with the partner's longer sidebar.
        for (const QString &language : VantorixDeskApp::supportedLanguages())
            QTest::newRow(qPrintable(language + QStringLiteral(" partner"))) << language << true;
    }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(bool, signedIn);
        if (signedIn)
            signInAs(kPartner);
        else
            signInAs(QString());
        openShell(language);
        // Arabic is the one language treated as right-to-left here. If another such language
        // becomes supported, this condition has to know it too.
        QCOMPARE(m_app->layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        body()->finishTransitions();
        // Every sidebar label fits its button.
        for (const SideBarEnum section : sideBar()->shownSections()) {
            // Long translations are the risk: a label that fits in English may be cut in another
            // language, and the message names the text that was.
            ShellSideBarButton *button = sideBar()->button(section);
            QVERIFY2(button->isLabelComplete(), qPrintable(button->text()));
        }
        // Gives names such as shell_ar_partner.png and shell_ar_signed_out.png, so both Arabic
        // rows keep their own picture.
        const QString file =
            screenshotFolder() + QStringLiteral("/shell_%1_%2.png").arg(language, signedIn ? "partner" : "signed_out");
        QVERIFY(m_app->grab().save(file));
    }
};

// Supplies main() with the application object that the widgets need and runs the private slots in
// the order of their declaration. The include after it brings in the generated meta-object code,
// which has to be compiled here because the class is defined in this source file and not in a
// header.
QTEST_MAIN(TestRootShell)
#include "test_root_shell.moc"

/*
 * Drives sidebar navigation through RootRoutes and checks three things after a move: the
 * navigator's stack of route names, the section held by RootController, and the filter page held
 * by FiltersManagerController. Before a test, init() clears the controllers and builds a new
 * navigator on the dashboard; cleanup() drops it and signs out. The sample back-end and the
 * database are started once and shared by all tests, so signing in as a demo account changes which
 * routes open. The last tests leave the sidebar alone and check the full-window route table and
 * the password hash.
 */
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/root_controller.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "presentations/dashboard/dashboard_section.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/section_placeholder_page.h"
#include "sample_backend_accounts.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QPropertyNotifier>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <QtTest>

#include <memory>

class TestRootController final : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<VDNavigator> m_body;
    // Declared before the database and the back-end, so it is destroyed after them and the
    // directory outlives both.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;

    // Names run from the bottom of the stack to the top, with "/" staying underneath the open
    // section.
    static QStringList sidebarRoutes() { return RootRoutes::sidebarNavigator().navigator()->routeNames(); }
    static QString filterPage() { return FiltersManagerController::instance().currentPage(); }
    // Signs in at the sample back-end as one of its demo accounts.
    static void signIn(const QString &email, const QString &password)
    {
        QVERIFY(SampleBackendAccounts::signIn(email, password));
    }

private slots:
    void initTestCase()
    {
        // Set before the back-end and the database start, so that a configuration path derived
        // from this variable falls inside the temporary directory.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        m_data.open();
    }

    void cleanupTestCase()
    {
        // Controllers are cleared while the database is still open, so none of them outlives the
        // store.
        ControllerRegistry::clear();
        m_data.close();
    }

    void init()
    {
        ControllerRegistry::clear();
        // Built after the registry is cleared, so the start route is opened against new
        // controllers and not those of the previous test.
        m_body = std::make_unique<VDNavigator>(&RootRoutes::sidebarNavigator(),
                                               SideBarSections::routeName(SideBarEnum::dashboard),
                                               &RootRoutes::onGenerateRouteForSidebar);
    }
    void cleanup()
    {
        // The navigator goes before the session ends, so sign-out does not run against this test's
        // stack.
        m_body.reset();
        // Runs after every test, including those that never signed in, so signOut() has to
        // complete without a session too.
        TestSupport::await(AuthController::instance().signOut());
    }

    void startsOnDashboardWithVersion()
    {
        auto &root = RootController::instance();
        QCOMPARE(root.sideBarEnum(), SideBarEnum::dashboard);
        QCOMPARE(root.rootView(), RootViews::home);
        // fromString() gives a null version when the text does not begin with a number: "1.2"
        // passes, an empty text fails.
        QVERIFY(!QVersionNumber::fromString(root.appVersion()).isNull());
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/dashboard-screen-sb"}));
    }

    void sectionSwitchReplacesStack()
    {
        auto &root = RootController::instance();
        // Three switches must still leave two names on the stack. Were sections pushed on top of
        // each other, there would be five, from "/" and the dashboard up to the gallery.
        QVERIFY(RootRoutes::goToSection(SideBarEnum::products));
        QVERIFY(RootRoutes::goToSection(SideBarEnum::documents));
        QVERIFY(RootRoutes::goToSection(SideBarEnum::gallery));
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/gallery-screen-sb"}));
        QCOMPARE(root.sideBarEnum(), SideBarEnum::gallery);
        QCOMPARE(filterPage(), QStringLiteral("gallery"));
        auto *page = qobject_cast<SectionPlaceholderPage *>(m_body->currentPage());
        QVERIFY(page);
        QCOMPARE(page->section(), SideBarEnum::gallery);

        // Sign-in keeps the filter page of the section before it.
        QVERIFY(RootRoutes::goToSection(SideBarEnum::login));
        QCOMPARE(filterPage(), QStringLiteral("gallery"));
    }

    void currentSectionChangesNothing()
    {
        auto &root = RootController::instance();
        QVERIFY(RootRoutes::goToSection(SideBarEnum::favorites));
        int notified = 0;
        // The notifier must stay in a named variable, since destroying it removes the callback. It
        // is added after the first switch, so that change is not counted.
        const QPropertyNotifier notifier = root.bindableSideBarEnum().addNotifier([&notified] { ++notified; });
        // QPointer turns null if the page is deleted, so the comparison below fails even if a new
        // page were created at the same address.
        QPointer<QWidget> page = m_body->currentPage();
        QVERIFY(RootRoutes::goToSection(SideBarEnum::favorites));
        root.updateSideBarEnum(SideBarEnum::favorites);
        QCOMPARE(notified, 0);
        QCOMPARE(m_body->currentPage(), page.data());
    }

    void routeTableRefusesWhatTheUserMayNotOpen()
    {
        auto &root = RootController::instance();
        // Nobody is signed in here. A refusal returns false and leaves both the stack and the
        // current section as they were.
        QVERIFY(!RootRoutes::goToSection(SideBarEnum::crm));
        QVERIFY(!RootRoutes::goToSection(SideBarEnum::profile));
        // Whoever pushes it, the route is refused.
        QVERIFY(!m_body->pushNamed(QStringLiteral("crm-screen-sb")));
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/dashboard-screen-sb"}));
        QCOMPARE(root.sideBarEnum(), SideBarEnum::dashboard);

        // The team member may open the quote tool and the profile, not the CRM.
        signIn(QStringLiteral("team@demo.vantorix.test"), QStringLiteral("Team#2025"));
        QVERIFY(!RootRoutes::goToSection(SideBarEnum::crm));
        QVERIFY(!m_body->pushNamed(QStringLiteral("crm-screen-sb")));
        // Rights are applied when a route is requested: the navigator built before sign-in now
        // opens the profile it refused above.
        QVERIFY(RootRoutes::goToSection(SideBarEnum::profile));
        QVERIFY(RootRoutes::goToSection(SideBarEnum::quoteTool));
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/quote-tool-screen-sb"}));
        // The staff member has the CRM.
        TestSupport::await(AuthController::instance().signOut());
        signIn(QStringLiteral("staff@demo.vantorix.test"), QStringLiteral("Staff#2025"));
        QVERIFY(RootRoutes::goToSection(SideBarEnum::crm));
        // The CRM route has no leading slash, unlike the other section names, and the spelling
        // counts: see unknownSidebarRouteOpensDashboard().
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "crm-screen-sb"}));
    }

    void unknownSidebarRouteOpensDashboard()
    {
        DashboardSection::registerSection();
        // Leaving the dashboard first sets the filter page to "gallery", so the final check proves
        // that the fallback moved it back.
        QVERIFY(RootRoutes::goToSection(SideBarEnum::gallery));
        signIn(QStringLiteral("staff@demo.vantorix.test"), QStringLiteral("Staff#2025"));
        // The staff account may open the CRM, so what is tested is the name: with the slash it
        // matches no section and the push still succeeds, on the dashboard.
        QVERIFY(m_body->pushNamed(QStringLiteral("/crm-screen-sb")));
        QCOMPARE(m_body->currentPage()->objectName(), QStringLiteral("DashBoardPage"));
        QCOMPARE(filterPage(), QStringLiteral("dashboard"));
    }

    void registeredPageReplacesPlaceholder()
    {
        RootRoutes::registerSidebarPage(SideBarEnum::documents, [](const VDRouteSettings &, QWidget *parent) {
            auto *page = new QWidget(parent);
            page->setObjectName(QStringLiteral("DocumentsPage"));
            return page;
        });
        QVERIFY(RootRoutes::goToSection(SideBarEnum::documents));
        QCOMPARE(m_body->currentPage()->objectName(), QStringLiteral("DocumentsPage"));
        // Registrations are static and init() does not reset them, so without this a later test
        // would get DocumentsPage too.
        RootRoutes::resetRegistrations();
    }

    void rootTable()
    {
        // A permitted route with no page registered yields null.
        QVERIFY(RootRoutes::onGenerateRouteForRoot({QStringLiteral("root-product-guide"), {}}) == nullptr);
        // The guide viewer and the product page are the only full-window routes, whatever else
        // is registered.
        auto makePage = [](const VDRouteSettings &, QWidget *parent) -> QWidget * { return new QWidget(parent); };
        RootRoutes::registerRootPage(QStringLiteral("root-product-guide"), makePage);
        RootRoutes::registerRootPage(QStringLiteral("root-product-highlight-view"), makePage);
        RootRoutes::registerRootPage(QStringLiteral("elsewhere"), makePage);
        // No parent is passed, so the caller owns the returned widget.
        std::unique_ptr<QWidget> guide(RootRoutes::onGenerateRouteForRoot({QStringLiteral("root-product-guide"), {}}));
        QVERIFY(guide);
        std::unique_ptr<QWidget> product(
            RootRoutes::onGenerateRouteForRoot({QStringLiteral("root-product-highlight-view"), {}}));
        QVERIFY(product);
        QVERIFY(RootRoutes::onGenerateRouteForRoot({QStringLiteral("elsewhere"), {}}) == nullptr);
        RootRoutes::resetRegistrations();
        // The home page needs no registration, as it is still built after the reset.
        std::unique_ptr<QWidget> home(RootRoutes::onGenerateRouteForRoot({QStringLiteral("/"), {}}));
        QCOMPARE(home->objectName(), QStringLiteral("RootHome"));
    }

    // Qt Test calls this first and then runs hashPassword() once per row. The expected digests are
    // lower-case hex and compared exactly.
    void hashPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QString() << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << "abc"
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    }
    void hashPassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(RootController::hashPassword(text), hex);
        // Another normal form is another text.
        const QString composed = QStringLiteral("caf\u00e9");
        // The composed text has four characters, the decomposed one five, with U+0301 after the e.
        // Hashing must therefore take the text as given, without normalising it.
        QVERIFY(RootController::hashPassword(composed)
                != RootController::hashPassword(composed.normalized(QString::NormalizationForm_D)));
    }
};

QTEST_MAIN(TestRootController)
#include "test_root_controller.moc"

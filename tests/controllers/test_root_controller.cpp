#include "controllers/root_controller.h"
#include "controllers/shell_bridge_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/section_placeholder_page.h"

#include <QPropertyNotifier>
#include <QVersionNumber>
#include <QtTest>

#include <memory>

class TestRootController final : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<VDNavigator> m_body;

    static QStringList sidebarRoutes() { return RootRoutes::sidebarNavigator().navigator()->routeNames(); }

private slots:
    void init()
    {
        ControllerRegistry::clear();
        m_body = std::make_unique<VDNavigator>(&RootRoutes::sidebarNavigator(),
                                               SideBarSections::routeName(SideBarEnum::dashboard),
                                               &RootRoutes::onGenerateRouteForSidebar);
    }
    void cleanup() { m_body.reset(); }

    void startsOnDashboardWithVersion()
    {
        auto &root = RootController::instance();
        QCOMPARE(root.sideBarEnum.value(), SideBarEnum::dashboard);
        QCOMPARE(root.rootView.value(), RootViews::home);
        QVERIFY(!QVersionNumber::fromString(root.appVersion.value()).isNull());
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/dashboard-screen-sb"}));
    }

    void sectionSwitchReplacesStack()
    {
        auto &root = RootController::instance();
        QVERIFY(root.goToSection(SideBarEnum::products));
        QVERIFY(root.goToSection(SideBarEnum::documents));
        QVERIFY(root.goToSection(SideBarEnum::gallery));
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/gallery-screen-sb"}));
        QCOMPARE(root.sideBarEnum.value(), SideBarEnum::gallery);
        QCOMPARE(ShellBridgeController::instance().filtersCurrentPage.value(), SideBarEnum::gallery);
        auto *page = qobject_cast<SectionPlaceholderPage *>(m_body->currentPage());
        QVERIFY(page);
        QCOMPARE(page->section(), SideBarEnum::gallery);

        // Sign-in keeps the filter page of the section before it.
        QVERIFY(root.goToSection(SideBarEnum::login));
        QCOMPARE(ShellBridgeController::instance().filtersCurrentPage.value(), SideBarEnum::gallery);
    }

    void currentSectionChangesNothing()
    {
        auto &root = RootController::instance();
        QVERIFY(root.goToSection(SideBarEnum::favorites));
        int notified = 0;
        const QPropertyNotifier notifier = root.sideBarEnum.addNotifier([&notified] { ++notified; });
        QPointer<QWidget> page = m_body->currentPage();
        QVERIFY(root.goToSection(SideBarEnum::favorites));
        root.updateSideBarEnum(SideBarEnum::favorites);
        QCOMPARE(notified, 0);
        QCOMPARE(m_body->currentPage(), page.data());
    }

    void routeTableRefusesWhatTheUserMayNotOpen()
    {
        auto &root = RootController::instance();
        auto &bridge = ShellBridgeController::instance();
        QVERIFY(!root.goToSection(SideBarEnum::crm));
        QVERIFY(!root.goToSection(SideBarEnum::profile));
        // Whoever pushes it, the route is refused.
        QVERIFY(!m_body->pushNamed(QStringLiteral("crm-screen-sb")));
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "/dashboard-screen-sb"}));
        QCOMPARE(root.sideBarEnum.value(), SideBarEnum::dashboard);

        bridge.isLoggedIn = true;
        QVERIFY(!root.goToSection(SideBarEnum::crm)); // signed in, no permission
        QVERIFY(root.goToSection(SideBarEnum::profile));
        ShellAccessFlags flags;
        flags.crmView = true;
        bridge.access = flags;
        QVERIFY(root.goToSection(SideBarEnum::crm));
        QCOMPARE(sidebarRoutes(), (QStringList{"/", "crm-screen-sb"}));
    }

    void unknownSidebarRouteOpensDashboard()
    {
        QVERIFY(RootController::instance().goToSection(SideBarEnum::gallery));
        ShellBridgeController::instance().isLoggedIn = true;
        ShellBridgeController::instance().access = ShellAccessFlags::everything();
        QVERIFY(m_body->pushNamed(QStringLiteral("/crm-screen-sb")));
        QCOMPARE(m_body->currentPage()->objectName(), QStringLiteral("DashBoardPage"));
        QCOMPARE(ShellBridgeController::instance().filtersCurrentPage.value(), SideBarEnum::dashboard);
    }

    void registeredPageReplacesPlaceholder()
    {
        RootRoutes::registerSidebarPage(SideBarEnum::documents, [](const VDRouteSettings &) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("DocumentsPage"));
            return page;
        });
        QVERIFY(RootController::instance().goToSection(SideBarEnum::documents));
        QCOMPARE(m_body->currentPage()->objectName(), QStringLiteral("DocumentsPage"));
        RootRoutes::resetRegistrations();
    }

    void rootTable()
    {
        QVERIFY(RootRoutes::onGenerateRouteForRoot({QStringLiteral("root-product-guide"), {}}) == nullptr);
        QVERIFY(RootRoutes::onGenerateRouteForRoot({QStringLiteral("elsewhere"), {}}) == nullptr);
        std::unique_ptr<QWidget> home(RootRoutes::onGenerateRouteForRoot({QStringLiteral("/"), {}}));
        QCOMPARE(home->objectName(), QStringLiteral("RootHome"));
    }

    void hashPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QString() << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << "abc" << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    }
    void hashPassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(RootController::hashPassword(text), hex);
        // Another normal form is another text.
        const QString composed = QStringLiteral("caf\u00e9");
        QVERIFY(RootController::hashPassword(composed)
                != RootController::hashPassword(composed.normalized(QString::NormalizationForm_D)));
    }
};

QTEST_MAIN(TestRootController)
#include "test_root_controller.moc"

#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/shell_bridge_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/bottom_bar/app_bottom_bar_widget.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_modal_dialog.h"
#include "presentations/root/sidebar/shell_side_bar_button.h"
#include "presentations/root/sidebar/side_bar_widget.h"
#include "presentations/root/vantorix_desk_app.h"
#include "data/store/app_database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Sections = QList<SideBarEnum>;
Q_DECLARE_METATYPE(Sections)
Q_DECLARE_METATYPE(ShellAccessFlags)

namespace {

// The sample back-end's partner: the partner's own price list and orders, quotes, CRM.
ShellAccessFlags partnerFlags()
{
    ShellAccessFlags f;
    f.myProductMatrixView = true;
    f.myOrderMatrix = true;
    f.quoteMatrix = true;
    f.quoteTool = true;
    f.crmView = true;
    f.downloadPrice = true;
    return f;
}

void signIn(const ShellAccessFlags &flags)
{
    auto &bridge = ShellBridgeController::instance();
    ShellProfile profile;
    profile.role = QStringLiteral("partner");
    profile.name = QStringLiteral("Northwind Networks");
    profile.email1 = QStringLiteral("partner@example.com");
    bridge.profile = profile;
    bridge.access = flags;
    bridge.isLoggedIn = true;
}

} // namespace

class TestRootShell final : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<VantorixDeskApp> m_app;
    QTemporaryDir m_data;

    RootHome *home() const { return qobject_cast<RootHome *>(m_app->rootNavigator()->pageAt(0)); }
    VDNavigator *body() const { return home()->body(); }
    SideBarWidget *sideBar() const { return home()->sideBar(); }

    void press(int key, Qt::KeyboardModifiers mods, QWidget *target = nullptr)
    {
        QTest::keyClick(target ? target : m_app.get(), Qt::Key(key), mods);
    }

private slots:
    void initTestCase()
    {
        AppTheme::apply(*qApp);
        AppDatabase::load(m_data.path()); // the notification centre reads the settings
    }

    void init()
    {
        ControllerRegistry::clear();
        RootController::instance();
        m_app = std::make_unique<VantorixDeskApp>(QStringLiteral("en"));
        m_app->resize(1280, 800);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
    }

    void cleanup()
    {
        m_app.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void sidebarButtonsPerRole_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<ShellAccessFlags>("flags");
        QTest::addColumn<Sections>("shown");
        const Sections common{SideBarEnum::dashboard, SideBarEnum::products, SideBarEnum::documents};
        const Sections tail{SideBarEnum::gallery, SideBarEnum::partnersLocator, SideBarEnum::favorites};
        QTest::newRow("signed out") << false << ShellAccessFlags{} << (common + tail + Sections{SideBarEnum::login});
        QTest::newRow("signed in without permissions") << true << ShellAccessFlags{} << (common + tail);
        QTest::newRow("partner") << true << partnerFlags()
                                 << (common
                                     + Sections{SideBarEnum::myPriceList, SideBarEnum::downloadPrice, SideBarEnum::crm,
                                                SideBarEnum::myOrderMatrix, SideBarEnum::quoteMatrix,
                                                SideBarEnum::quoteTool}
                                     + tail);
        QTest::newRow("everything") << true << ShellAccessFlags::everything()
                                    << (common
                                        + Sections{SideBarEnum::priceList, SideBarEnum::myPriceList,
                                                   SideBarEnum::downloadPrice, SideBarEnum::crm,
                                                   SideBarEnum::orderMatrix, SideBarEnum::myOrderMatrix,
                                                   SideBarEnum::quoteMatrix, SideBarEnum::quoteTool}
                                        + tail);
    }
    void sidebarButtonsPerRole()
    {
        QFETCH(bool, signedIn);
        QFETCH(ShellAccessFlags, flags);
        QFETCH(Sections, shown);
        if (signedIn)
            signIn(flags);
        QCOMPARE(sideBar()->shownSections(), shown);
        QCOMPARE(sideBar()->showsProfileIcon(), signedIn);
        QCOMPARE(sideBar()->button(SideBarEnum::dashboard)->text(),
                 signedIn ? QStringLiteral("Dashboard") : QStringLiteral("Welcome"));
        QCOMPARE(sideBar()->button(SideBarEnum::products)->toolTip(), QStringLiteral("Products (Ctrl+Shift+P)"));
    }

    void sidebarClickSwitchesSection()
    {
        ShellSideBarButton *gallery = sideBar()->button(SideBarEnum::gallery);
        QTest::mouseClick(gallery, Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum.value(), SideBarEnum::gallery);
        QCOMPARE(body()->routeNames(), (QStringList{"/", "/gallery-screen-sb"}));
        QVERIFY(gallery->isSelected());
        QVERIFY(!sideBar()->button(SideBarEnum::dashboard)->isSelected());
        // Signing out while on a signed-in section rebuilds the list without losing the page.
        signIn(partnerFlags());
        QTest::mouseClick(sideBar()->button(SideBarEnum::crm), Qt::LeftButton);
        QCOMPARE(body()->routeNames(), (QStringList{"/", "crm-screen-sb"}));
        ShellBridgeController::instance().isLoggedIn = false;
        QCOMPARE(body()->routeNames(), (QStringList{"/", "crm-screen-sb"}));
        QVERIFY(!sideBar()->button(SideBarEnum::crm));
    }

    void shortcutTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("section"); // -1: the section stays
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("settings");
        const int cs = int(Qt::ControlModifier | Qt::ShiftModifier);
        const int none = -1;
        QTest::newRow("Ctrl+F search") << int(Qt::Key_F) << int(Qt::ControlModifier) << false << none << true << false;
        QTest::newRow("Ctrl+, settings") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << true << none << false << true;
        struct Row {
            const char *name;
            Qt::Key key;
            SideBarEnum section;
            bool signedIn;
        };
        const Row rows[] = {
            {"G gallery", Qt::Key_G, SideBarEnum::gallery, false},
            {"D dashboard", Qt::Key_D, SideBarEnum::dashboard, false},
            {"P products", Qt::Key_P, SideBarEnum::products, false},
            {"O documents", Qt::Key_O, SideBarEnum::documents, false},
            {"C crm", Qt::Key_C, SideBarEnum::crm, true},
            {"N quote tool", Qt::Key_N, SideBarEnum::quoteTool, true},
            {"W price list", Qt::Key_W, SideBarEnum::priceList, true},
            {"E download price", Qt::Key_E, SideBarEnum::downloadPrice, true},
            {"J order matrix", Qt::Key_J, SideBarEnum::orderMatrix, true},
            {"K quote matrix", Qt::Key_K, SideBarEnum::quoteMatrix, true},
            {"U my price list", Qt::Key_U, SideBarEnum::myPriceList, true},
            {"H my order matrix", Qt::Key_H, SideBarEnum::myOrderMatrix, true},
            {"M profile", Qt::Key_M, SideBarEnum::profile, true},
            {"L partner locator", Qt::Key_L, SideBarEnum::partnersLocator, false},
            {"F favorites", Qt::Key_F, SideBarEnum::favorites, false},
            {"M login", Qt::Key_M, SideBarEnum::login, false},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << int(r.key) << cs << r.signedIn << int(r.section) << false << false;
        // Signed-in rows do nothing while signed out.
        QTest::newRow("C signed out") << int(Qt::Key_C) << cs << false << none << false << false;
        QTest::newRow("N signed out") << int(Qt::Key_N) << cs << false << none << false << false;
        // Extra modifiers do not prevent a match.
        QTest::newRow("Ctrl+Alt+Shift+P") << int(Qt::Key_P) << int(cs | Qt::AltModifier) << false
                                          << int(SideBarEnum::products) << false << false;
        QTest::newRow("plain P") << int(Qt::Key_P) << int(Qt::NoModifier) << true << none << false << false;
    }
    void shortcutTable()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, signedIn);
        QFETCH(int, section);
        QFETCH(bool, search);
        QFETCH(bool, settings);
        if (signedIn)
            signIn(ShellAccessFlags::everything());
        auto &root = RootController::instance();
        // Start elsewhere so that opening the dashboard is a switch.
        const SideBarEnum start = section == int(SideBarEnum::favorites) ? SideBarEnum::gallery : SideBarEnum::favorites;
        QVERIFY(root.goToSection(start));

        auto *field = new QLineEdit(body()->currentPage());
        field->show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(mods));

        const SideBarEnum expected = section < 0 ? start : SideBarEnum(section);
        QCOMPARE(root.sideBarEnum.value(), expected);
        if (section >= 0)
            QCOMPARE(body()->routeNames(), (QStringList{"/", SideBarSections::routeName(expected)}));
        auto &bridge = ShellBridgeController::instance();
        QCOMPARE(SettingsController::instance().isSettingsOpen.value(), settings);
        QCOMPARE(bridge.isSearchOpen.value(), search);
        // A handled key never reaches the focused field.
        const bool handled = section >= 0 || search || settings;
        if (key == Qt::Key_P && mods == int(Qt::NoModifier))
            QCOMPARE(field->text(), QStringLiteral("p"));
        else if (handled)
            QVERIFY(field->text().isEmpty());
    }

    void shortcutsPauseUnderOverlayAndFullWindowViews()
    {
        auto &root = RootController::instance();
        auto &bridge = ShellBridgeController::instance();
        bridge.appBusy = true;
        QVERIFY(m_app->loadingOverlay()->isVisible());
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(root.sideBarEnum.value(), SideBarEnum::dashboard);
        bridge.appBusy = false;
        QVERIFY(!m_app->loadingOverlay()->isVisible());

        root.updateRootView(RootViews::productGuide);
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!bridge.isSearchOpen.value());
        root.updateRootView(RootViews::home);
        press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(root.sideBarEnum.value(), SideBarEnum::products);
    }

    void autoRepeatIsNotHandled()
    {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, QString(), true);
        QApplication::sendEvent(m_app.get(), &repeat);
        QCOMPARE(RootController::instance().sideBarEnum.value(), SideBarEnum::dashboard);
    }

    void dialogsOpenOnceAndEscapeCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("search") << int(Qt::Key_F) << "searchDialog";
        QTest::newRow("settings") << int(Qt::Key_Comma) << "settingsDialog";
    }
    void dialogsOpenOnceAndEscapeCloses()
    {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        press(key, Qt::ControlModifier);
        press(key, Qt::ControlModifier);
        QList<ShellModalDialog *> open;
        QTRY_VERIFY((open = m_app->findChildren<ShellModalDialog *>(dialog)).size() == 1
                    || (open = sideBar()->findChildren<ShellModalDialog *>(dialog)).size() == 1);
        QPointer<ShellModalDialog> shown = open.first();
        QTRY_VERIFY(shown->isVisible());
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(shown.isNull());
        auto &bridge = ShellBridgeController::instance();
        QVERIFY(!bridge.isSearchOpen.value());
        QVERIFY(!SettingsController::instance().isSettingsOpen.value());
    }

    void versionAndBecomePartner()
    {
        auto *bar = home()->bottomBar();
        auto *version = bar->findChild<QLabel *>(QStringLiteral("appVersion"));
        QCOMPARE(version->text(), QStringLiteral("v") + RootController::instance().appVersion.value());
        auto *partner = bar->findChild<QWidget *>(QStringLiteral("becomePartner"));
        QVERIFY(partner->isVisible());
        signIn(partnerFlags());
        QVERIFY(!partner->isVisible());
        ShellBridgeController::instance().isLoggedIn = false;
        QVERIFY(partner->isVisible());
        QTest::mouseClick(partner, Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum.value(), SideBarEnum::login);
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("en signed out") << "en" << false;
        QTest::newRow("en partner") << "en" << true;
        QTest::newRow("ar signed out") << "ar" << false;
        QTest::newRow("ar partner") << "ar" << true;
    }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(bool, signedIn);
        m_app.reset();
        if (signedIn)
            signIn(partnerFlags());
        m_app = std::make_unique<VantorixDeskApp>(language);
        m_app->resize(1280, 800);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        QCOMPARE(m_app->layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QTest::qWait(50);
        const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/shell_%1_%2.png").arg(language, signedIn ? "partner" : "signed_out");
        QVERIFY(m_app->grab().save(file));
    }
};

QTEST_MAIN(TestRootShell)
#include "test_root_shell.moc"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_entries.h"
#include "presentations/root/shell_modal_dialog.h"
#include "presentations/root/sidebar/shell_side_bar_button.h"
#include "presentations/root/sidebar/side_bar_widget.h"
#include "test_support.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A section that exists only in this test: its front door is all it gives the shell.
namespace MadeUpSection {

int signOutSteps = 0;

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::partnersLocator, [](const VDRouteSettings &) -> QWidget * {
        auto *page = new QLabel(QStringLiteral("made-up section"));
        page->setObjectName(QStringLiteral("madeUpPage"));
        return page;
    });
    ShellEntries::registerSearchPage([]() -> QWidget * {
        auto *page = new QLabel(QStringLiteral("made-up search"));
        page->setObjectName(QStringLiteral("madeUpSearch"));
        return page;
    });
    AuthController::instance().addSignOutStep([]() -> QCoro::Task<void> {
        ++signOutSteps;
        co_return;
    });
}

} // namespace MadeUpSection

} // namespace

// A section's registerSection() is all the shell needs of it: its page opens from the sidebar,
// its dialog content shows and follows its flag, and its sign-out step runs.
class TestSectionFrontDoor final : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_data;

    static ShellModalDialog *searchDialog(QWidget *window)
    {
        const auto dialogs = window->findChildren<ShellModalDialog *>(QStringLiteral("searchDialog"));
        return dialogs.isEmpty() ? nullptr : dialogs.first();
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        AppDatabase::load(m_data.path());
    }

    void cleanupTestCase()
    {
        RootRoutes::resetRegistrations();
        ShellEntries::resetRegistrations();
        ControllerRegistry::clear();
        AppDatabase::instance()->close();
    }

    void madeUpSectionOpensThroughTheSidebar()
    {
        MadeUpSection::registerSection();
        RootHome home;
        home.resize(1200, 760);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));

        ShellSideBarButton *button = home.sideBar()->button(SideBarEnum::partnersLocator);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum.value(), SideBarEnum::partnersLocator);
        QCOMPARE(home.body()->routeNames(), (QStringList{"/", "/partners-locator-screen-sb"}));
        QCOMPARE(home.body()->currentPage()->objectName(), QStringLiteral("madeUpPage"));
        QTRY_VERIFY(button->isSelected());

        // The search dialog shows the registered content and follows its flag both ways.
        auto &app = AppController::instance();
        app.setSearchOpen(true);
        QTRY_VERIFY(searchDialog(&home) && searchDialog(&home)->isVisible());
        QVERIFY(searchDialog(&home)->findChild<QLabel *>(QStringLiteral("madeUpSearch")));
        app.setSearchOpen(false);
        QTRY_VERIFY(!searchDialog(&home) || !searchDialog(&home)->isVisible());
        // Closing the dialog clears the flag.
        app.setSearchOpen(true);
        QTRY_VERIFY(searchDialog(&home) && searchDialog(&home)->isVisible());
        QTest::keyClick(searchDialog(&home), Qt::Key_Escape);
        QTRY_VERIFY(!app.isSearchOpen());

        // The section's sign-out step runs with the sign-out.
        const int before = MadeUpSection::signOutSteps;
        TestSupport::await(AuthController::instance().signOut());
        QCOMPARE(MadeUpSection::signOutSteps, before + 1);
    }
};

QTEST_MAIN(TestSectionFrontDoor)
#include "test_section_front_door.moc"

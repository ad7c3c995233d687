#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "core/shared_task.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_entries.h"
#include "widgets/base/shared/shell_modal_dialog.h"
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
// The section's synchronisation stages as they ran, with the status a processing showed.
QStringList syncCalls;

QCoro::Task<void> noteSyncCall(QString call)
{
    syncCalls << call;
    co_return;
}

SectionSyncStages syncStages()
{
    SectionSyncStages stages;
    stages.inChangedDataRuns = false;
    stages.fetch = [](SyncAccount) { return noteSyncCall(QStringLiteral("fetch")); };
    stages.setup = [] { return noteSyncCall(QStringLiteral("setup")); };
    stages.crossCheck = [] { return noteSyncCall(QStringLiteral("check")); };
    stages.processingStatus = DataSyncingEnum::processingGallery;
    stages.process = [] {
        const bool shown = AppController::instance().syncStatus() == DataSyncingEnum::processingGallery;
        return noteSyncCall(shown ? QStringLiteral("process") : QStringLiteral("process without its status"));
    };
    stages.load = [] { return noteSyncCall(QStringLiteral("load")); };
    return stages;
}

void registerSection()
{
    AppController::instance().addSectionStages(syncStages());
    RootRoutes::registerSidebarPage(SideBarEnum::partnersLocator,
                                    [](const VDRouteSettings &, QWidget *parent) -> QWidget * {
                                        auto *page = new QLabel(QStringLiteral("made-up section"), parent);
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
// its dialog content shows and follows its flag, its sign-out step runs, and its stages take
// part in the synchronisation.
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
        MadeUpSection::registerSection();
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
        RootHome home;
        home.resize(1200, 760);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));

        ShellSideBarButton *button = home.sideBar()->button(SideBarEnum::partnersLocator);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(RootController::instance().sideBarEnum(), SideBarEnum::partnersLocator);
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

    // Its synchronisation stages run with the app's run, each in its place after the catalog's.
    void madeUpSectionTakesPartInTheSync()
    {
        auto &app = AppController::instance();
        app.setCatalogStages(CatalogSyncStages());
        AppController::pauses() = SyncPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                             std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
        MadeUpSection::syncCalls.clear();
        TestSupport::await(SharedTask::wait(app.loadAndSyncAppData()));
        QCOMPARE(MadeUpSection::syncCalls, (QStringList{"load", "fetch", "setup", "check", "process", "load"}));
        QVERIFY(app.isFirstSyncDone());

        // A run for changed catalog data leaves out a section that takes no part in it, except
        // for loading its stored data.
        MadeUpSection::syncCalls.clear();
        TestSupport::await(SharedTask::wait(app.loadAndSyncAppData(false, true)));
        QCOMPARE(MadeUpSection::syncCalls, QStringList{"load"});
    }
};

QTEST_MAIN(TestSectionFrontDoor)
#include "test_section_front_door.moc"

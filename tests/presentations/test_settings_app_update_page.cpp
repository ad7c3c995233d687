/*
 * Drives the update page by writing states straight into the update controller and reading back
 * which view, buttons and labels the page presents. A loopback server answers the update check
 * with m_reply, and offer() runs one real check against it so that the controller knows a newer
 * version before a test picks its state. That order matters, because a check changes the state
 * itself. The server's request count then tells whether opening the page started another check.
 * init() and cleanup() reset the shared version, requests and controllers around each data row.
 */
#include "controllers/app_update_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "functions/notification_stream.h"
#include "presentations/menu/settings/settings_app_update_page.h"
#include "presentations/menu/settings/settings_page.h"

#include "loopback_http_server.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtTest>

using U = VTXAppUpdateEnum;
// Lets the state enum be used as a column type in the data tables.
Q_DECLARE_METATYPE(VTXAppUpdateEnum)

// The "App Updates" page: one view per state of the update, the progress block, the new check
// when it opens settled, and "Later" closing only the settings dialog.
class TestSettingsAppUpdatePage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void viewOfEachState_data();
    void viewOfEachState();
    void openingChecksOnlyWhenSettled_data();
    void openingChecksOnlyWhenSettled();
    void laterClosesTheSettingsDialog();

private:
    // A check against the test server that leaves the offer in the controller.
    void offer(const QString &notes);
    // Counts the requests since the last clearRequests(), which both init() and offer() call.
    [[nodiscard]] int checks() const { return static_cast<int>(m_server.requests().size()); }

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // The server's handler reads this when a request arrives, so offer() can change the answer
    // without registering the handler again.
    QByteArray m_reply;
};

void TestSettingsAppUpdatePage::initTestCase()
{
    m_dir.openAsDataFolder();
    // The server has to listen before its address is asked for below; a result of 0 means that it
    // could not.
    QVERIFY(m_server.listen() != 0);
    m_server.handle(QStringLiteral("/update"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
    Env::loadFromText(
        QByteArrayLiteral("CHECK_FOR_UPDATE_AUTH_WORD=word\nCHECK_FOR_UPDATE_AUTH_DATE_LAYOUT=yyyyMMdd\n"));
    // The address depends on the running server, so it is set on its own and not in the fixed text
    // above.
    TestSupport::setEnvValue(QStringLiteral("CHECK_FOR_UPDATE_API_URL"), m_server.url(QStringLiteral("/update")));
}

void TestSettingsAppUpdatePage::init()
{
    NotificationStream::instance().reset();
    // This is the baseline version, lower than the 1.3.0 that offer() announces. A test may
    // replace it afterwards.
    RootController::instance().setAppVersion(QStringLiteral("1.2.3"));
    m_server.clearRequests();
}

void TestSettingsAppUpdatePage::cleanup()
{
    // Runs after each data row, so a state forced by one row is not left for the next; init() sets
    // the app version anew each time.
    ControllerRegistry::clear();
}

void TestSettingsAppUpdatePage::offer(const QString &notes)
{
    // The notes travel as a string that itself holds a JSON array, such as ["Faster sync"], not as
    // a nested array. An empty string stands for an offer without notes.
    const QJsonObject message{
        {"version", "1.3.0"}, {"release_note", notes}, {"url", "https://downloads.vantorix.test/u.exe"}};
    m_reply = QJsonDocument(QJsonObject{{"status", "1"}, {"message", message}}).toJson(QJsonDocument::Compact);
    // Waiting for the check to finish keeps its own state changes from overwriting the state that
    // the caller sets next.
    TestSupport::await(AppUpdateController::instance().checkForUpdates());
    // Forgets the request just made, so that checks() counts only what the page causes.
    m_server.clearRequests();
}

void TestSettingsAppUpdatePage::viewOfEachState_data()
{
    QTest::addColumn<U>("state");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("view");
    // The names are compared as an ordered list, so they must be given in the order in which
    // findChildren() returns the buttons.
    QTest::addColumn<QStringList>("buttons");
    // The texts the view shows by object name; an empty text: the label is not there.
    QTest::addColumn<QStringList>("shown");
    const QString twoNotes = QStringLiteral(R"(["Faster sync","Fixes"])");
    QTest::newRow("checking") << U::checking << 0.0 << "1.2.3" << twoNotes << "updateChecking" << QStringList()
                              << QStringList();
    QTest::newRow("error") << U::error << 0.0 << "1.2.3" << twoNotes << "updateError" << QStringList{"updateRetry"}
                           << QStringList();
    QTest::newRow("available") << U::available << 0.0 << "1.2.3" << twoNotes << "updateAvailable"
                               << QStringList{"updateDownloadAndInstall", "updateDownload", "updateLater"}
                               << QStringList{"currentVersion=1.2.3", "latestVersion=1.3.0",
                                              "releaseNotesHeading=Whats New!!"};
    // With no app version and no notes the two labels concerned must be missing or hidden, while
    // the offered version is still shown.
    QTest::newRow("available without notes or app version")
        << U::available << 0.0 << ""
        << ""
        << "updateAvailable" << QStringList{"updateDownloadAndInstall", "updateDownload", "updateLater"}
        << QStringList{"currentVersion=", "latestVersion=1.3.0", "releaseNotesHeading="};
    // A progress of 0 counts as not yet known: the share label has no text to show and the bar
    // runs without a value.
    QTest::newRow("downloading, no share yet: indeterminate")
        << U::downloading << 0.0 << "1.2.3" << twoNotes << "updateDownloading" << QStringList()
        << QStringList{"updateProgressShare="};
    QTest::newRow("downloading, half way") << U::downloading << 0.5 << "1.2.3" << twoNotes << "updateDownloading"
                                           << QStringList() << QStringList{"updateProgressShare=50%"};
    QTest::newRow("install") << U::install << 0.0 << "1.2.3" << twoNotes << "updateInstall"
                             << QStringList{"updateInstallNow", "updateLater"}
                             << QStringList{"currentVersion=1.2.3", "latestVersion=1.3.0",
                                            "releaseNotesHeading=Whats New!!"};
    QTest::newRow("up to date") << U::upToDate << 0.0 << "1.2.3" << twoNotes << "updateUpToDate"
                                << QStringList{"updateCheck"} << QStringList{"currentVersion=1.2.3"};
}

void TestSettingsAppUpdatePage::viewOfEachState()
{
    QFETCH(U, state);
    QFETCH(double, progress);
    QFETCH(QString, appVersion);
    QFETCH(QString, notes);
    QFETCH(QString, view);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, shown);
    offer(notes);
    // Set after offer(), so the check itself still ran with the version from init(), even in the
    // row where this one is empty.
    RootController::instance().setAppVersion(appVersion);
    auto &updates = AppUpdateController::instance();
    // Writing the properties directly reaches states such as downloading or install without a real
    // download.
    updates.bindableUpdateState().setValue(state);
    updates.bindableDownloadProgress().setValue(progress);

    // The page is built after the state is set, so its first view already has to match. It is not
    // shown in this test.
    SettingsAppUpdatePage page;
    page.resize(800, 600);
    QWidget *current = page.currentView();
    QVERIFY(current);
    QCOMPARE(current->objectName(), view);
    QStringList found;
    // Buttons without an object name are left out of the comparison.
    for (QAbstractButton *button : current->findChildren<QAbstractButton *>())
        if (!button->objectName().isEmpty())
            found.append(button->objectName());
    QCOMPARE(found, buttons);
    for (const QString &entry : shown) {
        // Splits at the first equals sign: "currentVersion=1.2.3" gives the name "currentVersion"
        // and the text "1.2.3". Any later equals sign would stay in the text.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
        auto *label = current->findChild<QLabel *>(name);
        if (text.isEmpty()) {
            // isHidden() is used because the page is not on screen: isVisible() would be false for
            // each label, whereas isHidden() tells whether this one was hidden on purpose.
            QVERIFY2(!label || label->isHidden(), qPrintable(name));
        } else {
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), text);
        }
    }
    if (state == U::downloading) {
        auto *bar = current->findChild<QProgressBar *>(QStringLiteral("updateProgress"));
        QVERIFY(bar);
        // A range of 0 to 0 runs the bar without a value.
        QCOMPARE(bar->maximum() == 0, progress == 0.0);
        // Changes the progress while the page exists, to see the view follow it. The same view
        // pointer is used again, so the view must update in place and not be rebuilt. The bar
        // counts in thousandths: 0.75 gives "75%" and a value of 750.
        updates.bindableDownloadProgress().setValue(0.75);
        QCOMPARE(current->findChild<QLabel *>(QStringLiteral("updateProgressShare"))->text(), QStringLiteral("75%"));
        QCOMPARE(bar->value(), 750);
    }
}

void TestSettingsAppUpdatePage::openingChecksOnlyWhenSettled_data()
{
    QTest::addColumn<U>("state");
    // The column shares its name with the checks() method, which is why the test below calls
    // this->checks() for the request count.
    QTest::addColumn<bool>("checks");
    QTest::newRow("up to date: checks again") << U::upToDate << true;
    QTest::newRow("failed: checks again") << U::error << true;
    QTest::newRow("while a download runs: no check") << U::downloading << false;
    QTest::newRow("installer ready: no check") << U::install << false;
}

void TestSettingsAppUpdatePage::openingChecksOnlyWhenSettled()
{
    QFETCH(U, state);
    QFETCH(bool, checks);
    // Also leaves the server ready to offer 1.3.0 again, which is where a new check from the page
    // ends.
    offer(QStringLiteral(R"(["Faster sync"])"));
    auto &updates = AppUpdateController::instance();
    updates.bindableUpdateState().setValue(state);
    SettingsAppUpdatePage page;
    page.show();
    if (!checks) {
        // A check would have set the state to checking in the page's zero-delay task.
        QCoreApplication::processEvents();
        // The second pass picks up work that the first one queued.
        QCoreApplication::processEvents();
        QCOMPARE(updates.updateState(), state);
        QCOMPARE(this->checks(), 0);
        return;
    }
    // The two waits follow the check in order: the page first turns to the checking view, then to
    // the offer once the server's answer is in. Exactly one request may have been made by then.
    QTRY_COMPARE(page.currentView()->objectName(), QStringLiteral("updateChecking"));
    QTRY_COMPARE(page.currentView()->objectName(), QStringLiteral("updateAvailable"));
    QCOMPARE(this->checks(), 1);
}

void TestSettingsAppUpdatePage::laterClosesTheSettingsDialog()
{
    SettingsController::instance();
    offer(QStringLiteral(R"(["Faster sync"])"));
    QWidget window;
    window.resize(1200, 800);
    window.show();
    // The dialog is a child of the window but lives on the stack. Being declared after the window,
    // it is destroyed first, so the window does not try to delete it.
    QDialog settings(&window);
    auto *layout = new QVBoxLayout(&settings);
    auto *content = new SettingsPage;
    // Adding the page to the layout makes the dialog its parent, which then owns it.
    layout->addWidget(content);
    content->goToPage(SettingsSideBarEnum::appUpdate);
    settings.show();
    QTRY_VERIFY(content->currentPage()->isVisible());
    auto *page = qobject_cast<SettingsAppUpdatePage *>(content->currentPage());
    QVERIFY(page);
    // Opened while available: no check starts, and "Later" is there.
    QCOMPARE(page->currentView()->objectName(), QStringLiteral("updateAvailable"));
    // A dialog opened over the settings stays; only the settings close.
    QDialog onTop(&window);
    // Both dialogs have the same parent window, and this one is opened last. A button that closed
    // the newest dialog, and not the one holding its page, would be caught here.
    onTop.show();
    // Watches for the rejected signal, so the dialog has to end as cancelled and not just
    // disappear.
    QSignalSpy rejected(&settings, &QDialog::rejected);
    auto *later = page->currentView()->findChild<QAbstractButton *>(QStringLiteral("updateLater"));
    QVERIFY(later);
    QTest::mouseClick(later, Qt::LeftButton);
    // The count is read right after the click with no waiting, so the dialog must close within the
    // click handler.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(onTop.isVisible());
}

QTEST_MAIN(TestSettingsAppUpdatePage)
#include "test_settings_app_update_page.moc"

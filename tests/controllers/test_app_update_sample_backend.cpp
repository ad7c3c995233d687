/*
 * Drives the update page through its buttons and views while a sample back-end process answers the
 * update check and the download. A test first tells the back-end over its control address what to
 * offer, then shows the page and waits for views by object name, since the check and the download
 * finish later in the event loop. The tests share one temporary data folder, so cleanup drops the
 * controllers, the downloaded files and the offer after each run.
 */
#include "controllers/app_update_controller.h"
#include "controllers/root_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "data/repositories/remote/bg_file_downloader/bg_file_downloader_repository.h"
#include "functions/notification_stream.h"
#include "platform/http_client.h"
#include "platform/install_script_launcher.h"
#include "presentations/menu/settings/settings_app_update_page.h"

#include "notification_recorder.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

namespace {

// Sets what the running sample back-end offers.
QCoro::Task<void> setServerOffer(QString version, QString control)
{
    // The path is replaced while host and port stay, so the offer goes to the same server that the
    // app asks for updates.
    QUrl url(Env::value(QStringLiteral("CHECK_FOR_UPDATE_API_URL")));
    url.setPath(QStringLiteral("/sample-control/update"));
    HttpRequest request(url.toString());
    request.form.add(QStringLiteral("version"), version);
    if (!control.isEmpty())
        request.form.add(control, QStringLiteral("1"));
    HttpClient client;
    const HttpReply reply = co_await client.post(request);
    // A reply that is not JSON reads as an empty object, and a status sent as the number 1 reads
    // as an empty text, so both count as a refusal.
    if (QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("status")).toString() != QLatin1String("1"))
        throw std::runtime_error("the sample back-end refused the offer");
}

void press(SettingsAppUpdatePage &page, const QString &button)
{
    auto *found = page.currentView()->findChild<QAbstractButton *>(button);
    QVERIFY2(found, qPrintable(button));
    QTest::mouseClick(found, Qt::LeftButton);
}

} // namespace

// The whole update as a user sees it against the sample back-end: a newer offer on the
// "App Updates" page, "Download", then "Install Now" handing the checked installer over.
class TestAppUpdateSampleBackend final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void downloadAndInstallFromThePage_data();
    void downloadAndInstallFromThePage();
    void byDefaultTheAppIsUpToDate();

private:
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestAppUpdateSampleBackend::initTestCase()
{
    QVERIFY(m_backend.start());
    m_data.openAsDataFolder();
}

void TestAppUpdateSampleBackend::cleanup()
{
    // The rows of the download test share a folder, and a row expects no install script before it
    // presses the button, so what one row leaves must not reach the next.
    ControllerRegistry::clear();
    QDir(m_data.filePath(QStringLiteral("app_updates"))).removeRecursively();
    TestSupport::await(setServerOffer(QString(), QString()));
}

void TestAppUpdateSampleBackend::downloadAndInstallFromThePage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("installs");
    QTest::addColumn<bool>("reportsProgress");
    QTest::newRow("as offered") << QString() << true << true;
    // Without a length there is no total to measure against, so progress must not reach 1.0
    // although the download succeeds.
    QTest::newRow("sent without a length") << "omit_length" << true << false;
    // A row that does not install returns before progress is compared, so its last column is not
    // read.
    QTest::newRow("broken off half-way") << "break_off" << false << false;
    QTest::newRow("a wrong hash offered") << "wrong_hash" << false << true;
}

void TestAppUpdateSampleBackend::downloadAndInstallFromThePage()
{
    QFETCH(QString, control);
    QFETCH(bool, installs);
    QFETCH(bool, reportsProgress);
    RootController::instance().setAppVersion(QStringLiteral("1.12.0"));
    TestSupport::await(setServerOffer(QStringLiteral("1.13.0"), control));
    NotificationStream::instance().reset();
    NotificationRecorder notifications;

    SettingsAppUpdatePage page;
    page.resize(900, 600);
    page.show();
    QTRY_COMPARE(page.currentView()->objectName(), QStringLiteral("updateAvailable"));
    auto &updates = AppUpdateController::instance();
    double highest = 0;
    // The notifier stops watching when it is destroyed, so it is held to the end of the test.
    // Keeping the highest value catches a 1.0 that is replaced later.
    const QPropertyNotifier watching = updates.bindableDownloadProgress().addNotifier(
        [&] { highest = std::max(highest, updates.downloadProgress()); });
    press(page, QStringLiteral("updateDownload"));
    QCOMPARE(page.currentView()->objectName(), QStringLiteral("updateDownloading"));
    if (!installs) {
        QTRY_COMPARE(page.currentView()->objectName(), QStringLiteral("updateError"));
        QTRY_COMPARE(notifications.lastBody(NotificationType::error),
                     QStringLiteral("Failed to download the new update"));
        QVERIFY(!QFile::exists(updates.getFilePath()));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(page.currentView()->objectName(), QStringLiteral("updateInstall"), 20000);
    // With a length the highest value is 1.0 and true equals true; without one it is not 1.0 and
    // false equals false.
    QCOMPARE(highest == 1.0, reportsProgress);
    const QString installer = updates.getFilePath();
    QFile file(installer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(64).startsWith("VANTORIX Desk sample installer 1.13.0\n"));

    const QString script = AppUpdateController::scriptPath();
    QVERIFY(!QFile::exists(script));
    press(page, QStringLiteral("updateInstallNow"));
    // This is the answer on systems other than Windows. Waiting for it lets the handover finish
    // before the script and the launcher are examined.
    QTRY_COMPARE(notifications.lastBody(NotificationType::info),
                 QStringLiteral("The update is downloaded and checked; installing it runs on Windows only"));
    QVERIFY(QFile::exists(script));
    QCOMPARE(InstallScriptLauncher::lastHandover()->scriptPath, QDir::toNativeSeparators(script));
    QVERIFY(QFile::exists(installer));
    QCOMPARE(page.currentView()->objectName(), QStringLiteral("updateInstall"));
}

void TestAppUpdateSampleBackend::byDefaultTheAppIsUpToDate()
{
    RootController::instance().setAppVersion(RootController::buildVersion());
    SettingsAppUpdatePage page;
    page.show();
    // Both views are awaited in turn, so the page has to show the check before its result.
    QTRY_COMPARE(page.currentView()->objectName(), QStringLiteral("updateChecking"));
    QTRY_COMPARE(page.currentView()->objectName(), QStringLiteral("updateUpToDate"));
}

QTEST_MAIN(TestAppUpdateSampleBackend)
#include "test_app_update_sample_backend.moc"

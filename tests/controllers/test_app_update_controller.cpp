/*
 * Takes the update controller through check, download and install against a loopback server that
 * plays both the update API and the host of the installer. A test sets the reply and the way of
 * delivery, calls the controller, then compares its state, the files in the data folder and the
 * notifications collected meanwhile. The steps build on each other: a download needs the offer
 * found by a check, and an install needs the downloaded installer with its manifest. Set-up points
 * the environment, the key and the data folder at temporary places once, while per-test set-up and
 * clean-up reset what the tests share.
 */
#include "controllers/app_update_controller.h"

#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "functions/notification_stream.h"
#include "controllers/root_controller.h"
#include "data/models/general/notification_model.h"
#include "data/repositories/remote/app_update/app_update_remote_repository.h"
#include "functions/hash_password.h"
#include "platform/install_script_launcher.h"
#include "platform/secret_protector.h"
#include "platform/window_manager.h"

#include "loopback_http_server.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using TestSupport::await;
using U = VTXAppUpdateEnum;
using Delivery = LoopbackResponse::Delivery;

// Lets both enums be columns of the data tables, which store their values by meta type.
Q_DECLARE_METATYPE(VTXAppUpdateEnum)
Q_DECLARE_METATYPE(LoopbackResponse::Delivery)

namespace {

// 524288 filler bytes plus 18 of text, 524306 in all, so a transfer that breaks off half-way has a
// real body to cut.
const QByteArray kInstaller = QByteArray(512 * 1024, 'i') + "installer of 1.3.0";

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Builds a reply of the update API. The release notes are a JSON array carried as text inside the
// message, so a test can pass a list with wrong contents. An empty hash leaves the key out
// altogether, which stands for an offer without a hash.
QByteArray offer(const QString &version, const QString &url, const QString &sha256 = {},
                 const QString &notes = QStringLiteral(R"(["Faster sync"])"))
{
    QJsonObject message{
        {"version", version}, {"release_note", notes}, {"url", url}, {"file_path", QJsonValue()}, {"env", "live"}};
    if (!sha256.isEmpty())
        message.insert("sha256", sha256);
    return QJsonDocument(QJsonObject{{"status", "1"}, {"message", message}}).toJson(QJsonDocument::Compact);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening a file does not create its folder, and clean-up removes that folder after every
    // test.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    // A missing file reads as empty, so a comparison with expected content fails instead of
    // stopping the run.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray plainManifest(const QString &version, const QByteArray &bytes)
{
    return QJsonDocument(QJsonObject{{"version", version}, {"sha256", sha256Of(bytes)}, {"size", bytes.size()}})
        .toJson();
}

// A manifest as our download writes it: sealed with the user's key.
QByteArray manifest(const QString &version, const QByteArray &bytes)
{
    // Uses the default key path, the same one the controller's manifests are opened with, so a
    // manifest made here counts as one from a real download.
    return SecretProtector(SecretProtector::defaultKeyFilePath())
        .protect(QString::fromUtf8(plainManifest(version, bytes)))
        .toUtf8();
}

// Reverses the sealing. Content that is no JSON object gives an empty object, and the field
// comparisons of the caller then fail.
QJsonObject openedManifest(const QByteArray &sealed)
{
    return QJsonDocument::fromJson(
               SecretProtector(SecretProtector::defaultKeyFilePath()).unprotect(QString::fromUtf8(sealed)).toUtf8())
        .object();
}

// A launcher that stands in for the command processor: notes each start and whether the window
// had been asked to close by then.
class StartingLauncher final : public InstallScriptLauncher::Backend {
public:
    // The pointers refer to locals of the test. The launcher itself stays installed until
    // clean-up, after those locals are gone, which works because it follows the pointers only in
    // launch().
    explicit StartingLauncher(int *starts, const bool *closeRequested, bool *closedBeforeStart)
        : m_starts(starts), m_closeRequested(closeRequested), m_closedBeforeStart(closedBeforeStart)
    {
    }
    InstallScriptLauncher::Outcome launch(const InstallScriptLauncher::Handover &) override
    {
        // The flag is copied at the moment of the start, so a close requested afterwards does not
        // change what was noted.
        ++*m_starts;
        *m_closedBeforeStart = *m_closeRequested;
        // Reports a start although nothing runs, which leads the controller down the path that
        // ends with closing the app.
        return InstallScriptLauncher::Outcome::started;
    }

private:
    int *m_starts;
    const bool *m_closeRequested;
    bool *m_closedBeforeStart;
};

} // namespace

// The update check, the download and the install: what each answer leads to, the installer bound
// to the offered version, and the hand-over to the launcher.
class TestAppUpdateController final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test calls a slot ending in _data to fill the table for the test of the same name, then
    // runs that test once per row.
    void versionOrder_data();
    void versionOrder();
    void malformedVersionsAreRefused_data();
    void malformedVersionsAreRefused();
    void checkOutcome_data();
    void checkOutcome();
    void refusedOrMalformedReplyIsAnError_data();
    void refusedOrMalformedReplyIsAnError();
    void download_data();
    void download();
    void secondDownloadWhileOneRunsIsIgnored();
    void install_data();
    void install();

private:
    // Both paths must match where the controller keeps its files below the data folder set in
    // initTestCase().
    [[nodiscard]] QString installerPath() const { return m_data.filePath(QStringLiteral("app_updates/update.exe")); }
    [[nodiscard]] QString manifestPath() const { return m_data.filePath(QStringLiteral("app_updates/update.json")); }
    [[nodiscard]] int installerRequests() const;
    [[nodiscard]] QStringList bodies() const;

    // Lives as long as the test object. Clean-up removes just the app_updates folder, so the key
    // in the config folder serves all tests.
    QTemporaryDir m_data;
    LoopbackHttpServer m_server;
    // Not reset between tests, so a test that runs a check has to set it first.
    QByteArray m_reply;
    Delivery m_delivery = Delivery::whole;
    QList<NotificationModel> m_published;
};

void TestAppUpdateController::initTestCase()
{
    // Must be set before a manifest is first sealed or opened; otherwise the key file would be
    // looked up in the real configuration folder of the user.
    qputenv("XDG_CONFIG_HOME", m_data.filePath(QStringLiteral("config")).toUtf8()); // the user's key
    QVERIFY(m_server.listen() != 0);
    // The handlers read the members when a request arrives, so a test changes the answer by
    // assigning to them, without registering again.
    m_server.handle(QStringLiteral("/update"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
    m_server.handle(QStringLiteral("/installer.exe"), [this](const LoopbackRequest &) {
        LoopbackResponse response{200, kInstaller, "application/octet-stream"};
        response.delivery = m_delivery;
        return response;
    });
    Env::loadFromText(
        QByteArrayLiteral("CHECK_FOR_UPDATE_AUTH_WORD=word\nCHECK_FOR_UPDATE_AUTH_DATE_LAYOUT=yyyyMMdd\n"));
    // Set apart from the fixed text above because the address of the server is known only at run
    // time.
    TestSupport::setEnvValue(QStringLiteral("CHECK_FOR_UPDATE_API_URL"), m_server.url(QStringLiteral("/update")));
    LocalDataFolder::setExternalDirPath(m_data.path());
}

void TestAppUpdateController::init()
{
    NotificationStream::instance().reset();
    m_published.clear();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) { m_published.append(n); });
    // The running version for the tests that check for updates: 1.3.0 is newer than it and 1.2.3
    // is the same.
    RootController::instance().setAppVersion(QStringLiteral("1.2.3"));
    m_server.clearRequests();
    m_delivery = Delivery::whole;
}

void TestAppUpdateController::cleanup()
{
    // The launcher, the window and the files outlast a controller, so they are reset too. The
    // "recording" row of install() relies on no backend being set by an earlier row.
    ControllerRegistry::clear();
    InstallScriptLauncher::setBackend(nullptr);
    WindowManager::instance().attach(nullptr);
    QDir(m_data.filePath(QStringLiteral("app_updates"))).removeRecursively();
}

// Counts since init(), which clears the recorded requests.
int TestAppUpdateController::installerRequests() const
{
    int count = 0;
    for (const LoopbackRequest &request : m_server.requests())
        count += request.path == QLatin1String("/installer.exe") ? 1 : 0;
    return count;
}

QStringList TestAppUpdateController::bodies() const
{
    // Plain text wins over rich text, and a notification with neither gives an empty string. The
    // list therefore keeps one entry per notification, at the same index as in m_published.
    QStringList shown;
    for (const NotificationModel &n : m_published)
        shown.append(n.body().value_or(n.richBody().value_or(QString())));
    return shown;
}

void TestAppUpdateController::versionOrder_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("newer");
    QTest::newRow("same") << "1.2.3"
                          << "1.2.3" << false;
    // As text "1.2.10" would sort below "1.2.9"; as numbers 10 is above 9.
    QTest::newRow("patch compared as a number") << "1.2.10"
                                                << "1.2.9" << true;
    QTest::newRow("missing patch is 0") << "1.3"
                                        << "1.3.0" << false;
    QTest::newRow("minor beats patch") << "1.3"
                                       << "1.2.99" << true;
    // With equal numbers a pre-release ranks below the release, so someone on 1.2.3-beta is
    // offered 1.2.3 but not the other way round.
    QTest::newRow("pre-release below its release") << "1.2.3-beta"
                                                   << "1.2.3" << false;
    QTest::newRow("release above its pre-release") << "1.2.3"
                                                   << "1.2.3-beta" << true;
    QTest::newRow("build part ignored") << "1.2.3+5"
                                        << "1.2.3" << false;
    QTest::newRow("fourth number ignored") << "1.2.3.9"
                                           << "1.2.3" << false;
    // Pre-release identifiers are compared one by one between the dots: 10 is above 9, and text is
    // above a number. If all shared ones are equal, the longer list wins, as alpha.1 does over
    // alpha.
    QTest::newRow("numeric identifiers as numbers") << "1.0.0-alpha.10"
                                                    << "1.0.0-alpha.9" << true;
    QTest::newRow("number below text") << "1.0.0-alpha.beta"
                                       << "1.0.0-alpha.1" << true;
    QTest::newRow("longer list higher") << "1.0.0-alpha.1"
                                        << "1.0.0-alpha" << true;
    QTest::newRow("older") << "0.9.9"
                           << "1.2.3" << false;
}

void TestAppUpdateController::versionOrder()
{
    QFETCH(QString, offered);
    QFETCH(QString, current);
    QFETCH(bool, newer);
    QCOMPARE(AppUpdateController::isNewerVersion(offered, current), newer);
    // Both arguments are checked in every row: a malformed offer throws whatever the current
    // version is, and so does an empty current version.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             (void)AppUpdateController::isNewerVersion(QStringLiteral("v1.x"), current));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)AppUpdateController::isNewerVersion(offered, QString()));
}

void TestAppUpdateController::malformedVersionsAreRefused_data()
{
    QTest::addColumn<QString>("offered");
    QTest::newRow("spaces around") << " 1.2.4 ";
    QTest::newRow("empty pre-release identifier") << "1.2.4-a..b";
    QTest::newRow("empty pre-release") << "1.2.4-";
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold. It must be
    // refused in every position, even as the fourth number, which has no say in the order.
    QTest::newRow("major past 64 bits") << "18446744073709551616.0.0";
    QTest::newRow("patch past 64 bits") << "1.2.18446744073709551616";
    QTest::newRow("ignored number past 64 bits") << "1.2.4.18446744073709551616";
    QTest::newRow("numeric identifier past 64 bits") << "1.2.5-rc.18446744073709551616";
}

// A text that is no semantic version as a whole is never newer: the check fails instead.
void TestAppUpdateController::malformedVersionsAreRefused()
{
    QFETCH(QString, offered);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             (void)AppUpdateController::isNewerVersion(offered, QStringLiteral("1.2.4")));
    // 2^64 - 1 still fits, so the largest allowed major number is accepted and compares as newer.
    QVERIFY(AppUpdateController::isNewerVersion(QStringLiteral("18446744073709551615.0.0"), QStringLiteral("1.2.4")));
}

void TestAppUpdateController::checkOutcome_data()
{
    QTest::addColumn<QString>("version");
    // What lies in the data folder before the check: nothing, our download of 1.3.0, one of
    // another version, or our download whose bytes changed since.
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<U>("state");
    // Holds for the installer and its manifest alike, since the two are kept or removed together.
    QTest::addColumn<bool>("installerAfter");
    QTest::addColumn<QString>("notice");
    QTest::newRow("newer") << "1.3.0"
                           << "nothing" << U::available << false
                           << "New version is available to download.\nVersion: 1.3.0";
    QTest::newRow("newer, its installer already there") << "1.3.0"
                                                        << "ours" << U::install << true << "New update downloaded";
    // This manifest has the right version, hash and size but is not sealed with the user's key, so
    // the installer is removed and the download offered anew.
    QTest::newRow("newer, a planted installer with a well-formed manifest")
        << "1.3.0"
        << "planted" << U::available << false << "New version is available to download.\nVersion: 1.3.0";
    QTest::newRow("newer, a leftover of another version")
        << "1.3.0"
        << "other version" << U::available << false << "New version is available to download.\nVersion: 1.3.0";
    QTest::newRow("newer, installer changed since its download")
        << "1.3.0"
        << "changed" << U::available << false << "New version is available to download.\nVersion: 1.3.0";
    // With nothing newer on offer an installer on disk has no use. It is deleted without a
    // notification.
    QTest::newRow("same version removes an old installer") << "1.2.3"
                                                           << "ours" << U::upToDate << false << QString();
    // An empty version means there is no offer. It is not an error, unlike a version that cannot
    // be read.
    QTest::newRow("nothing offered") << ""
                                     << "nothing" << U::upToDate << false << QString();
}

void TestAppUpdateController::checkOutcome()
{
    QFETCH(QString, version);
    QFETCH(QString, onDisk);
    QFETCH(U, state);
    QFETCH(bool, installerAfter);
    QFETCH(QString, notice);
    // The offer carries no hash here, so whether the installer on disk is accepted rests on its
    // manifest.
    m_reply = offer(version, m_server.url(QStringLiteral("/installer.exe")));
    if (onDisk != QLatin1String("nothing")) {
        QVERIFY(writeFile(installerPath(), onDisk == QLatin1String("changed") ? kInstaller + "!" : kInstaller));
        // The manifest describes the unchanged bytes in every case. In the "changed" row the file
        // is one byte longer, so neither size nor hash agree with it.
        QVERIFY(writeFile(manifestPath(),
                          onDisk == QLatin1String("planted")
                              ? plainManifest("1.3.0", kInstaller)
                              : manifest(onDisk == QLatin1String("other version") ? "1.2.9" : "1.3.0", kInstaller)));
    }
    auto &updates = AppUpdateController::instance();
    await(updates.checkForUpdates());
    QCOMPARE(updates.updateState(), state);
    // Polled, because the removal may end later than the check itself.
    QTRY_COMPARE(QFile::exists(installerPath()), installerAfter);
    QCOMPARE(QFile::exists(manifestPath()), installerAfter);

    const LoopbackRequest request = m_server.lastRequest();
    // Compares the whole list of keys, so an extra field fails the test as much as a missing one.
    QCOMPARE(request.fields.keys(), (QStringList{"auth", "env", "platform"}));
    // The expected value is the hash of the auth word followed directly by today's date as eight
    // digits. The C locale keeps those digits the same on every system.
    QCOMPARE(request.fields.value("auth"),
             hashPassword("word" + QLocale::c().toString(QDate::currentDate(), "yyyyMMdd")));
    QCOMPARE(request.fields.value("env"), QStringLiteral("live"));
    QCOMPARE(request.fields.value("platform"), AppUpdateRemoteRepository::platformName());
    QVERIFY(request.header("authorization").isEmpty());

    if (notice.isEmpty()) {
        QVERIFY(m_published.isEmpty());
        return;
    }
    QCOMPARE(updates.latestVersion(), std::optional<QString>(version));
    QCOMPARE(updates.releaseNotes(), QStringList{"Faster sync"});
    QTRY_COMPARE(m_published.size(), 1);
    const NotificationModel &shown = m_published.first();
    // Only the opening is compared, as the text goes on after it.
    QVERIFY(bodies().first().startsWith(notice));
    QStringList labels;
    for (const NotificationButtonModel &button : shown.buttons().value_or(QList<NotificationButtonModel>()))
        labels.append(button.label);
    // An installer that is ready gives a success notice with rich text and no download buttons; a
    // mere offer gives an info notice that can start the download.
    if (state == U::install) {
        QCOMPARE(shown.type(), NotificationType::success);
        QCOMPARE(*shown.richBody(),
                 QStringLiteral("New update downloaded.<br>Would you like to install the update now or "
                                "later?<br><br>Whats New!!!<br>Faster sync<br>"));
        QCOMPARE(labels, (QStringList{"Install Now", "Later"}));
    } else {
        QCOMPARE(shown.type(), NotificationType::info);
        QCOMPARE(labels, (QStringList{"Download and Install", "Download", "Later"}));
    }
}

void TestAppUpdateController::refusedOrMalformedReplyIsAnError_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Empty where just the failure and the error state matter. The refused row also expects the
    // server's own text in the exception.
    QTest::addColumn<QString>("message");
    const QString url = QStringLiteral("https://downloads.vantorix.test/update.exe");
    QTest::newRow("refused") << QByteArray(R"({"status":"0","message":"Maintenance"})") << "Maintenance";
    QTest::newRow("unknown status") << QByteArray(R"({"status":"2"})") << QString();
    QTest::newRow("message is no object") << QByteArray(R"({"status":"1","message":"1.3.0"})") << QString();
    // One entry that is not text spoils the whole reply; the valid note beside it is not kept.
    QTest::newRow("a note that is a number") << offer("1.3.0", url, {}, "[\"ok\", 3]") << QString();
    QTest::newRow("version is a number") << QByteArray(R"({"status":"1","message":{"version":13,"url":"u"}})")
                                         << QString();
    QTest::newRow("hash is a number") << QByteArray(
        R"({"status":"1","message":{"version":"1.3.0","url":"u","sha256":5}})")
                                      << QString();
    // The reply is well formed here, and the failure comes from comparing the versions.
    QTest::newRow("unreadable version") << offer("one.two", url) << QString();
}

void TestAppUpdateController::refusedOrMalformedReplyIsAnError()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    m_reply = reply;
    auto &updates = AppUpdateController::instance();
    const std::exception_ptr failure = TestSupport::failureOf(updates.checkForUpdates());
    QVERIFY(failure);
    QCOMPARE(updates.updateState(), U::error);
    if (!message.isEmpty()) {
        const auto refusal = TestSupport::as<AppUnknownException>(failure);
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), message);
    }
    // A failed check reaches the caller as an exception and through the state, not as a
    // notification.
    QVERIFY(m_published.isEmpty());
}

void TestAppUpdateController::download_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("sha256");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("reportsProgress");
    // Whether the installer was asked for (the client may ask again when a transfer breaks off).
    QTest::addColumn<bool>("requested");
    // The server already listens at this point, because Qt Test runs initTestCase() before it asks
    // for the data.
    const QString local = m_server.url(QStringLiteral("/installer.exe"));
    const QString right = sha256Of(kInstaller);
    QTest::newRow("with a length and the offer's hash") << local << right << Delivery::whole << true << true << true;
    // Without a length there is no total to measure against, so no progress is expected. Without
    // an offered hash the download still succeeds.
    QTest::newRow("without a length, no hash offered")
        << local << QString() << Delivery::withoutLength << true << false << true;
    QTest::newRow("broken off half-way") << local << right << Delivery::breakOffHalfway << false << false << true;
    // The transfer itself completes and progress reaches 1.0; the failure comes from the hash
    // comparison afterwards.
    QTest::newRow("a hash other than the offer's")
        << local << sha256Of("other") << Delivery::whole << false << true << true;
    // The check still reports the update as available, and the address is refused when the
    // download starts, so the server sees no request for the installer.
    QTest::newRow("plain http to another host, refused before any request")
        << QString(local).replace("127.0.0.1", "downloads.vantorix.test") << right << Delivery::whole << false << false
        << false;
}

void TestAppUpdateController::download()
{
    QFETCH(QString, url);
    QFETCH(QString, sha256);
    QFETCH(Delivery, delivery);
    QFETCH(bool, succeeds);
    QFETCH(bool, reportsProgress);
    QFETCH(bool, requested);
    m_reply = offer("1.3.0", url, sha256);
    m_delivery = delivery;
    auto &updates = AppUpdateController::instance();
    await(updates.checkForUpdates());
    QCOMPARE(updates.updateState(), U::available);
    QTRY_COMPARE(m_published.size(), 1);
    // Drops the notice of the check, so the counts below cover the download alone.
    m_published.clear();
    QList<double> progress;
    // The notifier works only while this object lives, so it has to be kept. It is declared after
    // the list it fills and is therefore destroyed before it.
    const QPropertyNotifier watching =
        updates.bindableDownloadProgress().addNotifier([&] { progress.append(updates.downloadProgress()); });

    const std::exception_ptr failure = TestSupport::failureOf(updates.downloadUpdate());
    QCOMPARE(!failure, succeeds);
    QCOMPARE(installerRequests() > 0, requested);
    // Requires a last value of exactly 1.0. A transfer that breaks off may have reported smaller
    // values and still counts as not reporting here.
    QCOMPARE(!progress.isEmpty() && progress.last() == 1.0, reportsProgress);
    if (!succeeds) {
        QCOMPARE(updates.updateState(), U::error);
        // A failed download must leave neither file behind, or a later check could find remains of
        // it.
        QVERIFY(!QFile::exists(installerPath()));
        QVERIFY(!QFile::exists(manifestPath()));
        QTRY_VERIFY(!bodies().isEmpty() && bodies().last() == QStringLiteral("Failed to download the new update"));
        QCOMPARE(m_published.last().type(), NotificationType::error);
        return;
    }
    QCOMPARE(updates.updateState(), U::install);
    QCOMPARE(readFile(installerPath()), kInstaller);
    // The manifest must open with the user's key and carry the hash of the received bytes, also in
    // the row whose offer had none.
    const QJsonObject written = openedManifest(readFile(manifestPath()));
    QCOMPARE(written.value("version").toString(), QStringLiteral("1.3.0"));
    QCOMPARE(written.value("sha256").toString(), sha256Of(kInstaller));
    QCOMPARE(written.value("size").toInteger(), kInstaller.size());
    QTRY_COMPARE(bodies().size(), 3);
    QCOMPARE(bodies().at(0), QStringLiteral("Downloading..."));
    QCOMPARE(bodies().at(1), QStringLiteral("Download Complete"));
    QVERIFY(bodies().at(2).startsWith(QStringLiteral("New update downloaded")));
    // Stricter than the comparison above: without a length not even a smaller value may have been
    // reported.
    if (!reportsProgress)
        QVERIFY(progress.isEmpty());
}

void TestAppUpdateController::secondDownloadWhileOneRunsIsIgnored()
{
    m_reply = offer("1.3.0", m_server.url(QStringLiteral("/installer.exe")));
    auto &updates = AppUpdateController::instance();
    await(updates.checkForUpdates());
    std::exception_ptr firstFailure;
    bool firstDone = false;
    // Kept in a named variable because the coroutine uses the captures after it is first
    // suspended, when a temporary lambda would already be gone. It catches the exception itself,
    // since nothing awaits the task.
    auto first = [&]() -> QCoro::Task<void> {
        try {
            co_await updates.downloadUpdate();
        } catch (...) {
            firstFailure = std::current_exception();
        }
        firstDone = true;
    };
    // The task starts at the call and runs to its first suspension, so the state already reads
    // downloading on the next line.
    auto running = first();
    QCOMPARE(updates.updateState(), U::downloading);
    // Comes in through the other entry point while the first download is running. It must return
    // without an exception and without touching the state.
    await(updates.downloadAndInstallUpdate());
    QCOMPARE(updates.updateState(), U::downloading);
    QTRY_VERIFY(firstDone);
    QVERIFY(!firstFailure);
    QCOMPARE(updates.updateState(), U::install);
    // A single request shows that the second call did not fetch the installer again.
    QCOMPARE(installerRequests(), 1);
}

void TestAppUpdateController::install_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<bool>("changedAfterDownload");
    // "recording" installs no backend, so the default one is tested; "starting" uses the launcher
    // defined above.
    QTest::newRow("here: noted, the app stays open") << "recording" << false;
    QTest::newRow("where the script runs: the app closes after the start") << "starting" << false;
    QTest::newRow("bytes changed since the download: deleted, never run") << "starting" << true;
}

void TestAppUpdateController::install()
{
    QFETCH(QString, launcher);
    QFETCH(bool, changedAfterDownload);
    QWidget window;
    window.show();
    auto &windows = WindowManager::instance();
    windows.attach(&window);
    windows.setPreventClose(true);
    bool closeRequested = false;
    // The handler writes to a local flag, so the connection is kept in order to cut it before the
    // test ends.
    const QMetaObject::Connection closing =
        connect(&windows, &WindowManager::closeRequested, this, [&closeRequested] { closeRequested = true; });
    int starts = 0;
    bool closedBeforeStart = false;
    if (launcher == QLatin1String("starting"))
        InstallScriptLauncher::setBackend(
            std::make_unique<StartingLauncher>(&starts, &closeRequested, &closedBeforeStart));

    m_reply = offer("1.3.0", m_server.url(QStringLiteral("/installer.exe")));
    auto &updates = AppUpdateController::instance();
    await(updates.checkForUpdates());
    await(updates.downloadUpdate());
    QCOMPARE(updates.updateState(), U::install);
    // Appended after the manifest was written, so the file no longer has the recorded size and
    // hash.
    if (changedAfterDownload)
        QVERIFY(writeFile(installerPath(), kInstaller + "tampered"));
    // The offer to install comes last and is the one with rich text; the download notices before
    // it may still be arriving.
    QTRY_VERIFY(!m_published.isEmpty() && m_published.last().richBody());
    // A copy, because the list is cleared before the button is used.
    const NotificationModel installation = m_published.last();
    QCOMPARE(installation.buttons()->first().label, QStringLiteral("Install Now"));
    m_published.clear();

    std::exception_ptr failure;
    if (changedAfterDownload) {
        // "Install Now" of the installation notification shows the failure itself.
        installation.buttons()->first().onPressed(installation);
        // Pressing the button gives the test no exception to catch, so the failure is observed as
        // the one notification that follows.
        QTRY_COMPARE(bodies(), QStringList{"Something went wrong"});
        QCOMPARE(m_published.first().type(), NotificationType::error);
    } else {
        // Called directly, so a failure would come back here instead of being shown as a
        // notification.
        failure = TestSupport::failureOf(updates.installUpdate(installerPath()));
    }
    disconnect(closing);

    const QString script = m_data.filePath(QStringLiteral("app_updates/script.bat"));
    if (changedAfterDownload) {
        // The altered installer stops the process before a script is written. The state goes back
        // to available, from where the update can be downloaded again.
        QCOMPARE(starts, 0);
        QVERIFY(!closeRequested);
        QVERIFY(!QFile::exists(installerPath()));
        QVERIFY(!QFile::exists(script));
        QCOMPARE(updates.updateState(), U::available);
        return;
    }
    QVERIFY(!failure);
    // The launcher of this test ignores its argument, so the hand-over is recorded outside the
    // backend and can be read for both launchers.
    const std::optional<InstallScriptLauncher::Handover> handover = InstallScriptLauncher::lastHandover();
    QVERIFY(handover);
    // With /s the command processor strips the first and the last quote and keeps the rest, so
    // ""C:\a b\script.bat"" becomes "C:\a b\script.bat" and a path with spaces stays whole. /d
    // skips the AutoRun commands.
    QCOMPARE(handover->commandLine,
             QStringLiteral("/d /s /c \"\"") + QDir::toNativeSeparators(script) + QStringLiteral("\"\""));
    InstallScriptLauncher::ScriptInputs inputs;
    inputs.programPath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    inputs.installerPath = QDir::toNativeSeparators(installerPath());
    inputs.manifestPath = QDir::toNativeSeparators(manifestPath());
    inputs.scriptPath = QDir::toNativeSeparators(script);
    // Compares the script byte for byte with one built from the same four paths, all with native
    // separators.
    QCOMPARE(readFile(script), InstallScriptLauncher::buildScript(inputs));
    QCOMPARE(updates.updateState(), U::install);
    if (launcher == QLatin1String("recording")) {
        QVERIFY(!closeRequested);
        QTRY_COMPARE(bodies(), QStringList{"The update is downloaded and checked; installing it runs on Windows only"});
        QCOMPARE(m_published.first().type(), NotificationType::info);
    } else {
        QCOMPARE(starts, 1);
        QVERIFY(closeRequested);
        // The start has to come first: an app that closed before it might be gone without the
        // script running.
        QVERIFY(!closedBeforeStart);
    }
}

// Needs the full application object, because install() shows a QWidget.
QTEST_MAIN(TestAppUpdateController)
#include "test_app_update_controller.moc"

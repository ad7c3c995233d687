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

#include "loopback_http_server.h"
#include "test_support.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;
using U = VTXAppUpdateEnum;

Q_DECLARE_METATYPE(VTXAppUpdateEnum)

namespace {

QByteArray offer(const QString &version, const QString &notes = QStringLiteral(R"(["Faster sync"])"))
{
    const QJsonObject message{{"version", version}, {"release_note", notes},
                              {"url", "https://downloads.vantorix.test/update.exe"}, {"file_path", QJsonValue()}, {"env", "live"}};
    return QJsonDocument(QJsonObject{{"status", "1"}, {"message", message}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The update check: its request, the version order and what each answer leads to.
class TestAppUpdateController final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void versionOrder_data();
    void versionOrder();
    void checkOutcome_data();
    void checkOutcome();
    void refusedOrMalformedReplyIsAnError_data();
    void refusedOrMalformedReplyIsAnError();

private:
    QTemporaryDir m_data;
    LoopbackHttpServer m_server;
    QByteArray m_reply;
    QList<NotificationModel> m_published;
};

void TestAppUpdateController::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    m_server.handle(QStringLiteral("/update"), [this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
    Env::loadFromText(QByteArrayLiteral("CHECK_FOR_UPDATE_AUTH_WORD=word\nCHECK_FOR_UPDATE_AUTH_DATE_LAYOUT=yyyyMMdd\n"));
    TestSupport::setEnvValue(QStringLiteral("CHECK_FOR_UPDATE_API_URL"), m_server.url(QStringLiteral("/update")));
    LocalDataFolder::setExternalDirPath(m_data.path());
}

void TestAppUpdateController::init()
{
    NotificationStream::instance().reset();
    m_published.clear();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) { m_published.append(n); });
    RootController::instance().appVersion = QStringLiteral("1.2.3");
    m_server.clearRequests();
}

void TestAppUpdateController::cleanup()
{
    ControllerRegistry::clear();
    QDir(m_data.filePath(QStringLiteral("app_updates"))).removeRecursively();
}

void TestAppUpdateController::versionOrder_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("newer");
    QTest::newRow("same") << "1.2.3" << "1.2.3" << false;
    QTest::newRow("patch compared as a number") << "1.2.10" << "1.2.9" << true;
    QTest::newRow("missing patch is 0") << "1.3" << "1.3.0" << false;
    QTest::newRow("minor beats patch") << "1.3" << "1.2.99" << true;
    QTest::newRow("pre-release below its release") << "1.2.3-beta" << "1.2.3" << false;
    QTest::newRow("release above its pre-release") << "1.2.3" << "1.2.3-beta" << true;
    QTest::newRow("build part ignored") << "1.2.3+5" << "1.2.3" << false;
    QTest::newRow("fourth number ignored") << "1.2.3.9" << "1.2.3" << false;
    QTest::newRow("numeric identifiers as numbers") << "1.0.0-alpha.10" << "1.0.0-alpha.9" << true;
    QTest::newRow("number below text") << "1.0.0-alpha.beta" << "1.0.0-alpha.1" << true;
    QTest::newRow("longer list higher") << "1.0.0-alpha.1" << "1.0.0-alpha" << true;
    QTest::newRow("older") << "0.9.9" << "1.2.3" << false;
}

void TestAppUpdateController::versionOrder()
{
    QFETCH(QString, offered);
    QFETCH(QString, current);
    QFETCH(bool, newer);
    QCOMPARE(AppUpdateController::isNewerVersion(offered, current), newer);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)AppUpdateController::isNewerVersion(QStringLiteral("v1.x"), current));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)AppUpdateController::isNewerVersion(offered, QString()));
}

void TestAppUpdateController::checkOutcome_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("installerOnDisk");
    QTest::addColumn<U>("state");
    QTest::addColumn<bool>("installerAfter");
    QTest::addColumn<QString>("notice");
    QTest::newRow("newer") << "1.3.0" << false << U::available << false
                           << "New version is available to download.\nVersion: 1.3.0";
    QTest::newRow("newer, installer already there") << "1.3.0" << true << U::install << true << QString();
    QTest::newRow("same version removes an old installer") << "1.2.3" << true << U::upToDate << false << QString();
    QTest::newRow("nothing offered") << "" << false << U::upToDate << false << QString();
}

void TestAppUpdateController::checkOutcome()
{
    QFETCH(QString, version);
    QFETCH(bool, installerOnDisk);
    QFETCH(U, state);
    QFETCH(bool, installerAfter);
    QFETCH(QString, notice);
    m_reply = offer(version);
    const QString installer = m_data.filePath(QStringLiteral("app_updates/update.exe"));
    if (installerOnDisk) {
        QVERIFY(QDir().mkpath(QFileInfo(installer).path()));
        QFile file(installer);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto &updates = AppUpdateController::instance();
    await(updates.checkForUpdates());
    QCOMPARE(updates.updateState.value(), state);
    QTRY_COMPARE(QFile::exists(installer), installerAfter);

    const LoopbackRequest request = m_server.lastRequest();
    QCOMPARE(request.fields.keys(), (QStringList{"auth", "env", "platform"}));
    QCOMPARE(request.fields.value("auth"), hashPassword("word" + QLocale::c().toString(QDate::currentDate(), "yyyyMMdd")));
    QCOMPARE(request.fields.value("env"), QStringLiteral("live"));
    QCOMPARE(request.fields.value("platform"), AppUpdateRemoteRepository::platformName());
    QVERIFY(request.header("authorization").isEmpty());

    if (notice.isEmpty()) {
        QVERIFY(m_published.isEmpty());
        return;
    }
    QCOMPARE(updates.latestVersion, std::optional<QString>(version));
    QCOMPARE(updates.releaseNotes, QStringList{"Faster sync"});
    QTRY_COMPARE(m_published.size(), 1);
    QCOMPARE(m_published.first().type(), NotificationType::info);
    QCOMPARE(m_published.first().body(), std::optional<QString>(notice));
}

void TestAppUpdateController::refusedOrMalformedReplyIsAnError_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << QByteArray(R"({"status":"0","message":"Maintenance"})") << "Maintenance";
    QTest::newRow("unknown status") << QByteArray(R"({"status":"2"})") << QString();
    QTest::newRow("message is no object") << QByteArray(R"({"status":"1","message":"1.3.0"})") << QString();
    QTest::newRow("a note that is a number") << offer("1.3.0", "[\"ok\", 3]") << QString();
    QTest::newRow("version is a number") << QByteArray(R"({"status":"1","message":{"version":13,"url":"u"}})") << QString();
    QTest::newRow("unreadable version") << offer("one.two") << QString();
}

void TestAppUpdateController::refusedOrMalformedReplyIsAnError()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    m_reply = reply;
    auto &updates = AppUpdateController::instance();
    const std::exception_ptr failure = TestSupport::failureOf(updates.checkForUpdates());
    QVERIFY(failure);
    QCOMPARE(updates.updateState.value(), U::error);
    if (!message.isEmpty()) {
        const auto refusal = TestSupport::as<AppUnknownException>(failure);
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), message);
    }
    QVERIFY(m_published.isEmpty());
}

QTEST_GUILESS_MAIN(TestAppUpdateController)
#include "test_app_update_controller.moc"

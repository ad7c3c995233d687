/*
 * Checks how SettingsController and SettingsLocalRepository keep one settings record in the
 * database, and how the controller loads lists over HTTP from a loopback server. Tests set the
 * reply for a path in m_replies, call the controller, then compare its state and the requests the
 * server recorded. The database, the server and m_replies are shared by all tests; init() empties
 * just the settings collection, so a test must set the replies it relies on. Most tests build
 * their own controller, which lets them imitate a restart, while the last one uses the shared
 * instance and clears it afterwards.
 */
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "functions/notification_stream.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/remote/reply_reader.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QFile>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// The settings record through the store, and the account-manager lists on loopback.
class TestSettingsController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void firstStartStoresTheDeviceLanguage();
    void settingsSurviveARestart();
    void exchangeRatesCanBeCleared();
    void updatesKeepOneRecordAndUntouchedFields();
    void accountManagerLists_data();
    void accountManagerLists();
    void changeGroupPartners();
    void startupLanguageIsTheStoredOne();
    void failedSharedLoadsAreReportedAndRetried();

private:
    QByteArray fixture(const QString &key) const;

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // Replies by request path. Entries stay in place from one test to the next until they are
    // overwritten.
    QHash<QString, LoopbackResponse> m_replies;
};

QByteArray TestSettingsController::fixture(const QString &key) const
{
    // Needs VTX_SOURCE_DIR to point at the source tree. A file that cannot be opened gives an
    // empty array, which is noticed only by the checks on its content.
    QFile file(qEnvironmentVariable("VTX_SOURCE_DIR") + QStringLiteral("/tools/sample_backend/fixtures/") + key
               + QStringLiteral(".json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSettingsController::initTestCase()
{
    m_dir.open();
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    for (const char *path :
         {"/api/get-vtx-and-change-ams", "/api/get-vtx-am-users", "/api/get-change-group-partner", "/api/countries"}) {
        const QString p = QString::fromLatin1(path);
        // The reply is looked up when the request arrives, so a test can change it after the
        // handler is installed. The path is captured by value because p ends with each pass of the
        // loop.
        m_server.handle(p, [this, p](const LoopbackRequest &) { return m_replies.value(p); });
    }
}

void TestSettingsController::init()
{
    // Tests may leave detached writes behind. Settling comes first, so that none of them lands
    // after the clear and brings a record back.
    TemporaryDatabase::settle();
    AppDatabase::instance()->writeTxn([] { AppDatabase::instance()->collection<SettingsLocalModel>().clear(); });
}

void TestSettingsController::firstStartStoresTheDeviceLanguage()
{
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault() in order to restore it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    SettingsController controller;
    QLocale::setDefault(saved);
    // Constructing the controller writes nothing; loadStoredSettings() is the step that stores a
    // language.
    QVERIFY(!SettingsLocalRepository().getLocale().has_value());
    controller.loadStoredSettings();
    // QLocale::system() is not the default locale; the fallback still yields a stored code.
    QVERIFY(SettingsLocalRepository().getLocale().has_value());
    // Compared with the controller's own value and not with a fixed code, because the result
    // depends on the machine's language.
    QCOMPARE(*SettingsLocalRepository().getLocale(), controller.locale());
    QVERIFY(!controller.isRtl());
}

void TestSettingsController::settingsSurviveARestart()
{
    {
        // The inner scope destroys this controller before the next one is built, so the second can
        // take its values only from what was stored.
        SettingsController before;
        before.loadStoredSettings();
        // The region is dropped on the way: "ar_AE" goes in and "ar" is read back below.
        before.setLocale(QStringLiteral("ar_AE"));
        // The order is AED, RMB, INR. The unset third rate must come back as unset, not as zero.
        before.setExchangeRates(3.6725, 7.1, std::nullopt);
        before.setPresentationMode(true);
        await(before.setEditProductSettings({QStringLiteral("msrp")}));
        await(before.setForceLogoutId(QStringLiteral("fl-3")));
        QVERIFY(before.isRtl());
        QCOMPARE(AppLocalizations::currentLanguageCode(), QStringLiteral("ar"));
    }
    SettingsController after;
    after.loadStoredSettings();
    QCOMPARE(after.locale(), QStringLiteral("ar"));
    QCOMPARE(after.aedRate(), std::optional<double>(3.6725));
    QCOMPARE(after.rmbRate(), std::optional<double>(7.1));
    QVERIFY(!after.inrRate().has_value());
    QVERIFY(after.presentationMode());
    QCOMPARE(after.roundPriceColumns(), QStringList{"msrp"});
    QCOMPARE(after.getForceLogoutId(), std::optional<QString>("fl-3"));
    // The current language belongs to the process and not to a controller, so English is put back
    // for the tests that follow.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestSettingsController::exchangeRatesCanBeCleared()
{
    SettingsController controller;
    controller.setExchangeRates(3.67, 7.2, 83.1);
    // Here an empty optional erases the stored rate, whereas in updateSettings() it leaves the
    // field alone.
    controller.setExchangeRates(std::nullopt, std::nullopt, std::nullopt);
    QCOMPARE(SettingsLocalRepository().getExchangeRates(), ExchangeRates{});
}

void TestSettingsController::updatesKeepOneRecordAndUntouchedFields()
{
    SettingsLocalRepository repository;
    await(repository.updateSettings({.locale = QStringLiteral("de")}));
    // The id is noted so that the later updates can be shown to change this record and not to add
    // another.
    const qint64 id = repository.model().id;
    // Queued and not awaited: the reads below see them all the same.
    launchDetached(repository.updateSettings({.forceLogoutId = QStringLiteral("m1"), .presentationMode = true}),
                   QStringLiteral("test"));
    // False is a value, not an absence, so it replaces the true queued just before.
    launchDetached(repository.updateSettings({.presentationMode = false}), QStringLiteral("test"));
    // An explicit nullopt counts the same as a field left out, so "m1" survives. The final record
    // holds "de", "m1" and false.
    launchDetached(repository.updateSettings({.forceLogoutId = std::nullopt}), QStringLiteral("test"));
    const SettingsLocalModel record = repository.model();
    QCOMPARE(record.id, id);
    QCOMPARE(record.locale, std::optional<QString>("de"));
    QCOMPARE(record.forceLogoutId, std::optional<QString>("m1"));
    QVERIFY(!record.presentationMode);
    QCOMPARE(AppDatabase::instance()->collection<SettingsLocalModel>().count(), 1);
}

void TestSettingsController::accountManagerLists_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>(
        "entries"); // id=name; "!" a refusal, "?" an unreadable reply, both keeping the old list
    // The order is compared as well: 7 comes before 12, which a list sorted by id as text would
    // not give.
    QTest::newRow("sample back-end") << fixture("GET_VTX_AND_CHANGE_AMS_API_URL")
                                     << QStringList{"7=Amira Haddad", "12=Daniel Okafor", "15=Lena Brandt",
                                                    "21=Wei Zhang"};
    // The entry without a name is dropped, and the second entry with id 1 replaces the first,
    // leaving "1=B".
    QTest::newRow("repeated id, missing name")
        << QByteArray(R"({"status":"1","user_list":[{"id":"1","name":"A"},{"id":"2"},{"id":"1","name":"B"}]})")
        << QStringList{"1=B"};
    // A successful reply without the list is no error: it yields an empty list, which replaces the
    // old one.
    QTest::newRow("no user_list") << QByteArray(R"({"status":"1"})") << QStringList{};
    QTest::newRow("refused") << QByteArray(R"({"status":"0","message":"Not allowed"})") << QStringList{"!"};
    // Any body of HTTP 200 other than an object is an unreadable reply, never an empty list.
    for (const char *body :
         {"[]", R"([{"id":"1","name":"A"}])", "42", "true", "null", R"("")", R"("Not a list")", R"("[1,2]")"})
        QTest::newRow(body) << QByteArray(body) << QStringList{"?"};
}

void TestSettingsController::accountManagerLists()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, entries);
    SettingsController controller;
    // A known entry is put in first, so that a list kept after a failure can be told from one that
    // was emptied or replaced.
    controller.setVtxAndChangeAms({{QStringLiteral("old"), QStringLiteral("Kept")}});
    m_replies.insert("/api/get-vtx-and-change-ams", LoopbackResponse::json(reply));
    // A record with its token is held, the sign-in has not completed: the header, no role fields.
    Session signingIn;
    signingIn.state = Session::State::signingIn;
    signingIn.token = QStringLiteral("tok");
    const SessionTestScope session(signingIn);
    // The failure is captured and not thrown, so one body can check all three outcomes; it is null
    // when the load succeeded.
    const auto error = failureOf(controller.loadVtxAndChangeAms());
    QStringList got;
    for (const auto &[id, name] : controller.vtxAndChangeAms())
        got << id + QLatin1Char('=') + name;
    if (entries == QStringList{"!"}) {
        // For a refusal, the server's own message must reach the caller unchanged.
        QCOMPARE(as<AppUnknownException>(error)->message(), QStringLiteral("Not allowed"));
        QCOMPARE(got, QStringList{"old=Kept"});
        return;
    }
    if (entries == QStringList{"?"}) {
        // An unreadable reply has its own error type, which keeps it apart from a refusal by the
        // server.
        const auto unreadable = as<ReplyFormatError>(error);
        QVERIFY(unreadable);
        QVERIFY2(QByteArray(unreadable->what()).contains("JSON"), unreadable->what());
        QCOMPARE(got, QStringList{"old=Kept"});
        return;
    }
    QVERIFY(!error);
    QCOMPARE(got, entries);
    const LoopbackRequest request = m_server.lastRequest();
    // The token alone is enough for the header to be sent, even though the session is still in the
    // signingIn state.
    QCOMPARE(request.header("authorization"), QByteArray("token tok"));
    QVERIFY(request.fields.contains("account_type"));
    QVERIFY(!request.fields.contains("loggedin_role")); // not signed in: the request model's fields only
}

void TestSettingsController::changeGroupPartners()
{
    SettingsController controller;
    m_replies.insert("/api/get-change-group-partner", LoopbackResponse::json(R"({"status":"1","data":[]})"));
    // Unlike the account-manager list, an empty list is rejected here even with status 1.
    QVERIFY(as<ReplyFormatError>(failureOf(controller.getChangeGroupPartners())).has_value());
    QVERIFY(!controller.changeGroupPartners().has_value()); // the next screen asks again

    m_replies.insert("/api/get-change-group-partner",
                     LoopbackResponse::json(fixture("GET_CHANGE_GROUP_PARTNER_API_URL")));
    // The same controller is asked again after the failure, so this also proves that the failed
    // load was not remembered.
    const auto partners = await(controller.getChangeGroupPartners());
    QCOMPARE(partners.size(), 3);
    QCOMPARE(partners.first().country, QStringLiteral("uae"));
    // Emptying the request log means that any request seen below comes from the second call, which
    // must be answered from the list already held.
    m_server.clearRequests();
    QCOMPARE(await(controller.getChangeGroupPartners()).size(), 3);
    QVERIFY(m_server.requests().isEmpty()); // once per run
}

void TestSettingsController::startupLanguageIsTheStoredOne()
{
    // Nothing stored yet: the device's language, which the first start then stores.
    QCOMPARE(SettingsController::startupLanguage(), SettingsController::languageCode(QLocale::system().name()));
    SettingsController controller;
    controller.setLocale(QStringLiteral("ar"), false);
    // The static call reads the stored record, not the controller, and sees the new language
    // although nothing was awaited.
    QCOMPARE(SettingsController::startupLanguage(), QStringLiteral("ar"));
}

void TestSettingsController::failedSharedLoadsAreReportedAndRetried()
{
    QObject listener;
    QStringList shown;
    // Reset before subscribing, so that notices from earlier tests do not add to the two expected
    // below.
    NotificationStream::instance().reset();
    NotificationStream::instance().subscribe(
        &listener, [&shown](const NotificationModel &m) { shown << m.body().value_or(QString()); });
    // The shared instance is used here, so what it loads would stay for later users unless the
    // registry is cleared at the end.
    auto &controller = SettingsController::instance();
    m_replies.insert("/api/countries", LoopbackResponse::json(R"({"status":"0","message":"Down"})"));
    QVERIFY(failureOf(controller.loadCountriesStatesCities()));
    m_replies.insert("/api/get-change-group-partner", LoopbackResponse::json(R"({"not":"a list"})"));
    QVERIFY(failureOf(controller.getChangeGroupPartners()));
    // QTRY_COMPARE keeps the event loop running until the count matches or time runs out, as the
    // notices may arrive after the awaited failures.
    QTRY_COMPARE(shown.size(), 2); // both reach the global error handler
    QVERIFY(shown.first().contains(QStringLiteral("Error Code")));

    // Drops the failed requests from the log. The single request counted below is then the retry,
    // which shows that a failed load is asked for again.
    m_server.clearRequests();
    m_replies.insert("/api/countries", LoopbackResponse::json(fixture("COUNTRIES_API_URL")));
    QVERIFY(!await(controller.loadCountriesStatesCities()).isEmpty());
    QCOMPARE(m_server.requests().size(), 1);
    ControllerRegistry::clear();
}

// Runs with a QCoreApplication: the tests need an event loop for the loopback requests but create
// no widgets.
QTEST_GUILESS_MAIN(TestSettingsController)
#include "test_settings_controller.moc"

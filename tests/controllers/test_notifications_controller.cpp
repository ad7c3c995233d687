/*
 * Runs the notifications controller and its remote and local repositories against an in-process
 * HTTP server whose replies are byte arrays held by the test object. A test sets m_reply or
 * m_markReply, awaits a load or a mark call, then compares the controller's list, the stored
 * records, the stream's publications or the last request. The handlers read those members when a
 * request arrives, so a reply has to be set before the call that needs it. The server, database
 * and stream subscription are set up once and shared, while init() empties the store and the
 * recorded state before each test.
 */
#include "core/app_exception.h"
#include "functions/notification_stream.h"
#include "controllers/notifications/notifications_controller.h"
#include "data/models/remote/reply_reader.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

const QString getPath = QStringLiteral("/api/app-get-notifications");
const QString markPath = QStringLiteral("/api/app-mark-as-read-notification");

// Only the partner id is changed; the user id stays as signedIn() sets it, and the store lookups
// in these tests name it as "U-1".
Session partner(const QString &partnerId)
{
    Session session = SessionTestScope::signedIn(QStringLiteral("user"), QStringLiteral("tok-123"));
    session.partnerId = partnerId;
    return session;
}

// A missing title becomes an empty string, so the result keeps one entry per notification and
// positions still line up in a comparison.
QStringList titles(const QList<NotificationModel> &list)
{
    QStringList out;
    for (const auto &m : list)
        out << m.title().value_or(QString());
    return out;
}

} // namespace

// The notification load, merge and mark-as-read against the sample back-end's replies.
class TestNotificationsController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void replies_data();
    void replies();
    void markAsReadSendsIdsAsJsonArray();
    void firstLoadStoresAndPublishesInServerOrder();
    void secondLoadMergesById();
    void failedReplyKeepsStoredNotifications_data();
    void failedReplyKeepsStoredNotifications();
    void notificationGoneFromServerIsForgotten();
    void markAsSeenForgetsOnlyAfterTheServerAgreed();
    void storedRecordsAreScopedToTheirUser();

private:
    void serveAccount(const QJsonArray &list);
    QList<NotificationModel> published();

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // Body of the reply to getPath, read afresh for each request; init() does not reset it, so
    // each test that loads sets its own.
    QByteArray m_reply;
    // Body of the reply to markPath; init() puts a success here, and a test overwrites it to have
    // the server refuse.
    QByteArray m_markReply;
    // Notification arrays of the fixture file, keyed by account, such as "200" or "300".
    QJsonObject m_fixtureAccounts;
    // Replaced before each test. Members are destroyed in reverse order, so the controller goes
    // before the server and the database it uses.
    std::unique_ptr<NotificationsController> m_controller;
    QObject m_listener;
    QList<NotificationModel> m_published;
};

// A failed check here makes Qt Test skip the test functions, so they can rely on an open database,
// a listening server and a loaded fixture.
void TestNotificationsController::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_dir.open();
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // The lambdas capture this and look at the member per request, so assigning m_reply is enough
    // to change the answer without registering a handler again.
    m_server.handle(getPath, [this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
    m_server.handle(markPath, [this](const LoopbackRequest &) { return LoopbackResponse::json(m_markReply); });

    // With VTX_SOURCE_DIR unset the path would begin at "/tools" and the open below would fail, so
    // the variable must name the source tree.
    QFile fixture(qEnvironmentVariable("VTX_SOURCE_DIR")
                  + QStringLiteral("/tools/sample_backend/fixtures/APP_GET_NOTIFICATIONS_API_URL.json"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    m_fixtureAccounts = QJsonDocument::fromJson(fixture.readAll()).object().value("accounts").toObject();
    // Broken JSON or a missing "accounts" key gives an empty object rather than an error, so this
    // check is what catches a bad fixture.
    QVERIFY(!m_fixtureAccounts.isEmpty());
    NotificationStream::instance().subscribe(&m_listener, [this](const NotificationModel &m) { m_published << m; });
}

// Qt Test calls this before each test function, and for the data-driven ones before each row.
void TestNotificationsController::init()
{
    AppDatabase::instance()->writeTxn([] { AppDatabase::instance()->collection<NotificationLocalModel>().clear(); });
    m_controller = std::make_unique<NotificationsController>();
    // Without the waits between a load and its publications the tests need no timers.
    m_controller->settleDelay = m_controller->publishGap = std::chrono::milliseconds(0);
    m_markReply = R"({"status":"1","message":"ok"})";
    m_server.clearRequests();
    // Events left over from the previous test are delivered first and then discarded; clearing
    // before processing would let a late notification count towards the new test.
    QCoreApplication::processEvents();
    m_published.clear();
}

// Builds the reply the way the back-end answers: entries marked read are left out, and the "read"
// key is taken off the rest. An entry without the key counts as unread.
void TestNotificationsController::serveAccount(const QJsonArray &list)
{
    QJsonArray unread;
    for (const QJsonValue &v : list) {
        QJsonObject n = v.toObject();
        if (n.value("read").toBool())
            continue;
        n.remove("read");
        unread.append(n);
    }
    m_reply = QJsonDocument(QJsonObject{{"status", "1"}, {"message", "Success"}, {"data", unread}}).toJson();
}

// Runs the pending events before copying the list, so publications still queued for the listener
// are included.
QList<NotificationModel> TestNotificationsController::published()
{
    QCoreApplication::processEvents();
    return m_published;
}

void TestNotificationsController::replies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count"); // -1: not a success, -2: fails
    // An empty array is a success with an empty list, unlike the -1 rows, where the call completes
    // without a list.
    QTest::newRow("empty list") << QByteArray(R"({"status":"1","data":[]})") << 0;
    QTest::newRow("data missing") << QByteArray(R"({"status":"1"})") << -1;
    QTest::newRow("data an object") << QByteArray(R"({"status":"1","data":{}})") << -1;
    QTest::newRow("status 2") << QByteArray(R"({"status":"2","data":[]})") << -1;
    // Status 0 makes the call fail with the server's message, while status 2 above only yields no
    // list.
    QTest::newRow("status 0") << QByteArray(R"({"status":"0","message":"Session expired"})") << -2;
    // Wrongly typed optional parts do not lose the entry: the text "actions" becomes an empty list
    // and the array "payload" becomes absent. The numeric status is accepted too.
    QTest::newRow("loose shapes") << QByteArray(
        R"({"status":1,"data":[{"id":"a","title":"T","actions":"x","payload":[1]}]})")
                                  << 1;
    // A date that is present but unreadable fails the whole reply, whereas the row above shows
    // that a missing date is accepted.
    QTest::newRow("no date text") << QByteArray(R"({"status":"1","data":[{"id":"a","title":"T","created_at":"soon"}]})")
                                  << -2;
    QTest::newRow("numeric id") << QByteArray(R"({"status":"1","data":[{"id":7,"title":"T"}]})") << -2;
}

void TestNotificationsController::replies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    m_reply = reply;
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("user"), QStringLiteral("t")));
    NotificationRemoteRepository repository;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    if (count == -2) {
        const auto error = failureOf(repository.getNotifications({"P", "U", "user"}));
        QVERIFY(error);
        if (reply.contains("Session expired"))
            QCOMPARE(as<AppUnknownException>(error)->message(), QStringLiteral("Session expired"));
        return;
    }
    const auto list = await(repository.getNotifications({"P", "U", "user"}));
    // For -1 the optional is empty; for 0 it holds an empty list, and the test stops below because
    // first() needs an element.
    QCOMPARE(list.has_value(), count >= 0);
    if (count <= 0)
        return;
    QCOMPARE(list->size(), count);
    QVERIFY(list->first().actions.isEmpty());
    QVERIFY(!list->first().payload.has_value());
    // A notification without a date has none; it is not given the time it was received.
    QVERIFY(!list->first().createdAt.isValid());
    Q_UNUSED(before)
    const LoopbackRequest request = m_server.lastRequest();
    QCOMPARE(request.header("authorization"), QByteArray("token t"));
    QCOMPARE(request.fields.value("partner_id"), QStringLiteral("P"));
    QCOMPARE(request.fields.value("role"), QStringLiteral("user"));
}

// The ids travel as one form field holding JSON text, and an empty list is still sent, as "[]".
// For this call status 2 is a refusal that fails with the server's message, while
// getNotifications() treats it as no list.
void TestNotificationsController::markAsReadSendsIdsAsJsonArray()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("user"), QStringLiteral("t")));
    NotificationRemoteRepository repository;
    await(repository.markAsRead({"P", "U", "user", {"n-1", "n-2"}}));
    QCOMPARE(m_server.lastRequest().fields.value("notification_id"), QStringLiteral(R"(["n-1","n-2"])"));
    await(repository.markAsRead({"P", "U", "user", {}}));
    QCOMPARE(m_server.lastRequest().fields.value("notification_id"), QStringLiteral("[]"));

    m_markReply = R"({"status":"2","message":"Already read"})";
    const auto refused = as<AppUnknownException>(failureOf(repository.markAsRead({"P", "U", "user", {"n"}})));
    QVERIFY(refused.has_value());
    QCOMPARE(refused->actualMessage(), QStringLiteral("Already read"));
}

void TestNotificationsController::firstLoadStoresAndPublishesInServerOrder()
{
    const SessionTestScope signedIn(partner("P-9"));
    // The partner's three unread ones; the server lists them out of date order.
    serveAccount(m_fixtureAccounts.value("200").toArray());
    await(m_controller->loadNotificaitonsFromServer());

    QCOMPARE(titles(m_controller->notifications()),
             (QStringList{"Order shipped", "Customers about to be released", "Welcome"}));
    // The stream follows the order of the reply, starting with "Welcome", while the controller's
    // own list has that one last.
    QCOMPARE(titles(published()), (QStringList{"Welcome", "Order shipped", "Customers about to be released"}));
    const auto stored = await(NotificationLocalRepository().loadNotifications({"P-9", "user", "U-1"}));
    QCOMPARE(stored.size(), 3);
    QVERIFY(!stored.first().payload->amId.has_value());
    QCOMPARE(stored.at(1).payload->amId, std::optional<QString>("7"));
    // Index 1 is "Customers about to be released": it has two buttons, only the first of them
    // primary, and a tap does not remove it. "Welcome", the last entry, is removed on tap.
    const NotificationModel withActions = m_controller->notifications().at(1);
    QCOMPARE(withActions.buttons()->size(), 2);
    QVERIFY(withActions.isPrimaryButton(0) && !withActions.isPrimaryButton(1));
    QVERIFY(!withActions.removeOnTap());
    QVERIFY(m_controller->notifications().last().removeOnTap());
}

void TestNotificationsController::secondLoadMergesById()
{
    const SessionTestScope signedIn(partner("300"));
    serveAccount(m_fixtureAccounts.value("300").toArray());
    await(m_controller->loadNotificaitonsFromServer());
    QCOMPARE(m_controller->notifications().size(), 2);
    // Drops what the first load published, so the check after the second load sees only repeats,
    // of which there must be none.
    m_published.clear();

    await(m_controller->loadNotificaitonsFromServer());
    QCOMPARE(m_controller->notifications().size(), 2);
    QVERIFY(published().isEmpty());

    // A fresh controller (next sign-in) lists the stored two at once and publishes nothing new.
    NotificationsController next;
    next.settleDelay = next.publishGap = std::chrono::milliseconds(0);
    await(next.loadNotifications());
    QCOMPARE(titles(next.notifications()), (QStringList{"Stock arrived", "Customers about to be released"}));
    QVERIFY(published().isEmpty());
    QVERIFY(!next.isLoading);
}

void TestNotificationsController::failedReplyKeepsStoredNotifications_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("status 2") << QByteArray(R"({"status":"2","data":[]})");
    QTest::newRow("status 0") << QByteArray(R"({"status":"0","message":"Down for maintenance"})");
    QTest::newRow("no data") << QByteArray(R"({"status":"1"})");
}

// The outcome of the second load is ignored, since the rows need not fail in the same way. What
// counts is that the list and the store both keep the two records of the first load.
void TestNotificationsController::failedReplyKeepsStoredNotifications()
{
    const SessionTestScope signedIn(partner("300"));
    QFETCH(QByteArray, reply);
    serveAccount(m_fixtureAccounts.value("300").toArray());
    await(m_controller->loadNotificaitonsFromServer());

    m_reply = reply;
    (void)failureOf(m_controller->loadNotificaitonsFromServer());
    QCOMPARE(m_controller->notifications().size(), 2);
    QCOMPARE(await(NotificationLocalRepository().loadNotifications({"300", "user", "U-1"})).size(), 2);
}

void TestNotificationsController::notificationGoneFromServerIsForgotten()
{
    const SessionTestScope signedIn(partner("300"));
    const QJsonArray all = m_fixtureAccounts.value("300").toArray();
    serveAccount(all);
    await(m_controller->loadNotificaitonsFromServer());
    // A successful reply is the full truth: the entry it no longer lists leaves both the list and
    // the store. The remaining entry must be unread in the fixture, or serveAccount() would drop
    // it too.
    serveAccount(QJsonArray{all.at(1)});
    await(m_controller->loadNotificaitonsFromServer());
    QCOMPARE(titles(m_controller->notifications()), QStringList{"Customers about to be released"});
    QCOMPARE(await(NotificationLocalRepository().loadNotifications({"300", "user", "U-1"})).size(), 1);
}

void TestNotificationsController::markAsSeenForgetsOnlyAfterTheServerAgreed()
{
    const SessionTestScope signedIn(partner("300"));
    serveAccount(m_fixtureAccounts.value("300").toArray());
    await(m_controller->loadNotificaitonsFromServer());
    // Taken as a copy, because the controller's list changes when the mark succeeds and the ids
    // are needed for both attempts.
    const NotificationModel first = m_controller->notifications().first();

    // A refused mark does not fail the awaited call; it shows only in the unchanged list and
    // store.
    m_markReply = R"({"status":"0","message":"Try again"})";
    await(m_controller->markAsSeen({*first.localId()}, {*first.notificationId()}));
    QCOMPARE(m_controller->notifications().size(), 2);
    QCOMPARE(await(NotificationLocalRepository().loadNotifications({"300", "user", "U-1"})).size(), 2);

    m_markReply = R"({"status":"1","message":"ok"})";
    await(m_controller->markAsSeen({*first.localId()}, {*first.notificationId()}));
    QCOMPARE(titles(m_controller->notifications()), QStringList{"Customers about to be released"});
    QCOMPARE(await(NotificationLocalRepository().loadNotifications({"300", "user", "U-1"})).size(), 1);
    // The mark is still the last request, so the controller dropped the record by itself without
    // loading again.
    QCOMPARE(m_server.lastRequest().fields.value("notification_id"), QStringLiteral(R"(["n-3001"])"));
}

void TestNotificationsController::storedRecordsAreScopedToTheirUser()
{
    NotificationLocalRepository repository;
    NotificationLocalModel record;
    record.notificationId = QStringLiteral("n-1");
    record.title = QStringLiteral("T");
    record.createdAt = QDateTime::currentDateTime();
    // The two users differ only in role, so the test shows that the role is part of what separates
    // their records.
    const NotificationLocalRepository::User a{"P-1", "user", "U-1"}, b{"P-1", "admin", "U-1"};
    // A newly stored record comes back with an assigned id. Saving the same notification id again
    // for the same user stores nothing, and the returned record keeps the autoIncrement
    // placeholder.
    QVERIFY(await(repository.saveNotifications({record}, a)).first().id != ObjectStore::autoIncrement);
    QCOMPARE(await(repository.saveNotifications({record}, a)).first().id, ObjectStore::autoIncrement); // held already
    await(repository.saveNotifications({record}, b));
    QCOMPARE(await(repository.loadNotifications(a)).size(), 1);
    // Clearing one user's records must leave the other's copy of the same notification in place.
    await(repository.clearAll(a));
    QCOMPARE(await(repository.loadNotifications(a)).size(), 0);
    QCOMPARE(await(repository.loadNotifications(b)).size(), 1);
}

QTEST_GUILESS_MAIN(TestNotificationsController)
#include "test_notifications_controller.moc"

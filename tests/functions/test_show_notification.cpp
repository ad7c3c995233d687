/*
 * Checks the notification record and the stream that carries records from showNotification to
 * subscribers. A record published while nobody listens waits in one process-wide queue, and
 * delivery happens later from the event loop, in publishing order. A subscription is tied to the
 * QObject passed with it and ends when that object is destroyed. The tests therefore have to run
 * the event loop before they look at what arrived.
 */
#include "functions/notification_stream.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"

#include <QSet>
#include <QtTest>

class TestShowNotification : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and data row. The stream outlives a test, and
    // destroyedListenerStopsReceiving leaves one record pending, so the exact counts need a fresh
    // start.
    void init() { NotificationStream::instance().reset(); }
    void defaultsAndGivenValues();
    void idsNeverRepeat();
    void primaryButton_data();
    void primaryButton();
    void publishedBeforeAnyListenerIsDeliveredLater();
    void deliversAsynchronouslyInOrderToEveryListener();
    void destroyedListenerStopsReceiving();
};

void TestShowNotification::defaultsAndGivenValues()
{
    const QDateTime before = QDateTime::currentDateTime();
    const NotificationModel plain(NotificationType::warning);
    QCOMPARE(plain.duration(), std::chrono::milliseconds(5000));
    QVERIFY(plain.removeOnTap());
    QVERIFY(!plain.showFullMessage());
    QVERIFY(!plain.title().has_value());
    QVERIFY(!plain.buttons().has_value());
    QVERIFY(plain.createdAt() >= before.addMSecs(-1) && plain.createdAt() <= QDateTime::currentDateTime());
    // Ids count in microseconds since the epoch, so id / 1000 is in milliseconds. The difference
    // of 1 lets id and createdAt fall on two sides of a millisecond change.
    QVERIFY(qAbs(plain.id() / 1000 - plain.createdAt().toMSecsSinceEpoch()) <= 1);

    const QDateTime given(QDate(2024, 3, 1), QTime(9, 30));
    const NotificationModel dated(NotificationType::info, {.title = QString(), .createdAt = given});
    QCOMPARE(dated.createdAt(), given);
    QVERIFY(dated.id() / 1000 >= before.toMSecsSinceEpoch());   // the id stays the moment of creation
    QCOMPARE(dated.title(), std::optional<QString>(QString())); // an empty title is a title
}

void TestShowNotification::idsNeverRepeat()
{
    QSet<qint64> ids;
    // A tight loop can ask for several ids within one microsecond, so the clock alone cannot keep
    // them apart; a duplicate would leave the set smaller than 2000.
    for (int i = 0; i < 2000; ++i)
        ids.insert(NotificationModel(NotificationType::info).id());
    QCOMPARE(ids.size(), 2000);
}

void TestShowNotification::primaryButton_data()
{
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QList<bool>>("drawnPrimary");
    // A lone button is drawn as primary whatever its flag says; with two buttons the flags decide,
    // and it may be that neither is primary.
    QTest::newRow("only button, flag off") << QList<bool>{false} << QList<bool>{true};
    QTest::newRow("two, none flagged") << QList<bool>{false, false} << QList<bool>{false, false};
    QTest::newRow("two, second flagged") << QList<bool>{false, true} << QList<bool>{false, true};
}

void TestShowNotification::primaryButton()
{
    QFETCH(QList<bool>, flags);
    QFETCH(QList<bool>, drawnPrimary);
    QList<NotificationButtonModel> buttons;
    for (bool flag : flags)
        buttons.append({QStringLiteral("B"), {}, flag});
    const NotificationModel model(NotificationType::info, {.buttons = buttons});
    for (qsizetype i = 0; i < flags.size(); ++i)
        QCOMPARE(model.isPrimaryButton(i), drawnPrimary.at(i));
}

void TestShowNotification::publishedBeforeAnyListenerIsDeliveredLater()
{
    showNotification(NotificationModel(NotificationType::error, {.body = QStringLiteral("start-up failed")}));
    showNotification(NotificationModel(NotificationType::info, {.body = QStringLiteral("second")}));
    // Gives a queued delivery its chance to run: with no listener both records must still be
    // pending.
    QCoreApplication::processEvents();
    QCOMPARE(NotificationStream::instance().pendingCount(), 2);

    QObject centre;
    QStringList seen;
    NotificationStream::instance().subscribe(&centre, [&seen](const NotificationModel &m) { seen << *m.body(); });
    QTRY_COMPARE(seen, (QStringList{"start-up failed", "second"}));
    QCOMPARE(NotificationStream::instance().pendingCount(), 0);
}

void TestShowNotification::deliversAsynchronouslyInOrderToEveryListener()
{
    QObject a, b;
    QList<qint64> seenA, seenB;
    NotificationStream::instance().subscribe(&a, [&seenA](const NotificationModel &m) { seenA << m.id(); });
    NotificationStream::instance().subscribe(&b, [&seenB](const NotificationModel &m) { seenB << m.id(); });
    const NotificationModel first(NotificationType::info), second(NotificationType::success);
    showNotification(first);
    showNotification(second);
    QVERIFY(seenA.isEmpty()); // not within the publisher's call
    // Runs the event loop until the list matches or the time is up.
    QTRY_COMPARE(seenA, (QList<qint64>{first.id(), second.id()}));
    // Compared without waiting, so b must have both records by the time a has them.
    QCOMPARE(seenB, seenA);
}

void TestShowNotification::destroyedListenerStopsReceiving()
{
    int received = 0;
    {
        // The inner scope destroys the listener, which must end its subscription before anything
        // is published.
        QObject shortLived;
        NotificationStream::instance().subscribe(&shortLived, [&received](const NotificationModel &) { ++received; });
    }
    QVERIFY(!NotificationStream::instance().hasListeners());
    showNotification(NotificationModel(NotificationType::info));
    QCoreApplication::processEvents();
    QCOMPARE(received, 0);
    QCOMPARE(NotificationStream::instance().pendingCount(), 1); // kept for the next listener
}

QTEST_GUILESS_MAIN(TestShowNotification)
#include "test_show_notification.moc"

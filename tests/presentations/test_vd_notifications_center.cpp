/*
 * Publishes notifications through showNotification and checks the cards a column makes of them:
 * how long they stay, how many are kept, where they sit and how their text is shown. Timing tests
 * build a bare column with makeColumn and replace its clock with m_now, so advance() can move time
 * and tick the column without waiting. Tests of placement and late arrival build the whole centre
 * widget instead and leave m_column null. The stream that carries notifications is a singleton, so
 * it is reset before each test. Index 0 is the newest card throughout.
 */
#include "functions/notification_stream.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "functions/show_notification.h"
#include "presentations/notifications/vd_notification_widget.h"
#include "presentations/notifications/vd_notifications_center_widget.h"
#include "temporary_database.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The notification centre's limits and timing, on a clock the test moves.
class TestVDNotificationsCenter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void closesWhenItsTimeRunsOut();
    void closedByTheUserNeverAutoDismisses_data();
    void closedByTheUserNeverAutoDismisses();
    void eighthCardDropsTheOldest();
    void hoverPausesEveryCountdown();
    void tapKeepsCardWhenAskedAndOpensViewer();
    void publishedBeforeTheCentreIsShown();
    void columnSitsAtTheTrailingCorner_data();
    void columnSitsAtTheTrailingCorner();
    void longBodyIsCutToThreeLines();
    void longTitleWrapsAndEndsInAnEllipsis_data();
    void longTitleWrapsAndEndsInAnEllipsis();
    void cardsPublishedTogetherEndApart();
    void serverTextIsShownAsText();

private:
    NotificationCenterColumn *makeColumn();
    void advance(qint64 ms);

    // Stays open for the whole run, as it is a member of the test object and is opened once in
    // initTestCase.
    TemporaryDatabase m_dir;
    // The time in milliseconds that the column's clock returns; it moves only through advance().
    qint64 m_now = 0;
    // Owns the widgets of the current test: a column or centre is created as its child and
    // destroyed with it.
    std::unique_ptr<QWidget> m_host;
    // Not owned. It is set by makeColumn and points to nothing valid between cleanup and the next
    // init.
    NotificationCenterColumn *m_column = nullptr;
};

void TestVDNotificationsCenter::initTestCase()
{
    m_dir.open(); // the settings controller reads the right-to-left rule
}

void TestVDNotificationsCenter::init()
{
    // Without this, notifications left over from an earlier test could appear in the next column
    // and upset its counts.
    NotificationStream::instance().reset();
    m_now = 0;
    m_host = std::make_unique<QWidget>();
    m_host->resize(1000, 800);
    m_column = nullptr;
}

void TestVDNotificationsCenter::cleanup()
{
    m_host.reset();
}

NotificationCenterColumn *TestVDNotificationsCenter::makeColumn()
{
    m_column = new NotificationCenterColumn(m_host.get());
    // The clock reads m_now at each call, so a change in advance() is seen at the next tick. It
    // captures the test object, which outlives the column.
    m_column->setClock([this] { return m_now; });
    return m_column;
}

// Needs a column from makeColumn. The time is moved before the tick, so the tick already sees the
// new time and a card that has run out is gone when this returns.
void TestVDNotificationsCenter::advance(qint64 ms)
{
    m_now += ms;
    m_column->tick();
}

void TestVDNotificationsCenter::closesWhenItsTimeRunsOut()
{
    makeColumn();
    // The frame timer runs only while a card is shown.
    QVERIFY(!m_column->isCounting());
    int dismissed = 0;
    // No duration is given, so the default applies, which the steps below show to be 5000 ms.
    showNotification(NotificationModel(NotificationType::info, {.onAutoDismissed = [&dismissed] { ++dismissed; }}));
    QTRY_COMPARE(m_column->count(), 1);
    QVERIFY(m_column->isCounting());
    advance(2500);
    // The countdown is the share of time left: 2500 of 5000 ms gives 0.5, and the card's progress
    // bar must agree with it.
    QCOMPARE(m_column->countdown(0), 0.5);
    QCOMPARE(m_column->card(0)->progress(), 0.5);
    // This brings the clock to 4999, one short of the end, so the card must still be there; the
    // next single millisecond removes it.
    advance(2499);
    QCOMPARE(m_column->count(), 1);
    advance(1);
    QCOMPARE(m_column->count(), 0);
    QCOMPARE(dismissed, 1);
    QVERIFY(!m_column->isCounting());
    // Further ticks after the card has gone must not call its callback again.
    advance(5000);
    QCOMPARE(dismissed, 1);
    // A card shown after a rest counts its own time, not the rest's.
    showNotification(NotificationModel(NotificationType::info, {}));
    QTRY_COMPARE(m_column->count(), 1);
    // The clock stood at 10000 when this card came. Counted from the first card's end at 5000, it
    // would have used 7500 ms and be gone already; counted from its own arrival it has half left.
    advance(2500);
    QCOMPARE(m_column->countdown(0), 0.5);
}

void TestVDNotificationsCenter::closedByTheUserNeverAutoDismisses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "close";
    QTest::newRow("button") << "button";
    QTest::newRow("tap") << "tap";
}

void TestVDNotificationsCenter::closedByTheUserNeverAutoDismisses()
{
    QFETCH(QString, how);
    makeColumn();
    int dismissed = 0, pressed = 0;
    QList<NotificationButtonModel> buttons{
        {QStringLiteral("Open"), [&pressed](const NotificationModel &) { ++pressed; }, false}};
    showNotification(NotificationModel(NotificationType::success,
                                       {.buttons = buttons, .onAutoDismissed = [&dismissed] { ++dismissed; }}));
    QTRY_COMPARE(m_column->count(), 1);
    VDNotificationWidget *card = m_column->card(0);
    // The only button is drawn as the primary one although its flag is off.
    QVERIFY(card->findChild<QAbstractButton *>(QStringLiteral("primaryButton")));
    advance(1000);
    // Three ways for the user to close a card. The tap is aimed at a point near the corner because
    // mouseClick without a position hits the widget's centre, where it could land on a child.
    if (how == QLatin1String("close"))
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("notificationClose")), Qt::LeftButton);
    else if (how == QLatin1String("button"))
        card->findChild<QAbstractButton *>(QStringLiteral("primaryButton"))->click();
    else
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_column->count(), 0);
    // The button's own callback belongs to the button alone: closing by the cross or by a tap must
    // not call it.
    QCOMPARE(pressed, how == QLatin1String("button") ? 1 : 0);
    // Twice the default duration, so a countdown that had survived the closing would have fired by
    // now.
    advance(10000);
    QCOMPARE(dismissed, 0);
}

void TestVDNotificationsCenter::eighthCardDropsTheOldest()
{
    makeColumn();
    int dismissed = 0;
    for (int i = 1; i <= 8; ++i)
        showNotification(NotificationModel(
            NotificationType::info, {.title = QString::number(i), .onAutoDismissed = [&dismissed] { ++dismissed; }}));
    // Waits for the newest title rather than the count, because the count already reaches its
    // limit with the seventh card. The card is null until the first one arrives, hence the
    // fallback to an empty string.
    QTRY_COMPARE(m_column->card(0) ? *m_column->card(0)->notification().title() : QString(), QStringLiteral("8"));
    QCOMPARE(m_column->count(), NotificationCenterColumn::maxCards);
    // Eight cards less one leaves seven, so index 6 is the oldest still shown: "2", as "1" was
    // dropped.
    QCOMPARE(*m_column->card(6)->notification().title(), QStringLiteral("2"));
    // Being pushed out by a newer card is not running out of time, so the callback stays silent.
    QCOMPARE(dismissed, 0);
}

void TestVDNotificationsCenter::hoverPausesEveryCountdown()
{
    makeColumn();
    m_host->show();
    showNotification(NotificationModel(NotificationType::info));
    QTRY_COMPARE(m_column->count(), 1);
    advance(1000);
    // The enter event is sent straight to the column, so the test does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(m_column, &enter);
    QVERIFY(m_column->isPaused());
    // A paused column moves nothing: no frames until the pointer leaves.
    QVERIFY(!m_column->isCounting());
    advance(60000);
    QCOMPARE(m_column->count(), 1);
    // 1000 of 5000 ms were used before the pause, leaving 0.8; the 60000 that passed during it do
    // not count.
    QCOMPARE(m_column->countdown(0), 0.8);
    // Given a shorter time than the first card, so that after the pause the two end at different
    // moments.
    showNotification(NotificationModel(NotificationType::warning, {.duration = std::chrono::milliseconds(2000)}));
    QTRY_COMPARE(m_column->count(), 2);
    advance(5000);
    QCOMPARE(m_column->countdown(0), 1.0); // arrived while paused: a full bar

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_column, &leave);
    QVERIFY(m_column->isCounting());
    // These 2000 ms use up the second card's whole duration. The first had 4000 left and now has
    // 2000 of 5000, which is 0.4.
    advance(2000);
    QCOMPARE(m_column->count(), 1); // the later one ran out, the earlier continues from 0.8
    QCOMPARE(m_column->countdown(0), 0.4);
}

void TestVDNotificationsCenter::tapKeepsCardWhenAskedAndOpensViewer()
{
    makeColumn();
    QList<qint64> viewed;
    int tapped = 0;
    // Replaces the viewer with a recorder, so the tap opens no window and the test can see which
    // notification was passed on.
    m_column->openViewer = [&viewed](const NotificationModel &m) { viewed << m.id(); };
    // Kept in a variable so that its id can be compared with the one the viewer receives.
    const NotificationModel sticky(NotificationType::info, {.removeOnTap = false, .onTap = [&tapped] { ++tapped; }});
    showNotification(sticky);
    QTRY_COMPARE(m_column->count(), 1);
    QTest::mouseClick(m_column->card(0), Qt::LeftButton, {}, QPoint(5, 5));
    // With removeOnTap off the card stays, yet the tap still reaches both the viewer and the onTap
    // callback.
    QCOMPARE(m_column->count(), 1);
    QCOMPARE(viewed, QList<qint64>{sticky.id()});
    QCOMPARE(tapped, 1);
}

void TestVDNotificationsCenter::publishedBeforeTheCentreIsShown()
{
    showNotification(NotificationModel(NotificationType::error, {.body = QStringLiteral("Database could not open")}));
    // Lets queued events run while no centre exists, so the card below can come only from what the
    // stream has kept, not from a delivery still on its way.
    QCoreApplication::processEvents();
    auto *centre = new VDNotificationsCenterWidget(m_host.get());
    m_host->show();
    QVERIFY(centre->column());
    QTRY_COMPARE(centre->column()->count(), 1);
    QCOMPARE(*centre->column()->card(0)->notification().body(), QStringLiteral("Database could not open"));
}

void TestVDNotificationsCenter::columnSitsAtTheTrailingCorner_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("x");
    // The column is 340 wide and keeps 20 from the side: in a 1000 wide host it starts at 640 for
    // left to right, and at 20 when mirrored.
    QTest::newRow("left to right") << "en" << 1000 - 20 - 340;
    QTest::newRow("right to left") << "ar" << 20;
}

void TestVDNotificationsCenter::columnSitsAtTheTrailingCorner()
{
    QFETCH(QString, language);
    QFETCH(int, x);
    // Set before the centre is created, so that it is built under the language being tested.
    SettingsController::instance().bindableLocale().setValue(language);
    auto *centre = new VDNotificationsCenterWidget(m_host.get());
    m_host->show();
    showNotification(NotificationModel(NotificationType::info));
    QTRY_COMPARE(centre->column()->count(), 1);
    QTRY_VERIFY(centre->column()->height() > 0);
    const QRect box = centre->column()->geometry();
    QCOMPARE(box.x(), x);
    QCOMPARE(box.width(), 340);
    // QRect::bottom() is the last row inside the rectangle, one less than the edge, so 1 is added:
    // the edge lies at 790, 10 above the bottom of the 800 high host.
    QCOMPARE(box.bottom() + 1, 800 - 10);
    QVERIFY(box.height() <= 760);
    // The settings controller is a singleton, so the language would otherwise carry over to the
    // tests that follow.
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
}

void TestVDNotificationsCenter::longBodyIsCutToThreeLines()
{
    makeColumn();
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    showNotification(NotificationModel(NotificationType::info, {.body = lines.join('\n')}));
    // Published second, so this full one is card 0 and the cut one above becomes card 1.
    showNotification(NotificationModel(NotificationType::info, {.body = lines.join('\n'), .showFullMessage = true}));
    QTRY_COMPARE(m_column->count(), 2);
    const QString cut = m_column->card(1)->findChild<QLabel *>(QStringLiteral("notificationBody"))->text();
    // Two line breaks make three lines; the other seven of the ten are replaced by the ellipsis.
    QCOMPARE(cut.count('\n'), 2);
    QVERIFY(cut.endsWith(QChar(0x2026)));
    QCOMPARE(m_column->card(0)->findChild<QLabel *>(QStringLiteral("notificationBody"))->text(), lines.join('\n'));
}

void TestVDNotificationsCenter::longTitleWrapsAndEndsInAnEllipsis_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "Order placed" << false;
    QTest::newRow("two lines") << "The customer Northwind Imports" << false;
    // Eight repeats of 18 characters, less the trailing space, make 143, far more than two lines
    // of a card can hold.
    QTest::newRow("longer") << QStringLiteral("Northwind Imports ").repeated(8).trimmed() << true;
}

// A title wider than the card wraps at its words, and past two lines ends in an ellipsis (the
// whole title in the tooltip); no line runs past the label's edge.
void TestVDNotificationsCenter::longTitleWrapsAndEndsInAnEllipsis()
{
    QFETCH(QString, title);
    QFETCH(bool, cut);
    makeColumn();
    showNotification(NotificationModel(NotificationType::info, {.title = title, .body = QStringLiteral("b")}));
    QTRY_COMPARE(m_column->count(), 1);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    auto *card = m_column->card(0);
    // Applies any pending layout now, so the label's width measured below is its final one.
    card->layout()->activate();
    auto *label = card->findChild<QLabel *>(QStringLiteral("notificationTitle"));
    QVERIFY(label);
    QTRY_VERIFY(label->isVisible());
    const QString shown = label->text();
    QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
    // The tooltip carries the full title only when something was cut off; otherwise it stays
    // empty.
    QCOMPARE(label->toolTip(), cut ? title : QString());
    // Wrapping puts a line break in place of a space, so turning the breaks back into spaces must
    // give the original title, with no word split or lost.
    if (!cut)
        QCOMPARE(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), title);
    const QFontMetrics metrics(label->font());
    // Each line is measured with the label's own font against the area inside its margins, as text
    // wider than that would be clipped.
    for (const QString &line : shown.split(QLatin1Char('\n')))
        QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    QVERIFY(shown.count(QLatin1Char('\n')) <= 1);
}

// Cards that arrive together slide in at once; each slide's end point was taken before the next
// card moved it up, so once they have all come to rest no card may cover another.
void TestVDNotificationsCenter::cardsPublishedTogetherEndApart()
{
    auto *centre = new VDNotificationsCenterWidget(m_host.get());
    m_host->show();
    for (int i = 0; i < 3; ++i)
        showNotification(NotificationModel(NotificationType::info, {.title = QString::number(i)}));
    NotificationCenterColumn *column = centre->column();
    QTRY_COMPARE(column->count(), 3);
    // Tells whether the slides are over. A stopped animation at time 0 has not started yet, so it
    // counts as unsettled; one that has finished stays at its end time. A card with no animation
    // left counts as settled.
    const auto settled = [column] {
        for (qsizetype i = 0; i < column->count(); ++i) {
            for (const QPropertyAnimation *slide : column->card(i)->findChildren<QPropertyAnimation *>()) {
                if (slide->state() != QAbstractAnimation::Stopped || slide->currentTime() == 0)
                    return false;
            }
        }
        return true;
    };
    QTRY_VERIFY(settled());
    QCoreApplication::sendPostedEvents(); // the layout's pending request
    for (qsizetype i = 0; i < column->count(); ++i) {
        const QRect box = column->card(i)->geometry();
        QVERIFY2(column->rect().contains(box), qPrintable(QStringLiteral("card %1 outside the column").arg(i)));
        // Starting at i + 1 compares each pair once: three cards give 0-1, 0-2 and 1-2.
        for (qsizetype j = i + 1; j < column->count(); ++j)
            QVERIFY2(!box.intersects(column->card(j)->geometry()),
                     qPrintable(QStringLiteral("cards %1 and %2 overlap").arg(i).arg(j)));
    }
}

// A refusal message from the server that reads like markup is shown as it stands: no picture or
// style in it is loaded (a FIFO behind one would hang the app).
void TestVDNotificationsCenter::serverTextIsShownAsText()
{
    makeColumn();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here,
    // so any attempt to load it as a picture would stop the test.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // arg() fills in both places marked %1, so the image tag and the style's background point at
    // the same pipe.
    const QString message =
        QStringLiteral("<b>Refused</b><img src=\"%1\"><div style=\"background-image:url(%1)\">x</div>").arg(fifo);
    // The full message is asked for so that the body is not shortened and can be compared with the
    // original whole.
    showNotification(
        NotificationModel(NotificationType::error, {.title = message, .body = message, .showFullMessage = true}));
    QTRY_COMPARE(m_column->count(), 1);
    auto *body = m_column->card(0)->findChild<QLabel *>(QStringLiteral("notificationBody"));
    // QLabel's default format guesses from the text whether it is rich, and this message would
    // pass for markup, so the format has to be set to plain explicitly.
    QCOMPARE(body->textFormat(), Qt::PlainText);
    QCOMPARE(body->text(), message);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    (void)m_column->card(0)->grab(); // paints: plain text opens nothing
    for (QLabel *label : m_column->card(0)->findChildren<QLabel *>()) {
        if (label->text() == message)
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

QTEST_MAIN(TestVDNotificationsCenter)
#include "test_vd_notifications_center.moc"

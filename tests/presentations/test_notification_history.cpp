/*
 * Drives the notification history widgets inside a real window and checks what they show, how they
 * close and what they leave behind in shared state. Tests feed models into the singleton
 * NotificationsController, send mouse and key events, then read the result back from the widgets
 * and the controller. Since controllers and streams outlive a single test, init() resets the
 * notification state before every run and builds a new window, which cleanup() destroys. Requests
 * to mark notifications as read go to a loopback server whose reply a test can swap. Effects that
 * need the event loop are awaited with the QTRY macros; plain checks expect the effect at once.
 */
#include "core/detached_task.h"
#include "functions/notification_stream.h"
#include "controllers/notifications/notifications_controller.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "loopback_http_server.h"
#include "test_support.h"
#include "temporary_database.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "controllers/root_controller.h"
#include "functions/text_conversions.h"
#include "presentations/notifications/app_notification_time_widget.h"
#include "presentations/notifications/notification_history_button.h"
#include "presentations/notifications/notification_history_tile.h"
#include "presentations/notifications/notification_list_view_widget.h"
#include "presentations/notifications/notification_viewer_dialog.h"
#include "presentations/notifications/vn_notification_viewer_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The id needs a two-character prefix followed by digits, because the local id is parsed from the
// third character on: "n-7" gives 7. A tail that is not a number would give 0, so several such ids
// would share one local id. daysAgo counts back from now, so 0 means created just now.
NotificationModel serverNotification(const QString &id, const QString &title, int daysAgo,
                                     std::function<void()> onTap = {})
{
    NotificationOptions options;
    options.title = title;
    options.body = QStringLiteral("Body of ") + title;
    options.notificationId = id;
    options.localId = id.mid(2).toLongLong();
    options.createdAt = QDateTime::currentDateTime().addDays(-daysAgo);
    options.onTap = std::move(onTap);
    return NotificationModel(NotificationType::info, options);
}

// The search covers all descendants of the window and yields null when no viewer is open, so
// callers check the result or poll on it.
NotificationViewerDialog *openViewer(QWidget *window)
{
    return window->findChild<NotificationViewerDialog *>();
}

} // namespace

// The history button and panel, its tiles and the notification viewer.
class TestNotificationHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, but init() and cleanup() around each test function and
    // each of its data rows. A slot ending in _data supplies the rows for the slot of the same
    // name without that suffix.
    void initTestCase();
    void init();
    void cleanup();
    void viewerShowsTheWholeNotification_data();
    void viewerShowsTheWholeNotification();
    void viewerButtonsComeLastFirstAndClose();
    void emptyPanelHasNoFooterAndNoBadge();
    void panelFollowsTheListAndClosesOnRequest();
    void escapeAndAnotherSectionClosePanel();
    void aNotificationWithoutADateShowsNoAge_data();
    void aNotificationWithoutADateShowsNoAge();
    void tileClickViewsAndReopensThePanel();
    void scrollPositionOutlivesThePanel();
    void markAllAsReadEmptiesTheListEvenWhenRefused();

private:
    NotificationsHistoryButton *makeButton();
    NotificationListViewWidget *openPanel(NotificationsHistoryButton *button);

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // JSON body the server sends for a mark-as-read request. The handler reads it when a request
    // arrives, so assigning it before the click is enough to change the answer.
    QByteArray m_markReply;
    std::unique_ptr<QWidget> m_window;
};

void TestNotificationHistory::initTestCase()
{
    m_dir.open();
    // A result of 0 counts as failure and ends the setup here. The server has to be listening
    // before the endpoints are pointed at it in the next step.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.handle(QStringLiteral("/api/app-mark-as-read-notification"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_markReply); });
}

void TestNotificationHistory::init()
{
    NotificationStream::instance().reset();
    auto &controller = NotificationsController::instance();
    controller.setNotifications(QList<NotificationModel>());
    // The loop walks its own copy of the ids, because removeOpenViewer() changes the controller's
    // collection while the loop is running.
    for (const qint64 id : QList<qint64>(controller.openViewerIds()))
        controller.removeOpenViewer(id);
    controller.setHistoryPanelOpen(false);
    // Restores the accepting reply, so a test that switched to a refusal does not affect the ones
    // after it.
    m_markReply = R"({"status":"1","message":"ok"})";
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
}

void TestNotificationHistory::cleanup()
{
    // Deleting the window also deletes its child widgets, including a button or viewer the test
    // left there.
    m_window.reset();
}

// Puts the button in the bottom right corner: the stretch takes up the free height, which leaves
// room for the panel above the button. Call it once per window, since a widget accepts only one
// layout. The window is shown here so that positions are real and clicks reach the button.
NotificationsHistoryButton *TestNotificationHistory::makeButton()
{
    auto *column = new QVBoxLayout(m_window.get());
    column->addStretch(1);
    auto *button = new NotificationsHistoryButton(m_window.get());
    button->setFixedHeight(30);
    column->addWidget(button, 0, Qt::AlignRight);
    m_window->show();
    return button;
}

// Clicks the button and returns whatever panel it holds right afterwards, without waiting. The
// pointer is good only until that panel closes; after that, ask button->panel() again.
NotificationListViewWidget *TestNotificationHistory::openPanel(NotificationsHistoryButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    return button->panel();
}

void TestNotificationHistory::viewerShowsTheWholeNotification_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    // The type travels as an int column and is cast back to the enum in the test. The model is
    // built without a title, so the expected text is the one shown in its place for that type.
    QTest::newRow("info without title") << int(NotificationType::info) << "Info";
    QTest::newRow("error without title") << int(NotificationType::error) << "Error";
    QTest::newRow("warning without title") << int(NotificationType::warning) << "Warning";
    QTest::newRow("success without title") << int(NotificationType::success) << "Success";
}

void TestNotificationHistory::viewerShowsTheWholeNotification()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    m_window->show();
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    const NotificationModel model(NotificationType(type),
                                  {.body = lines.join('\n'), .richBody = QStringLiteral("<b>Rich</b>")});
    // The viewer must already exist when launchDetached() returns, because the lookup on the next
    // line does not wait for it.
    launchDetached(showNotificationViewerDialog(m_window.get(), model), QStringLiteral("test"));
    NotificationViewerDialog *dialog = openViewer(m_window.get());
    QVERIFY(dialog);
    QCOMPARE(NotificationsController::instance().openViewerIds(), QList<qint64>{model.id()});
    VNNotificationViewerWidget *viewer = dialog->viewer();
    QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("viewerTitle"))->text(), title);
    QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("viewerBody"))->text(), lines.join('\n')); // never cut
    QVERIFY(viewer->findChild<QLabel *>(QStringLiteral("viewerRichBody")));
    QCOMPARE(viewer->closeButton()->toolTip(), QStringLiteral("Close (Esc)"));

    // QPointer turns null when the dialog is deleted, so polling it proves that Escape destroyed
    // the viewer and did not merely hide it. The open id must be gone by then too.
    QPointer<NotificationViewerDialog> guard(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(NotificationsController::instance().openViewerIds().isEmpty());
}

void TestNotificationHistory::viewerButtonsComeLastFirstAndClose()
{
    m_window->show();
    QStringList pressed;
    // Builds a callback that records its label. It holds a reference to the local list, so the
    // dialog has to be gone before the test returns, which the wait at the end checks.
    const auto press = [&pressed](const QString &label) {
        return [&pressed, label](const NotificationModel &) { pressed << label; };
    };
    QList<NotificationButtonModel> buttons{{"A", press("A"), false}, {"B", press("B"), false}, {"C", press("C"), true}};
    launchDetached(
        showNotificationViewerDialog(m_window.get(), NotificationModel(NotificationType::info, {.buttons = buttons})),
        QStringLiteral("test"));
    NotificationViewerDialog *dialog = openViewer(m_window.get());
    QVERIFY(dialog);
    // The pattern matches object names ending in "Button". The widgets are then sorted by x
    // because findChildren() follows the object tree, not the layout on screen. Given A, B, C, the
    // row must read C, B, A from left to right, and the leftmost is the one named primaryButton.
    QList<QAbstractButton *> shown = dialog->viewer()->findChildren<QAbstractButton *>(QRegularExpression("Button$"));
    std::sort(shown.begin(), shown.end(), [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
    QStringList order;
    for (QAbstractButton *b : shown)
        order << b->text();
    QCOMPARE(order, (QStringList{"C", "B", "A"}));
    QCOMPARE(shown.first()->objectName(), QStringLiteral("primaryButton"));

    QPointer<NotificationViewerDialog> guard(dialog);
    // The last widget in the sorted row is A, so only A's callback may run, and the click must
    // also close the viewer.
    shown.last()->click();
    QCOMPARE(pressed, QStringList{"A"});
    QTRY_VERIFY(guard.isNull());
    QVERIFY(NotificationsController::instance().openViewerIds().isEmpty());
}

void TestNotificationHistory::emptyPanelHasNoFooterAndNoBadge()
{
    NotificationsHistoryButton *button = makeButton();
    QVERIFY(!button->showsBadge());
    NotificationListViewWidget *panel = openPanel(button);
    QVERIFY(panel);
    QVERIFY(NotificationsController::instance().isHistoryPanelOpen());
    QVERIFY(panel->emptyView());
    QCOMPARE(panel->emptyView()->height(), 460);
    QVERIFY(!panel->clearAllButton());
    QCOMPARE(panel->closeButton()->toolTip(), QStringLiteral("Close"));
    QCOMPARE(panel->syncButton()->toolTip(), QStringLiteral("Sync"));
    // The panel stands above the button, its end edge on the button's end edge.
    const QRect shown(panel->mapTo(m_window.get(), QPoint(0, 0)), panel->size());
    const QRect anchor(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
    // QRect::bottom() is the last row inside the rectangle, so a strict comparison still lets the
    // panel touch the button without overlapping it.
    QVERIFY(shown.bottom() < anchor.top());
    // right() is the last column inside the rectangle, so adding 1 gives the true edge. The
    // panel's edge lies 12 pixels left of the button's: with an anchor right() of 1270, the
    // panel's must be 1258.
    QCOMPARE(shown.right() + 1 + 12, anchor.right() + 1);

    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!button->panel());
    QVERIFY(!NotificationsController::instance().isHistoryPanelOpen());
    // The list area stays below 460 for an input of 500 and is 460 for 1000, the same height as
    // the empty view above.
    QCOMPARE(NotificationListViewWidget::listAreaHeight(500), 450);
    QCOMPARE(NotificationListViewWidget::listAreaHeight(1000), 460);
}

void TestNotificationHistory::panelFollowsTheListAndClosesOnRequest()
{
    auto &controller = NotificationsController::instance();
    NotificationsHistoryButton *button = makeButton();
    NotificationListViewWidget *panel = openPanel(button);
    // The list arrives while the empty panel is already open, so the same panel has to swap its
    // empty view for a list area. The badge is expected at once, the list area after a wait.
    controller.setNotifications(
        QList<NotificationModel>{serverNotification("n-2", "Second", 1), serverNotification("n-1", "First", 2)});
    QVERIFY(button->showsBadge());
    QTRY_VERIFY(panel->listArea());
    QCOMPARE(panel->listArea()->findChildren<NotificationHistoryTile *>().size(), 2);
    QVERIFY(panel->clearAllButton() && panel->markAllAsReadButton());

    // A press outside the panel closes it; so does an action that raises the close request.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!button->panel());
    openPanel(button);
    QVERIFY(button->panel());
    // The flag is a request, not a state: once the panel has closed it must read false again, or
    // it would still be pending for the next panel.
    controller.setCloseHistoryPanel(true);
    QTRY_VERIFY(!button->panel());
    QVERIFY(!controller.closeHistoryPanel());

    // A tap on the button always leaves a panel open.
    openPanel(button);
    // The second click must replace the panel, not toggle it off: a panel is present straight
    // after the click, while the first one is eventually deleted.
    QPointer<NotificationListViewWidget> first(button->panel());
    openPanel(button);
    QVERIFY(button->panel());
    QTRY_VERIFY(first.isNull());
}

void TestNotificationHistory::escapeAndAnotherSectionClosePanel()
{
    NotificationsHistoryButton *button = makeButton();
    auto *field = new QLineEdit(m_window.get());
    field->show();
    // An Escape shortcut of the page does not take the key from the panel.
    int pageEscapes = 0;
    // This shortcut competes for the same key. The key press goes to a field outside the panel,
    // and the counter staying at 0 shows that the panel took Escape before the page could.
    auto *pageEscape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window.get());
    connect(pageEscape, &QShortcut::activated, this, [&pageEscapes] { ++pageEscapes; });
    QVERIFY(openPanel(button));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!button->panel());
    QCOMPARE(pageEscapes, 0);
    QVERIFY(!NotificationsController::instance().isHistoryPanelOpen());

    // Sets a known section first, so that the switch to gallery is a real change. The section
    // lives in a singleton that init() does not reset, hence the return to dashboard at the end.
    RootController::instance().updateSideBarEnum(SideBarEnum::dashboard);
    QVERIFY(openPanel(button));
    RootController::instance().updateSideBarEnum(SideBarEnum::gallery);
    QTRY_VERIFY(!button->panel());
    RootController::instance().updateSideBarEnum(SideBarEnum::dashboard);
}

void TestNotificationHistory::aNotificationWithoutADateShowsNoAge_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << QDateTime() << false;
    // A date of 0 milliseconds since the epoch is valid for QDateTime, yet must be treated like a
    // missing one.
    QTest::newRow("the store's null date") << QDateTime::fromMSecsSinceEpoch(0) << false;
    QTest::newRow("two days ago") << QDateTime::currentDateTime().addDays(-2) << true;
}

void TestNotificationHistory::aNotificationWithoutADateShowsNoAge()
{
    QFETCH(QDateTime, date);
    QFETCH(bool, shown);
    NotificationOptions options;
    options.title = QStringLiteral("Undated");
    options.notificationId = QStringLiteral("n-9");
    options.createdAt = date;
    NotificationsController::instance().setNotifications(
        QList<NotificationModel>{NotificationModel(NotificationType::info, options)});
    NotificationsHistoryButton *button = makeButton();
    NotificationListViewWidget *panel = openPanel(button);
    QTRY_VERIFY(panel->listArea());
    // The age widget exists even without a date; only its text and tooltip are empty then.
    auto *age = panel->listArea()->findChild<AppNotificationTimeWidget *>();
    QVERIFY(age);
    QCOMPARE(!age->text().isEmpty(), shown);
    QCOMPARE(!age->toolTip().isEmpty(), shown);
    // Not the moment the notification was received.
    QVERIFY(age->text() != TextConversions::timeAgo(QDateTime::currentDateTime()) || shown);
}

void TestNotificationHistory::tileClickViewsAndReopensThePanel()
{
    auto &controller = NotificationsController::instance();
    int tapped = 0;
    // Seven is the newer of the two and must be the first tile. Its click has to run the tap
    // callback once, remove it from the list so that only Six remains, and register its id as an
    // open viewer.
    const NotificationModel clicked = serverNotification("n-7", "Seven", 0, [&tapped] { ++tapped; });
    controller.setNotifications(QList<NotificationModel>{clicked, serverNotification("n-6", "Six", 1)});
    NotificationsHistoryButton *button = makeButton();
    NotificationListViewWidget *panel = openPanel(button);
    NotificationHistoryTile *tile = panel->listArea()->findChildren<NotificationHistoryTile *>().first();
    QCOMPARE(tile->notification().id(), clicked.id());
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(4, 4));

    QTRY_VERIFY(openViewer(m_window.get()));
    QVERIFY(!button->panel()); // closed while the viewer is open
    QCOMPARE(tapped, 1);
    QCOMPARE(controller.notifications().size(), 1);
    QCOMPARE(controller.notifications().first().title(), std::optional<QString>("Six"));
    QCOMPARE(controller.openViewerIds(), QList<qint64>{clicked.id()});

    // Closing the viewer brings the panel back. It is read from the button again, because the
    // earlier pointer belongs to the panel that closed.
    openViewer(m_window.get())->reject();
    QTRY_VERIFY(button->panel());
    QVERIFY(controller.isHistoryPanelOpen());
}

void TestNotificationHistory::scrollPositionOutlivesThePanel()
{
    auto &controller = NotificationsController::instance();
    QList<NotificationModel> many;
    for (int i = 1; i <= 30; ++i)
        many << serverNotification(QStringLiteral("n-%1").arg(i), QStringLiteral("Item %1").arg(i), i);
    controller.setNotifications(many);
    NotificationsHistoryButton *button = makeButton();
    QScrollBar *bar = openPanel(button)->listArea()->verticalScrollBar();
    // A scroll bar clamps values to its maximum, so 150 only sticks once the thirty tiles have
    // been laid out and the range is large enough.
    QTRY_VERIFY(bar->maximum() > 200);
    bar->setValue(150);
    button->hideEntry();
    QTRY_VERIFY(!button->panel());
    QScrollBar *again = openPanel(button)->listArea()->verticalScrollBar();
    QTRY_COMPARE(again->value(), 150);
    QCOMPARE(NotificationListViewWidget::lastScrollOffset(), 150);
    // The remembered offset is reached through a static function and is not reset by init(), so
    // the list is scrolled back to the top for the tests that follow.
    again->setValue(0);
}

void TestNotificationHistory::markAllAsReadEmptiesTheListEvenWhenRefused()
{
    auto &controller = NotificationsController::instance();
    controller.setNotifications(
        QList<NotificationModel>{serverNotification("n-4", "Four", 0), serverNotification("n-3", "Three", 1)});
    NotificationsHistoryButton *button = makeButton();
    NotificationListViewWidget *panel = openPanel(button);
    m_markReply = R"({"status":"0","message":"Try later"})";
    // Forgets earlier requests, so that lastRequest() below can only be the one caused by this
    // click.
    m_server.clearRequests();
    panel->markAllAsReadButton()->click();
    QTRY_VERIFY(controller.notifications().isEmpty());
    // Read without waiting, so the request must have arrived by the time the list is empty. The
    // ids are sent as a JSON array in list order, n-4 before n-3.
    QCOMPARE(m_server.lastRequest().fields.value("notification_id"), QStringLiteral(R"(["n-4","n-3"])"));
    QTRY_VERIFY(button->panel() && button->panel()->emptyView());
    QVERIFY(!button->showsBadge());
}

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestNotificationHistory)
#include "test_notification_history.moc"

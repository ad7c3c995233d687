#include "controllers/notifications/notifications_controller.h"
#include "data/models/general/notification_model.h"
#include "presentations/notifications/notification_bell_dot.h"
#include "presentations/notifications/notification_history_button.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/glow_ring_images.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

namespace {

NotificationModel bellDotNotification(int n)
{
    NotificationOptions options;
    options.title = QStringLiteral("Held %1").arg(n);
    options.notificationId = QStringLiteral("n-%1").arg(n);
    options.localId = n;
    options.createdAt = QDateTime::currentDateTime();
    return NotificationModel(NotificationType::info, options);
}

// The largest difference of one channel between two images of one size.
int bellDotLargestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size())
        return 256;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            largest =
                std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                          std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return largest;
}

// Counts the paint events of every widget and the area they cover.
class BellDotPaintCounter final : public QObject {
public:
    QHash<QObject *, int> paints;
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++paints[watched];
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        }
        return false;
    }
};

// Counts the dot's paints that come while one of its glow's ticks is being delivered and those
// that come after, from the event loop.
class TickedPaintCounter final : public QObject {
public:
    TickedPaintCounter(QWidget *dot, QTimer *tick) : m_dot(dot), m_tick(tick)
    {
        // After the dot's own handler of the tick.
        connect(tick, &QTimer::timeout, this, [this] { ++m_ticksEnded; });
    }
    int withinTick = 0;
    int afterTick = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_tick && event->type() == QEvent::Timer)
            ++m_ticksStarted;
        if (watched == m_dot && event->type() == QEvent::Paint)
            ++(m_ticksStarted > m_ticksEnded ? withinTick : afterTick);
        return false;
    }

private:
    QObject *m_dot;
    QObject *m_tick;
    int m_ticksStarted = 0;
    int m_ticksEnded = 0;
};

} // namespace

// The bell's red dot and its glow: drawn as the glow's rule draws it, over what lies beneath,
// and the only widget repainted on a glow frame.
class TestNotificationBellDot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_dir.open(); }
    void init();
    void cleanup();
    void cachedRingsMatchThePathRule_data();
    void cachedRingsMatchThePathRule();
    void frameMatchesTheRuleOverWhatLiesBeneath_data();
    void frameMatchesTheRuleOverWhatLiesBeneath();
    void aGlowFrameRepaintsOnlyTheDot();
    void aGlowFrameIsDrawnWithinItsTick();
    void theTicksShowEachFrameAndLoop();
    void aKeptFrameShowsWhatTheWidgetsPaint_data();
    void aKeptFrameShowsWhatTheWidgetsPaint();
    void theDotFollowsTheNotifications();
    void theTicksFollowTheScreensFrames();
    void theTicksWaitWhileTheDotCannotBeSeen_data();
    void theTicksWaitWhileTheDotCannotBeSeen();

private:
    NotificationsHistoryButton *makeBar(int height = 30);

    TemporaryDatabase m_dir;
    std::unique_ptr<QWidget> m_window;
};

void TestNotificationBellDot::init()
{
    NotificationsController::instance().setNotifications(QList<NotificationModel>());
    m_window = std::make_unique<QWidget>();
    m_window->resize(640, 200);
}

void TestNotificationBellDot::cleanup()
{
    m_window.reset();
    NotificationsController::instance().setNotifications(QList<NotificationModel>());
    qApp->setLayoutDirection(Qt::LeftToRight);
}

// A bar like the app's: a translucent style sheet background, a caption beside the button.
NotificationsHistoryButton *TestNotificationBellDot::makeBar(int height)
{
    auto *column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    auto *bar = new QWidget(m_window.get());
    bar->setObjectName(QStringLiteral("bar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#bar { background: rgba(155, 155, 175, 20); }"));
    bar->setFixedHeight(height);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Version"), bar));
    row->addStretch(1);
    auto *button = new NotificationsHistoryButton(bar);
    button->setFixedHeight(height);
    row->addWidget(button);
    column->addWidget(bar);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    return button;
}

void TestNotificationBellDot::cachedRingsMatchThePathRule_data()
{
    QTest::addColumn<QRectF>("child");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("t");
    QTest::addColumn<int>("alpha");
    // Growths on eighths of a pixel, where the kept sizes are exact.
    QTest::newRow("dot at rest") << QRectF(6.25, 6.5, 7.5, 7.5) << 0.6 << 100.0 << 0.0 << 115;
    QTest::newRow("dot half grown") << QRectF(6.25, 6.5, 7.5, 7.5) << 0.6 << 100.0 << 0.5 << 60;
    QTest::newRow("dot grown") << QRectF(6.25, 6.5, 7.5, 7.5) << 0.6 << 100.0 << 1.0 << 3;
    QTest::newRow("wide button") << QRectF(20, 20, 200, 40) << 0.4 << 8.0 << 0.75 << 90;
    QTest::newRow("whole pixels") << QRectF(4, 4, 10, 10) << 0.4 << 2.0 << 0.25 << 115;
}

void TestNotificationBellDot::cachedRingsMatchThePathRule()
{
    QFETCH(QRectF, child);
    QFETCH(qreal, factor);
    QFETCH(qreal, radius);
    QFETCH(qreal, t);
    QFETCH(int, alpha);
    GlowRingImages::Rings rings;
    rings.child = child;
    rings.count = 2;
    rings.factor = factor;
    rings.radius = radius;
    rings.color = QColor(0xDF, 0x51, 0x4C, alpha);
    const QSize size(static_cast<int>(child.right() + child.height()) + 8,
                     static_cast<int>(child.bottom() + child.height()) + 8);
    QImage byPath(size, QImage::Format_ARGB32_Premultiplied);
    byPath.fill(Qt::white);
    QImage byImages = byPath;
    {
        QPainter painter(&byPath);
        GlowRingImages::paintPaths(painter, rings, t);
    }
    GlowRingImages cache;
    for (int frame = 0; frame < 2; ++frame) { // the second frame from the kept images
        byImages.fill(Qt::white);
        QPainter painter(&byImages);
        cache.paint(painter, rings, t);
    }
    QCOMPARE(cache.cachedImages(), qsizetype(2));
    QVERIFY2(bellDotLargestDifference(byPath, byImages) <= 2,
             qPrintable(QString::number(bellDotLargestDifference(byPath, byImages))));
}

void TestNotificationBellDot::frameMatchesTheRuleOverWhatLiesBeneath_data()
{
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<qreal>("value");
    QTest::newRow("start") << false << false << 0.0;
    QTest::newRow("midway") << false << false << 0.4;
    QTest::newRow("hovered") << false << true << 0.7;
    QTest::newRow("right to left") << true << false << 0.25;
}

// The window's pixels under the dot: what lies beneath (the window grabbed without the dot), then
// the rings and the dot as the path rule fills them, within the kept sizes' eighth of a pixel.
void TestNotificationBellDot::frameMatchesTheRuleOverWhatLiesBeneath()
{
    QFETCH(bool, rtl);
    QFETCH(bool, hovered);
    QFETCH(qreal, value);
    qApp->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    NotificationsHistoryButton *button = makeBar();
    QVERIFY(button);
    if (hovered) {
        QEnterEvent enter(QPointF(2, 2), button->mapTo(m_window.get(), QPointF(2, 2)), QPointF(2, 2));
        QCoreApplication::sendEvent(button, &enter);
    }
    NotificationBellDot *dot = button->badge();
    QVERIFY(dot);
    QVERIFY(!dot->isVisible());
    const QImage without = m_window->grab().toImage();

    NotificationsController::instance().setNotifications(QList<NotificationModel>{bellDotNotification(1)});
    QVERIFY(button->showsBadge());
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    dot->findChild<QTimer *>()->stop();
    dot->setValue(value);
    const QRect square(dot->mapTo(m_window.get(), QPoint(0, 0)), dot->size());
    const QImage shown = m_window->grab(square).toImage();

    QImage expected = without.copy(square);
    {
        QPainter painter(&expected);
        dot->paintFrame(painter, value, false);
    }
    // The dot stands over the bell's top end corner, 2 above it.
    const QRectF dotBox = dot->dotRect().translated(dot->pos());
    const QLabel *bell = button->findChild<QLabel *>(QStringLiteral("historyBell"));
    QCOMPARE(dotBox.top(), bell->geometry().top() - 2.0);
    QCOMPARE(rtl ? dotBox.left() : dotBox.right(),
             rtl ? qreal(bell->geometry().left()) : qreal(bell->geometry().left() + bell->width()));
    const int difference = bellDotLargestDifference(shown, expected);
    QVERIFY2(difference <= 8, qPrintable(QString::number(difference)));
}

void TestNotificationBellDot::aGlowFrameRepaintsOnlyTheDot()
{
    NotificationsHistoryButton *button = makeBar();
    QVERIFY(button);
    NotificationsController::instance().setNotifications(QList<NotificationModel>{bellDotNotification(1)});
    NotificationBellDot *dot = button->badge();
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    QTRY_VERIFY(!dot->backdrop().isNull());

    BellDotPaintCounter counter;
    qApp->installEventFilter(&counter);
    QTRY_VERIFY(counter.paints.value(dot) >= 10);
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.paints.size(), 1);
    for (const QRect &rect : std::as_const(counter.rects))
        QVERIFY(dot->rect().contains(rect));
    // A cycle keeps a few dozen ring images, not one a frame.
    QVERIFY(dot->ringImages().cachedImages() <= 2 * 9 * 8 + 2);
}

// A tick draws its frame at once: no repaint is left to the event loop, which would wake the UI
// thread once more each frame.
void TestNotificationBellDot::aGlowFrameIsDrawnWithinItsTick()
{
    NotificationsHistoryButton *button = makeBar();
    QVERIFY(button);
    NotificationsController::instance().setNotifications(QList<NotificationModel>{bellDotNotification(1)});
    NotificationBellDot *dot = button->badge();
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    auto *tick = dot->findChild<QTimer *>();
    QVERIFY(tick);
    TickedPaintCounter counter(dot, tick);
    qApp->installEventFilter(&counter);
    // From the first frame a tick drew on: a repaint the dot asked for when it showed may come
    // before.
    QTRY_VERIFY(counter.withinTick >= 1);
    counter.withinTick = counter.afterTick = 0;
    QTRY_VERIFY(counter.withinTick >= 10);
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.afterTick, 0);
}

// The frames the running glow puts on the screen: after each tick, the window's pixels under the
// dot are the frame of the value it shows, and the value climbs from 0 to 1 and starts again.
void TestNotificationBellDot::theTicksShowEachFrameAndLoop()
{
    NotificationsHistoryButton *button = makeBar();
    QVERIFY(button);
    NotificationBellDot *dot = button->badge();
    const QImage without = m_window->grab().toImage();
    NotificationsController::instance().setNotifications(QList<NotificationModel>{bellDotNotification(1)});
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    const QRect square(dot->mapTo(m_window.get(), QPoint(0, 0)), dot->size());

    qreal last = dot->value();
    int climbs = 0;
    bool looped = false;
    QSet<int> compared;
    while (!looped || compared.size() < 4) {
        QTRY_VERIFY_WITH_TIMEOUT(dot->value() != last, 10000);
        const qreal value = dot->value();
        QVERIFY2(value >= 0 && value < 1, qPrintable(QString::number(value)));
        if (value > last)
            ++climbs;
        else
            looped = looped || (climbs > 0 && last > 0.5 && value < 0.5);
        last = value;
        // A few frames across the cycle, from what the window shows.
        const int quarter = static_cast<int>(value * 4);
        if (compared.contains(quarter))
            continue;
        compared.insert(quarter);
        const QImage shown = m_window->screen()->grabWindow(m_window->winId()).toImage().copy(square);
        QImage expected = without.copy(square);
        {
            QPainter painter(&expected);
            dot->paintFrame(painter, value, false);
        }
        const int difference = bellDotLargestDifference(shown, expected);
        QVERIFY2(difference <= 8, qPrintable(QStringLiteral("%1 at %2").arg(difference).arg(value)));
    }
    QVERIFY(climbs >= 4);
}

void TestNotificationBellDot::aKeptFrameShowsWhatTheWidgetsPaint_data()
{
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<bool>("covered");
    // When the cover comes: from the start, or once kept frames have gone to the window, shown
    // or moved over the dot then.
    QTest::addColumn<QString>("coverComes");
    QTest::addColumn<bool>("opaqueCover");
    QTest::newRow("open to the window") << 30 << false << QString() << false;
    // The dot's square reaches past a bar as high as the bell.
    QTest::newRow("clipped by its parents") << 14 << false << QString() << false;
    QTest::newRow("under a translucent widget") << 30 << true << QStringLiteral("at once") << false;
    QTest::newRow("a translucent widget shown over it later") << 30 << true << QStringLiteral("shown") << false;
    // An opaque widget: the window paints it without painting the dot beneath.
    QTest::newRow("an opaque widget shown over it later") << 30 << true << QStringLiteral("shown") << true;
    QTest::newRow("an opaque widget moved over it later") << 30 << true << QStringLiteral("moved") << true;
}

// Once the glow has gone round, its frames are kept and a tick copies its frame to the window
// without painting: after each tick the window shows under the dot what the widgets paint there
// for the value shown (a widget stacked over the dot drawn over it), and some ticks put their
// frame there without a paint event.
void TestNotificationBellDot::aKeptFrameShowsWhatTheWidgetsPaint()
{
    QFETCH(int, barHeight);
    QFETCH(bool, covered);
    QFETCH(QString, coverComes);
    QFETCH(bool, opaqueCover);
    NotificationsHistoryButton *button = makeBar(barHeight);
    QVERIFY(button);
    NotificationBellDot *dot = button->badge();
    NotificationsController::instance().setNotifications(QList<NotificationModel>{bellDotNotification(1)});
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    const QRect square(dot->mapTo(m_window.get(), QPoint(0, 0)), dot->size());
    QWidget *cover = nullptr;
    const QRect over = square.adjusted(4, 4, 0, 0);
    if (covered) {
        cover = new QWidget(m_window.get());
        if (opaqueCover) {
            QPalette palette = cover->palette();
            palette.setColor(QPalette::Window, QColor(30, 60, 200));
            cover->setPalette(palette);
            cover->setAutoFillBackground(true);
        } else {
            cover->setAttribute(Qt::WA_StyledBackground);
            cover->setStyleSheet(QStringLiteral("background: rgba(30, 60, 200, 90);"));
        }
        cover->setGeometry(coverComes == QLatin1String("moved") ? over.translated(0, -over.bottom() - 1) : over);
        if (coverComes != QLatin1String("shown"))
            cover->show();
        if (coverComes == QLatin1String("at once"))
            cover->raise();
    }
    // A cover that comes later comes once a few kept frames have gone to the window uncovered.
    const bool coverLater = covered && coverComes != QLatin1String("at once");
    bool coverCame = !coverLater;
    int uncoveredWithoutPaint = 0;
    auto *tick = dot->findChild<QTimer *>();
    QVERIFY(tick);
    BellDotPaintCounter counter;
    bool wrapped = false;
    int compared = 0;
    int withoutPaint = 0;
    int largest = 0;
    qreal last = dot->value();
    int paintsBefore = 0;
    // After the dot's own handler of each tick.
    connect(tick, &QTimer::timeout, this, [&] {
        const qreal value = dot->value();
        wrapped = wrapped || value < last;
        last = value;
        const int paints = counter.paints.value(dot);
        if (!wrapped || compared >= 24) {
            paintsBefore = paints;
            return;
        }
        if (paints == paintsBefore)
            ++(coverCame ? withoutPaint : uncoveredWithoutPaint);
        if (!coverCame && uncoveredWithoutPaint >= 3) {
            coverCame = true;
            if (coverComes == QLatin1String("shown"))
                cover->show();
            else
                cover->move(over.topLeft());
            // The window draws the cover later: compared from the next tick on.
            paintsBefore = counter.paints.value(dot);
            return;
        }
        const QImage shown = m_window->screen()->grabWindow(m_window->winId()).toImage().copy(square);
        const QImage painted = m_window->grab(square).toImage();
        paintsBefore = counter.paints.value(dot);
        largest = std::max(largest, bellDotLargestDifference(shown, painted));
        ++compared;
    });
    qApp->installEventFilter(&counter);
    QTRY_VERIFY_WITH_TIMEOUT(compared >= 24, 20000);
    qApp->removeEventFilter(&counter);
    QVERIFY2(largest <= 1, qPrintable(QString::number(largest)));
    if (!covered)
        QVERIFY(withoutPaint > 0);
    if (coverLater)
        QVERIFY(coverCame);
}

void TestNotificationBellDot::theDotFollowsTheNotifications()
{
    NotificationsHistoryButton *button = makeBar();
    QVERIFY(button);
    NotificationBellDot *dot = button->badge();
    auto &controller = NotificationsController::instance();
    controller.setNotifications(QList<NotificationModel>{bellDotNotification(1), bellDotNotification(2)});
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    QCOMPARE(NotificationBellDot::glowParams().glowCount, 2);
    QCOMPARE(NotificationBellDot::glowParams().durationMs, 2000);
    controller.setNotifications(QList<NotificationModel>());
    QTRY_VERIFY(!dot->isVisible());
    QVERIFY(!dot->isGlowing());
    QVERIFY(!button->showsBadge());
}

// Ticks that come when they were asked for fall on the screen's frames: sixty in a second of the
// glow's clock, however late within its frame the first one came.
void TestNotificationBellDot::theTicksFollowTheScreensFrames()
{
    for (const qint64 start : {qint64(0), qint64(1'000'000), qint64(16'000'000), qint64(16'700'000)}) {
        qint64 now = start;
        for (int tick = 0; tick < 60; ++tick) {
            const int wait = NotificationBellDot::msToNextFrame(now);
            QVERIFY2(wait >= 1 && wait <= 17, qPrintable(QString::number(wait)));
            now += qint64(wait) * 1'000'000;
        }
        QVERIFY2(now - start >= 983'000'000 && now - start <= 1'001'000'000, qPrintable(QString::number(now - start)));
    }
}

void TestNotificationBellDot::theTicksWaitWhileTheDotCannotBeSeen_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::newRow("its bar hidden") << QStringLiteral("bar");
    QTest::newRow("its window hidden") << QStringLiteral("window");
}

// A dot that cannot be seen wakes nothing: its ticks stop after the first that finds it hidden, and
// start again with the glow moving on once it shows.
void TestNotificationBellDot::theTicksWaitWhileTheDotCannotBeSeen()
{
    QFETCH(QString, hidden);
    NotificationsHistoryButton *button = makeBar();
    QVERIFY(button);
    NotificationBellDot *dot = button->badge();
    NotificationsController::instance().setNotifications(QList<NotificationModel>{bellDotNotification(1)});
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    QWidget *gone =
        hidden == QLatin1String("bar") ? m_window->findChild<QWidget *>(QStringLiteral("bar")) : m_window.get();
    QVERIFY(gone);
    auto *tick = dot->findChild<QTimer *>();
    QVERIFY(tick);
    int ticks = 0;
    connect(tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
    gone->hide();
    QTRY_VERIFY(!dot->isGlowing());
    // Held: the tick stops, and nothing under the dot starts it again while it stays hidden.
    QTRY_VERIFY(!tick->isActive());
    ticks = 0;
    QVERIFY(TestSupport::waitUntilQuiet(dot));
    QVERIFY(!tick->isActive());
    QCOMPARE(ticks, 0);
    QVERIFY(dot->isHeld());

    gone->show();
    if (hidden == QLatin1String("window"))
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(dot->isVisible() && dot->isGlowing());
    const qreal shown = dot->value();
    QTRY_VERIFY(ticks >= 3 && dot->value() != shown);
}

QTEST_MAIN(TestNotificationBellDot)
#include "test_notification_bell_dot.moc"

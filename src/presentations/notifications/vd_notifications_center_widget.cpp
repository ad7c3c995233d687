/*
 * Shows incoming notifications as a column of cards in the window's corner and closes each when
 * its time runs out. NotificationCenterColumn subscribes to the notification stream, keeps the
 * cards in m_cards and lets one frame timer count them all down. Every removal, by timeout, click
 * or overflow, goes through removeNotification, which drops the card from the list at once and
 * then fades its widget out. Each change emits cardsChanged, on which VDNotificationsCenterWidget
 * sizes and places the column again. The time base m_lastTick has to be renewed whenever counting
 * starts again.
 */
#include "vd_notifications_center_widget.h"

#include "presentations/notifications/notifications_style.h"
#include "widgets/base/vd_fade_effect.h"
#include "widgets/base/vd_hover_flag.h"
#include "core/detached_task.h"
#include "functions/notification_stream.h"
#include "controllers/settings/settings_controller.h"
#include "vd_notification_widget.h"
#include "presentations/notifications/notification_viewer_dialog.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shared by the slide in and the fade out.
constexpr int animationMs = 300;
} // namespace

NotificationCenterColumn::NotificationCenterColumn(QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_frameTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("NotificationCenterColumn"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(NotificationsStyle::defaults().cardGap);
    // The stretch is the layout's first item and takes the spare height, which pushes the cards to
    // the bottom.
    m_layout->addStretch();
    // The countdowns stand still while the pointer is over the column.
    new VDHoverFlag(this, [this](bool on) { on ? pauseAll() : playAll(); });
    // Shared ownership lets the clock be copied as a std::function while each copy reads the same
    // running timer, which lives as long as the clock does.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    setClock([elapsed] { return elapsed->elapsed(); });
    // The frame timer counts the cards' time down; it runs only while a card is shown.
    m_frameTimer->setInterval(16);
    connect(m_frameTimer, &QTimer::timeout, this, &NotificationCenterColumn::tick);
    // Makes room before adding: with 7 cards shown, the last index, 6, is the oldest and is
    // removed, so the list is back at 7 after the insert.
    m_subscription = NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) {
        if (m_cards.size() > maxCards - 1)
            removeNotification(m_cards.size() - 1);
        insertNotification(n);
    });
}

NotificationCenterColumn::~NotificationCenterColumn()
{
    // The stream outlives this column, and its callback captures the column, so the subscription
    // has to end here.
    NotificationStream::instance().unsubscribe(m_subscription);
}

// The clock is read at once, so it must not be empty. Restarting m_lastTick keeps the next step
// from being the difference between two unrelated clocks.
void NotificationCenterColumn::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_lastTick = m_clock();
}

bool NotificationCenterColumn::isCounting() const
{
    return m_frameTimer->isActive();
}

// Takes the time since the last tick off every card. With 4000 of 5000 ms left, a step of 16 ms
// leaves 3984 ms and a bar at 0.7968. m_lastTick moves on even while paused, so paused time isn't
// charged later, and a clock that stood still or ran backwards changes nothing.
void NotificationCenterColumn::tick()
{
    const qint64 now = m_clock();
    const qint64 step = now - m_lastTick;
    m_lastTick = now;
    if (m_paused || step <= 0)
        return;
    // Expired cards are collected first, because removing one inside the loop would change the
    // list being walked.
    QList<VDNotificationWidget *> expired;
    for (Card &card : m_cards) {
        card.remainingMs = qMax<qint64>(0, card.remainingMs - step);
        if (card.widget)
            card.widget->setProgress(card.durationMs > 0 ? double(card.remainingMs) / card.durationMs : 0.0);
        if (card.remainingMs == 0)
            expired << card.widget.data();
    }
    for (VDNotificationWidget *widget : expired) {
        // Looked up afresh for each card: earlier removals shift the indexes, and a dismissal
        // callback may have changed the list too. The pointer is only compared here, so a card
        // that is already gone just yields -1.
        const qsizetype index = indexOf(widget);
        if (index >= 0)
            removeNotification(index);
    }
}

void NotificationCenterColumn::insertNotification(const NotificationModel &notification)
{
    // The close action finds the card's current index, as cards come and go.
    auto holder = std::make_shared<QPointer<VDNotificationWidget>>();
    // The card needs this callback in its constructor, before its own address is known. The shared
    // holder is filled in right afterwards, and its QPointer turns null if the widget is
    // destroyed.
    auto closeCard = [this, holder] {
        const qsizetype index = *holder ? indexOf(*holder) : -1;
        if (index >= 0)
            removeNotification(index);
    };
    auto *widget = new VDNotificationWidget(notification, closeCard, this);
    *holder = widget;
    QPointer<VDNotificationWidget> guard(widget);
    widget->setLayoutDirection(layoutDirection());
    connect(widget, &VDNotificationWidget::tapped, this, [this, guard, closeCard] {
        if (!guard)
            return;
        // The model is copied before the card may be closed. The order is fixed: remove the card
        // if the model asks for it, open the viewer if one is installed, then run the model's own
        // tap action.
        const NotificationModel model = guard->notification();
        if (model.removeOnTap())
            closeCard();
        if (openViewer)
            openViewer(model);
        if (model.onTap())
            model.onTap()();
    });
    const qint64 duration = notification.duration().count();
    // The timer rests while the column is empty, so m_lastTick may be old. Without this reset, a
    // 5000 ms card arriving after a minute of quiet would expire on its first tick.
    if (m_cards.isEmpty()) {
        m_lastTick = m_clock();
        if (!m_paused)
            m_frameTimer->start();
    }
    // The list and the layout run in opposite orders: the newest card is index 0 here but the last
    // item in the layout. Cards that are fading out are still in the layout though not in the
    // list, so an index of one can't be used for the other.
    m_cards.prepend({widget, duration, duration});
    m_layout->insertWidget(m_layout->count(), widget); // the newest at the bottom
    // Slide in from beside the column (from the left for right-to-left languages). The slide moves
    // the card by hand, so cards that came or went meanwhile leave its end point stale: once it
    // ends the layout places every card again.
    auto *slide = new QPropertyAnimation(widget, "pos", widget);
    connect(slide, &QPropertyAnimation::finished, m_layout, &QLayout::invalidate);
    // One and a half card widths, 510 pixels for a 340 wide card, and -510 for right-to-left.
    const int offset =
        int(1.5 * NotificationsStyle::defaults().cardWidth) * (layoutDirection() == Qt::RightToLeft ? -1 : 1);
    // The end point is read on a later turn of the event loop, as the layout hasn't placed the new
    // card yet. Using the card as context drops the call if the card is destroyed before then.
    QTimer::singleShot(0, widget, [widget, slide, offset] {
        slide->setStartValue(widget->pos() + QPoint(offset, 0));
        slide->setEndValue(widget->pos());
        slide->setDuration(animationMs);
        slide->setEasingCurve(QEasingCurve::OutSine);
        slide->start();
    });
    Q_EMIT cardsChanged();
}

void NotificationCenterColumn::removeNotification(qsizetype index)
{
    if (index < 0 || index >= m_cards.size())
        return;
    // The card leaves the list before any callback runs, so a callback that adds or removes
    // notifications finds the list and the timer in a consistent state.
    const Card card = m_cards.takeAt(index);
    if (m_cards.isEmpty())
        m_frameTimer->stop();
    // tick clamps the remaining time to exactly 0, which tells a card that timed out from one
    // closed earlier by a click or by overflow. The dismissal callback runs just for the former.
    if (card.remainingMs == 0 && card.widget && card.widget->notification().onAutoDismissed()) {
        const auto dismissed = card.widget->notification().onAutoDismissed();
        dismissed();
    }
    if (card.widget)
        fadeOut(card.widget);
    Q_EMIT cardsChanged();
}

// The card is already out of m_cards but keeps its place in the layout until it is deleted.
// Disabling it stops further clicks during the fade. The widget owns both the effect and the
// animation, so they go with it.
void NotificationCenterColumn::fadeOut(VDNotificationWidget *widget)
{
    widget->setEnabled(false);
    auto *effect = new VDFadeEffect(widget);
    widget->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", widget);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(animationMs);
    connect(fade, &QPropertyAnimation::finished, widget, &QObject::deleteLater);
    fade->start();
}

// A paused countdown moves nothing: the frame timer rests until the cards count again.
void NotificationCenterColumn::pauseAll()
{
    m_paused = true;
    m_frameTimer->stop();
}

// Restarts the time base so that the pause isn't charged to the cards. With no cards the timer
// stays off, and insertNotification starts it.
void NotificationCenterColumn::playAll()
{
    m_paused = false;
    m_lastTick = m_clock();
    if (!m_cards.isEmpty())
        m_frameTimer->start();
}

// Null for an index out of range, and also when the widget has been destroyed.
VDNotificationWidget *NotificationCenterColumn::card(qsizetype index) const
{
    return index >= 0 && index < m_cards.size() ? m_cards.at(index).widget.data() : nullptr;
}

// The part of the time still left, from 1 down to 0. A card with no duration yields 0, which also
// avoids dividing by zero.
double NotificationCenterColumn::countdown(qsizetype index) const
{
    if (index < 0 || index >= m_cards.size() || m_cards.at(index).durationMs <= 0)
        return 0.0;
    return double(m_cards.at(index).remainingMs) / m_cards.at(index).durationMs;
}

qsizetype NotificationCenterColumn::indexOf(const VDNotificationWidget *widget) const
{
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (m_cards.at(i).widget == widget)
            return i;
    }
    return -1;
}

// A mere mounting point that lets the pointer through; the cards live in the column, which is a
// child of the window.
VDNotificationsCenterWidget::VDNotificationsCenterWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VDNotificationsCenterWidget"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The window is the column's parent, so it wouldn't go with this widget, while its openViewer
// callback captures this widget. If the window has deleted the column already, the QPointer is
// null and the delete does nothing.
VDNotificationsCenterWidget::~VDNotificationsCenterWidget()
{
    delete m_column.data();
}

// The column is created at the first show, when this widget sits in its final window; later shows
// keep the existing one.
void VDNotificationsCenterWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_column)
        return;
    m_window = window();
    m_column = new NotificationCenterColumn(m_window);
    m_column->openViewer = [this](const NotificationModel &notification) {
        launchDetached(showNotificationViewerDialog(this, notification), QStringLiteral("VDNotificationsCenterWidget"),
                       QStringLiteral("viewer"));
    };
    m_window->installEventFilter(this);
    // Placement waits for the event loop, so the column isn't resized in the middle of an insert
    // or a removal.
    connect(m_column, &NotificationCenterColumn::cardsChanged, this,
            [this] { QTimer::singleShot(0, this, &VDNotificationsCenterWidget::placeColumn); });
    placeColumn();
    m_column->show();
}

// Callable at any time: it does nothing until the column and the window exist. In a window 800
// high the column may take up to 760; its top is worked out from the bottom margin, so it grows
// upwards. The direction set here also decides which side new cards slide in from.
void VDNotificationsCenterWidget::placeColumn()
{
    if (!m_column || !m_window)
        return;
    const bool rtl = SettingsController::instance().isRtl();
    m_column->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Only the cards take pointer input: the column is as tall as its cards, up to 95 %.
    const int maxHeight = int(m_window->height() * 0.95);
    // With no card the column has no height, so it never covers the bottom bar's buttons.
    const int height = m_column->count() > 0 ? qMin(maxHeight, m_column->sizeHint().height()) : 0;
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    const int x = rtl ? sizes.columnSideMargin : m_window->width() - sizes.columnSideMargin - sizes.cardWidth;
    m_column->setGeometry(x, m_window->height() - sizes.columnBottomMargin - height, sizes.cardWidth, height);
    // Siblings added to the window later would otherwise cover the cards.
    m_column->raise();
}

// Observes the window without consuming its events: they are handed on to the base class.
bool VDNotificationsCenterWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeColumn();
    return QWidget::eventFilter(watched, event);
}

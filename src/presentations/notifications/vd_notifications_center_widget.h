#pragma once

#include "data/models/general/notification_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;
class QVBoxLayout;
class VDNotificationWidget;

// The column of notification cards: the newest at the bottom, at most `maxCards` at a time,
// each counting down its duration; the pointer over the column pauses every countdown.
class NotificationCenterColumn final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxCards = 7;
    using Clock = std::function<qint64()>; // milliseconds, monotonic

    explicit NotificationCenterColumn(QWidget *parent = nullptr);
    ~NotificationCenterColumn() override;

    // Replaces the clock that drives the countdowns (tests).
    void setClock(Clock clock);
    // Advances every running countdown to the clock's time; cards whose time ran out close.
    void tick();

    void insertNotification(const NotificationModel &notification);
    void removeNotification(qsizetype index);
    void pauseAll();
    void playAll();

    [[nodiscard]] qsizetype count() const { return m_cards.size(); }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    // Whether the frame timer runs: only while a card is shown and not paused.
    [[nodiscard]] bool isCounting() const;
    // Index 0 is the newest card.
    [[nodiscard]] VDNotificationWidget *card(qsizetype index) const;
    [[nodiscard]] double countdown(qsizetype index) const;

    // Opens the viewer for a tapped card; the app installs the viewer dialog.
    std::function<void(const NotificationModel &)> openViewer;

Q_SIGNALS:
    void cardsChanged();

private:
    struct Card {
        QPointer<VDNotificationWidget> widget;
        qint64 remainingMs;
        qint64 durationMs;
    };
    qsizetype indexOf(const VDNotificationWidget *widget) const;
    void fadeOut(VDNotificationWidget *widget);

    QList<Card> m_cards;
    QVBoxLayout *m_layout;
    QTimer *m_frameTimer;
    Clock m_clock;
    qint64 m_lastTick = 0;
    bool m_paused = false;
    int m_subscription = 0;
};

// Mounted once in the app's root stack: places the notification column over the window,
// 340 wide and up to 95 % of its height, 10 above the bottom and 20 from the right edge
// (from the left edge for right-to-left languages).
class VDNotificationsCenterWidget final : public QWidget {
    Q_OBJECT
public:
    explicit VDNotificationsCenterWidget(QWidget *parent = nullptr);
    ~VDNotificationsCenterWidget() override;

    [[nodiscard]] NotificationCenterColumn *column() const { return m_column; }
    // Places the column in its window (after a resize, a language change).
    void placeColumn();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<NotificationCenterColumn> m_column;
    QPointer<QWidget> m_window;
};

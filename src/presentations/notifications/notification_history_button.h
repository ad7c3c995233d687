#pragma once

#include "widgets/base/vd_hover_flag.h"

#include "constants/app_type_scale.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class NotificationBellDot;
class NotificationListViewWidget;

// How the button writes its caption: the bottom bar's text style.
struct NotificationsHistoryButtonStyle {
    QColor color;
    int fontSize = AppTypeScale::caption;
    qreal letterSpacing = 0.35;
    [[nodiscard]] static NotificationsHistoryButtonStyle defaults();
};

// The bell and "Notifications" of the bottom bar, with a pulsing red dot while server
// notifications are held. A tap opens the history panel above it (closing an open one first);
// the panel closes on its close button, a press outside it, or when an action asks for it.
class NotificationsHistoryButton final : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsHistoryButton(
        NotificationsHistoryButtonStyle style = NotificationsHistoryButtonStyle::defaults(), QWidget *parent = nullptr);
    explicit NotificationsHistoryButton(QWidget *parent)
        : NotificationsHistoryButton(NotificationsHistoryButtonStyle::defaults(), parent)
    {
    }
    ~NotificationsHistoryButton() override;

    [[nodiscard]] NotificationListViewWidget *panel() const;
    [[nodiscard]] bool showsBadge() const { return m_badge; }
    [[nodiscard]] NotificationBellDot *badge() const { return m_dot; }

    void showEntry();
    void hideEntry();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeEntry();

    NotificationsHistoryButtonStyle m_style;
    QLabel *m_bell = nullptr;
    QPointer<QWidget> m_entry;
    QPointer<QWidget> m_window;
    NotificationBellDot *m_dot = nullptr;
    bool m_badge = false;
    VDHoverFlag *m_hover = new VDHoverFlag(this);
};

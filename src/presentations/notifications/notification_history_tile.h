#pragma once

#include "widgets/base/vd_hover_flag.h"

#include "data/models/general/notification_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

// One server notification in the history panel: title and age, up to three lines of message,
// the rich message with "show more", and its action buttons. A click on the tile closes the
// panel, runs the notification's tap action, drops it from the list, shows it in the viewer and
// opens the panel again once the viewer has closed.
class NotificationHistoryTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int bodyLines = 3;

    struct Actions {
        // Removes every notification with this id from the held list.
        std::function<void(qint64 id)> onRemove;
        std::function<void()> onClosePanel;
        std::function<void()> onOpenPanel;
    };

    NotificationHistoryTile(NotificationModel notification, Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] const NotificationModel &notification() const { return m_notification; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> openInViewer();

    NotificationModel m_notification;
    Actions m_actions;
    VDHoverFlag *m_hover = new VDHoverFlag(this);
};

#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/notifications/notification_local_model.h"
#include "data/repositories/local/notifications/notification_local_repository.h"
#include "data/repositories/remote/notifications/notification_remote_repository.h"

#include <QProperty>

#include <chrono>
#include <functional>

class NotificationStream;

// Everything about notifications: the stream the transient ones travel on, and the signed-in
// user's server notifications (loaded from the store and the back-end, shown when new, held
// newest first for the history panel, marked read and cleared).
class NotificationsController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(NotificationsController)
public:
    NotificationsController();

    void onInit() override;

    [[nodiscard]] NotificationStream &notificationStream() const;

    // The full load: stored records at once, then the server's. Skipped while one runs.
    QCoro::Task<void> loadNotifications();
    // The server part of a load for the signed-in user. Failures pass to the caller.
    QCoro::Task<void> loadNotificaitonsFromServer();
    // Tells the server and forgets the notifications; failures are reported, not passed on.
    QCoro::Task<void> markAsSeen(QList<qint64> localIds, QStringList notificationIds);
    // Forgets the signed-in user's server notifications on this device; the server is not told.
    void clearAll();

    // The card model of a stored record, scoped to the signed-in user.
    [[nodiscard]] NotificationModel cardModel(const NotificationLocalModel &record);

    // Server notifications, newest first.
    VTX_BINDABLE_FIELD(QList<NotificationModel>, notifications, Notifications)
    // Ids of notifications whose viewer is open.
    [[nodiscard]] const QList<qint64> &openViewerIds() const { return m_openViewerIds; }
    void addOpenViewer(qint64 id) { m_openViewerIds.append(id); }
    void removeOpenViewer(qint64 id) { m_openViewerIds.removeOne(id); }
    // Raised when an action button of a server notification is pressed; the panel lowers it.
    VTX_BINDABLE_FIELD(bool, closeHistoryPanel, CloseHistoryPanel)
    // While the history panel is shown, new server notifications are not published.
    [[nodiscard]] bool isHistoryPanelOpen() const { return m_isHistoryPanelOpen; }
    void setHistoryPanelOpen(bool value) { m_isHistoryPanelOpen = value; }
    bool isLoading = false;

    // Carries out a server action by its id. Installed once by the notifications' front door for
    // the process, so it outlives the controller's re-creation after a sign-out.
    using ActionHandler = std::function<void(const QString &actionId)>;
    static void setActionHandler(ActionHandler handler);
    [[nodiscard]] static const ActionHandler &actionHandler();

    // Pauses of a load and of marking an action's notification seen (shortened by tests).
    std::chrono::milliseconds settleDelay{100};
    std::chrono::milliseconds publishGap{20};
    std::chrono::milliseconds markSeenDelay{2000};
    std::chrono::milliseconds firstLoadDelay{3000};

private:
    QList<qint64> m_openViewerIds;
    bool m_isHistoryPanelOpen = false;
    // The user a load ran for travels with its cards, so that a card marks itself seen for that user.
    static NotificationLocalRepository::User scope(const Session &user);
    QCoro::Task<void> loadFromServerFor(Session user);
    QCoro::Task<void> markAsSeenFor(QList<qint64> localIds, QStringList notificationIds, Session user);
    [[nodiscard]] NotificationModel cardModelFor(const NotificationLocalModel &record, const Session &user);
    void markSeenLater(qint64 localId, QString notificationId, Session user, std::chrono::milliseconds delay);

    quint64 m_session = 0; // raised at every sign-out
    NotificationLocalRepository m_localRepository;
    NotificationRemoteRepository m_remoteRepository;

    QProperty<QList<NotificationModel>> m_notifications;
    QProperty<bool> m_closeHistoryPanel{false};
};

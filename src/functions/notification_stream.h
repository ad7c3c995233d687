#pragma once

#include "data/models/general/notification_model.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// The process-wide broadcast of published notifications. Listeners receive every model
// asynchronously, in publishing order. Models published while nobody listens are kept
// (the newest `maxPending`) and handed to the first listener that subscribes, so nothing
// raised during start-up is lost before the notification centre exists.
class NotificationStream final : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const NotificationModel &)>;

    static constexpr qsizetype maxPending = 32;

    static NotificationStream &instance();

    void publish(const NotificationModel &model);

    // Delivers to `listener` until unsubscribe(id) or until `context` (required) is destroyed.
    int subscribe(QObject *context, Listener listener);
    void unsubscribe(int subscriptionId);

    [[nodiscard]] bool hasListeners() const;
    [[nodiscard]] qsizetype pendingCount() const { return m_pending.size(); }
    // Drops what waits for a listener and every subscription (tests).
    void reset();

private:
    explicit NotificationStream(QObject *parent = nullptr);
    void scheduleDelivery();
    void deliver();

    struct Subscription {
        int id;
        QPointer<QObject> context;
        Listener listener;
    };
    QList<Subscription> m_subscriptions;
    QList<NotificationModel> m_pending;
    int m_nextId = 1;
    bool m_deliveryScheduled = false;
};

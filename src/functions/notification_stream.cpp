/*
 * Queues published notifications and hands them to the subscribers from the event loop. Publishing
 * and subscribing both go through scheduleDelivery, which keeps at most one delivery call posted;
 * deliver then empties the queue for as long as a subscriber's context is alive. The queue, the
 * subscriptions and the flag are used without a lock, so calls must stay on one thread.
 */
#include "notification_stream.h"

#include <QMetaObject>

NotificationStream::NotificationStream(QObject *parent) : QObject(parent) {}

NotificationStream &NotificationStream::instance()
{
    static NotificationStream *stream = new NotificationStream;
    return *stream;
}

void NotificationStream::publish(const NotificationModel &model)
{
    m_pending.append(model);
    // The limit counts whatever is not delivered yet, with or without listeners: at 33 waiting,
    // the oldest one goes.
    if (m_pending.size() > maxPending)
        m_pending.remove(0, m_pending.size() - maxPending);
    scheduleDelivery();
}

int NotificationStream::subscribe(QObject *context, Listener listener)
{
    const int id = m_nextId++;
    m_subscriptions.append({id, context, std::move(listener)});
    if (context)
        connect(context, &QObject::destroyed, this, [this, id] { unsubscribe(id); });
    // The backlog is delivered from the event loop, not inside this call, so the caller holds the
    // id before its listener first runs.
    if (!m_pending.isEmpty())
        scheduleDelivery();
    return id;
}

void NotificationStream::unsubscribe(int subscriptionId)
{
    m_subscriptions.removeIf([subscriptionId](const Subscription &s) { return s.id == subscriptionId; });
}

bool NotificationStream::hasListeners() const
{
    return std::any_of(m_subscriptions.cbegin(), m_subscriptions.cend(),
                       [](const Subscription &s) { return !s.context.isNull(); });
}

void NotificationStream::reset()
{
    m_pending.clear();
    m_subscriptions.clear();
}

void NotificationStream::scheduleDelivery()
{
    if (m_deliveryScheduled)
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &NotificationStream::deliver, Qt::QueuedConnection);
}

void NotificationStream::deliver()
{
    // Cleared before the loop, so a publish from inside a listener can post a further delivery;
    // that one does nothing if this loop has already taken the model.
    m_deliveryScheduled = false;
    // A listener may publish or subscribe while it runs: work on what is due now, in order.
    while (!m_pending.isEmpty() && hasListeners()) {
        const NotificationModel model = m_pending.takeFirst();
        // A copy, because a listener may subscribe or unsubscribe and so change the member list
        // during the loop. A listener added meanwhile starts with the next model.
        const QList<Subscription> listeners = m_subscriptions;
        for (const Subscription &s : listeners) {
            // The copy may still hold a subscription that an earlier listener has just removed, so
            // the current list decides.
            const bool stillSubscribed = std::any_of(m_subscriptions.cbegin(), m_subscriptions.cend(),
                                                     [&s](const Subscription &t) { return t.id == s.id; });
            if (stillSubscribed && s.context)
                s.listener(model);
        }
    }
}

/*
 * Builds a notification and answers questions about it. The constructor reads the clock once and
 * takes both the id and, unless the options bring their own, the creation time from that reading.
 */
#include "notification_model.h"

namespace {

// Microseconds since the epoch, never the same value twice in one process.
qint64 nextNotificationId(qint64 nowMicros)
{
    // Kept across calls, so ids keep rising even when the clock is set back: with last at 1000, a
    // reading of 1000 or 900 gives 1001.
    static qint64 last = 0;
    last = nowMicros > last ? nowMicros : last + 1;
    return last;
}

} // namespace

NotificationModel::NotificationModel(NotificationType type, NotificationOptions options)
    : m_type(type), m_options(std::move(options))
{
    const qint64 nowMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    m_id = nextNotificationId(nowMicros);
    // Taken from the clock reading, not from m_id, which may have been moved on.
    m_createdAt = m_options.createdAt.value_or(QDateTime::fromMSecsSinceEpoch(nowMicros / 1000));
}

bool NotificationModel::isPrimaryButton(qsizetype index) const
{
    if (!m_options.buttons || index < 0 || index >= m_options.buttons->size())
        return false;
    // The bounds check above must come first, since at() needs a valid index.
    return m_options.buttons->size() == 1 || m_options.buttons->at(index).primary;
}

bool NotificationModel::operator==(const NotificationModel &other) const
{
    return m_id == other.m_id && m_type == other.m_type && m_options.localId == other.m_options.localId
           && m_options.notificationId == other.m_options.notificationId && m_options.title == other.m_options.title
           && m_options.body == other.m_options.body && m_options.richBody == other.m_options.richBody
           && m_options.duration == other.m_options.duration && m_options.buttons == other.m_options.buttons
           && m_options.removeOnTap == other.m_options.removeOnTap
           && m_options.showFullMessage == other.m_options.showFullMessage && m_createdAt == other.m_createdAt;
}

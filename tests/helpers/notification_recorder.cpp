/*
 * Subscribes itself to the notification stream on construction and appends each model as it
 * arrives, so the newest is found by searching from the end.
 */
#include "notification_recorder.h"

#include "functions/notification_stream.h"

NotificationRecorder::NotificationRecorder()
{
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &model) { m_seen.append(model); });
}

QString NotificationRecorder::lastBody(NotificationType type) const
{
    for (auto it = m_seen.crbegin(); it != m_seen.crend(); ++it)
        if (it->type() == type)
            return it->body().value_or(QString());
    return {};
}

#pragma once

#include "data/models/general/notification_model.h"

#include <QList>
#include <QObject>

// Keeps every notification the app publishes while it lives, for the screens' tests.
class NotificationRecorder final : public QObject {
public:
    NotificationRecorder();

    // The body of the newest notification of the type, empty when there is none.
    [[nodiscard]] QString lastBody(NotificationType type) const;
    [[nodiscard]] const QList<NotificationModel> &seen() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    QList<NotificationModel> m_seen;
};

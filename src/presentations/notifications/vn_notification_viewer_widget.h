#pragma once

#include "data/models/general/notification_model.h"

#include <QFrame>

#include <functional>

class QLayout;
class QToolButton;
struct NotificationUtils;

// One notification in full: the type's icon, the title over its age, the whole message and the
// action buttons (the last one first). `onClose` closes the viewer it is shown in.
class VNNotificationViewerWidget final : public QFrame {
    Q_OBJECT
public:
    VNNotificationViewerWidget(NotificationModel notification, std::function<void()> onClose,
                               QWidget *parent = nullptr);

    [[nodiscard]] const NotificationModel &notification() const { return m_notification; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }

private:
    // The viewer's parts, top to bottom: the header (icon, title over age, close), the message
    // in its scroll view, the action buttons (the last one first).
    [[nodiscard]] QWidget *buildHeader(const NotificationUtils &look);
    [[nodiscard]] QWidget *buildMessage();
    [[nodiscard]] QLayout *buildButtons();

    NotificationModel m_notification;
    std::function<void()> m_onClose;
    QToolButton *m_close = nullptr;
};

#pragma once

#include "data/models/general/notification_model.h"

#include <QFrame>

#include <functional>

class QLayout;
class QVBoxLayout;
struct NotificationUtils;

// One notification card: 340 wide, type icon, title with close button, message and buttons.
// It keeps no state of its own; `onClose` (from the centre) closes it.
class VDNotificationWidget final : public QFrame {
    Q_OBJECT
public:
    static constexpr int bodyLines = 3;
    static constexpr int titleLines = 2;

    VDNotificationWidget(NotificationModel notification, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] const NotificationModel &notification() const { return m_notification; }
    // The countdown bar's filled part, 0 to 1.
    void setProgress(double value);
    [[nodiscard]] double progress() const { return m_progress; }

Q_SIGNALS:
    // A tap on the card elsewhere than on its buttons.
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The text column's width: the card less the icon's column and the end margin.
    [[nodiscard]] static int messageWidth();

    // The card's parts: the type's icon; the title beside the close button; the body and the
    // rich body; the action buttons.
    [[nodiscard]] QLayout *buildIcon(const NotificationUtils &look);
    void addTitleRow(QVBoxLayout *text, const NotificationUtils &look);
    void addMessage(QVBoxLayout *text);
    void addButtons(QVBoxLayout *text);

    NotificationModel m_notification;
    std::function<void()> m_onClose;
    double m_progress = 1.0;
};

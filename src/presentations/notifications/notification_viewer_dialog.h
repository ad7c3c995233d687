#pragma once

#include "data/models/general/notification_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class VNNotificationViewerWidget;

// The modal viewer of one notification over a blurred, tinted copy of the window. A click
// outside the card, Escape and the close button close it; it deletes itself once closed.
class NotificationViewerDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int freeSpace = 80; // kept above and below the card

    NotificationViewerDialog(QWidget *window, NotificationModel notification);
    ~NotificationViewerDialog() override;

    [[nodiscard]] VNNotificationViewerWidget *viewer() const { return m_viewer; }

Q_SIGNALS:
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void placeViewer();

    QPointer<QWidget> m_window;
    QPixmap m_backdrop;
    VNNotificationViewerWidget *m_viewer = nullptr;
    bool m_closed = false;
};

// Shows the viewer for `notification` over the window of `context` and completes once it has
// closed. While it is open the notification's id is among the controller's open viewers.
QCoro::Task<void> showNotificationViewerDialog(QWidget *context, NotificationModel notification);

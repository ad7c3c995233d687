/*
 * Shows one notification in a frameless dialog laid over its window, and lets a coroutine wait
 * until it has closed. The close button, a click beside the card and Escape all end in done(),
 * which emits closed() and schedules the deletion. The destructor covers a dialog destroyed
 * without that. m_closed is shared by both, so the signal goes out once.
 */
#include "notification_viewer_dialog.h"

#include "constants/app_styles.h"
#include "presentations/notifications/notifications_style.h"
#include "controllers/notifications/notifications_controller.h"
#include "widgets/base/backdrop_blur.h"
#include "presentations/notifications/vn_notification_viewer_widget.h"

#include <QCoroSignal>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double blurSigma = 0.25;
} // namespace

NotificationViewerDialog::NotificationViewerDialog(QWidget *window, NotificationModel notification)
    : QDialog(window, Qt::FramelessWindowHint | Qt::Dialog), m_window(window)
{
    setObjectName(QStringLiteral("NotificationViewerDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    if (m_window) {
        // Taken before the dialog is shown, so the dialog is not in its own backdrop. Later
        // changes in the window do not appear in it.
        m_backdrop = BackdropBlur::snapshot(m_window, blurSigma);
        setGeometry(m_window->geometry());
    }
    m_viewer = new VNNotificationViewerWidget(
        std::move(notification), [this] { reject(); }, this);
    placeViewer();
}

NotificationViewerDialog::~NotificationViewerDialog()
{
    // Whoever waits for the viewer is released also when it goes with its window.
    if (!m_closed) {
        m_closed = true;
        Q_EMIT closed();
    }
}

void NotificationViewerDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_viewer && !m_viewer->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

void NotificationViewerDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, AppColors::withOpacity(styles().colors().textColor, 0.15));
}

void NotificationViewerDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeViewer();
}

// Centred, with free space above and below; a long message scrolls inside the card.
void NotificationViewerDialog::placeViewer()
{
    if (!m_viewer)
        return;
    // With a dialog 700 high and 80 kept free at each end, a card wanting 900 gets 540, and one
    // wanting 300 keeps it and sits at y 200. The lower bound stops a dialog under 160 high from
    // giving a negative height.
    const int height = std::min(m_viewer->sizeHint().height(), std::max(0, this->height() - 2 * freeSpace));
    const int viewerWidth = NotificationsStyle::defaults().viewerWidth;
    m_viewer->setGeometry((width() - viewerWidth) / 2, (this->height() - height) / 2, viewerWidth, height);
}

// Can be reached more than once; the flag is set before the signal, so a repeated call or the
// destructor does not emit again.
void NotificationViewerDialog::done(int result)
{
    QDialog::done(result);
    if (m_closed)
        return;
    m_closed = true;
    // Waiters hear it through a queued call, which must reach them before the dialog goes.
    Q_EMIT closed();
    deleteLater();
}

// The id is read before the notification is moved into the dialog. The controller is held weakly
// because it may be gone when the wait ends, and context is not used after the wait.
QCoro::Task<void> showNotificationViewerDialog(QWidget *context, NotificationModel notification)
{
    const qint64 id = notification.id();
    QPointer<NotificationsController> controller(&NotificationsController::instance());
    controller->addOpenViewer(id);
    QPointer<NotificationViewerDialog> dialog(
        new NotificationViewerDialog(context ? context->window() : nullptr, std::move(notification)));
    // Returns at once, without a nested event loop; the waiting is done by the next line.
    dialog->open();
    co_await qCoro(dialog.data(), &NotificationViewerDialog::closed);
    if (controller)
        controller->removeOpenViewer(id);
}

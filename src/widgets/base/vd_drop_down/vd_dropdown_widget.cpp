/*
 * Opens one menu layer at a time over the anchor's window and tears it down again. Controller
 * requests and the mouse events filtered from both the child and the wrapper lead to open() and
 * close(), and the layer itself gets a callback to close(). The tracked layer pointer is the open
 * state: open() does nothing while it is set, and close() clears it before hiding. A secondary
 * click must be recorded before open() runs, since open() reads it to place the menu.
 */
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

VDDropdownWidget::VDDropdownWidget(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (child) {
        box->addWidget(child);
        child->installEventFilter(this);
    }
    installEventFilter(this);
}

VDDropdownWidget::~VDDropdownWidget()
{
    // The controller is cut off first, so its requests cannot reach this object while it is going
    // away. close() then hides a menu that is still open.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    close();
}

void VDDropdownWidget::setController(VDDropDownController *controller)
{
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller) {
        connect(controller, &VDDropDownController::showRequested, this, &VDDropdownWidget::open);
        connect(controller, &VDDropDownController::hideRequested, this, &VDDropdownWidget::close);
    }
}

void VDDropdownWidget::open()
{
    if (!m_enabled || m_layer)
        return;
    QWidget *anchor = m_controller && m_controller->context() ? m_controller->context() : m_context.data();
    if (!anchor)
        anchor = this;
    // A recorded secondary click wins over the controller's details. With neither, the menu takes
    // the anchoring set for the anchor.
    std::optional<QPoint> click = m_secondaryClick;
    if (!click && m_controller)
        click = m_controller->details();
    QWidget *window = anchor->window();
    // Read before the layer is created, so that close() can give the focus back to the widget that
    // held it.
    m_focusBefore = QApplication::focusWidget();
    m_layer = new VDDropDownMenuLayer(window, m_entries, anchor, click, [this] { close(); });
    if (!click)
        m_layer->setAnchoring(m_anchoring);
    connect(m_layer, &QObject::destroyed, this, [this] { m_secondaryClick.reset(); });
    watchWindow();
    emit visibilityChanged(true, m_bySecondaryClick);
}

void VDDropdownWidget::close()
{
    if (!m_layer)
        return;
    // The member is cleared before the layer is hidden, so a close() called again from the hiding
    // finds nothing open and visibilityChanged(false) goes out once.
    VDDropDownMenuLayer *layer = m_layer;
    m_layer = nullptr;
    layer->hide();
    // Removed after the current event: the row whose action closes the menu is still running.
    layer->deleteLater();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    // Copied and reset before the signal, so a handler that opens the menu again does not start
    // with the old click.
    const bool bySecondary = m_bySecondaryClick;
    m_bySecondaryClick = false;
    m_secondaryClick.reset();
    emit visibilityChanged(false, bySecondary);
}

// Keeps the filter on a single window, taking it off the previous one before moving on. close()
// does not call this, so the filter stays after the menu is gone, which is why eventFilter() also
// checks m_layer.
void VDDropdownWidget::watchWindow()
{
    QWidget *w = m_layer ? m_layer->parentWidget() : nullptr;
    if (m_watchedWindow == w)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    if (w)
        w->installEventFilter(this);
}

bool VDDropdownWidget::isOpen() const
{
    return m_layer != nullptr;
}

VDDropDownMenuLayer *VDDropdownWidget::menuLayer() const
{
    return m_layer;
}

bool VDDropdownWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize && m_layer) {
        // A new window size closes the menu after the current frame.
        QTimer::singleShot(0, this, [this] { close(); });
    } else if (watched == m_child || watched == this) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::RightButton) {
                m_secondaryClick = me->globalPosition().toPoint();
                m_bySecondaryClick = true;
                open();
                // open() does nothing while the menu is disabled. The click is then forgotten, or
                // a later open() would place its menu there.
                if (!m_layer) {
                    m_bySecondaryClick = false;
                    m_secondaryClick.reset();
                }
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            auto *w = static_cast<QWidget *>(watched);
            // A press dragged off the anchor and released outside opens nothing. The event is not
            // consumed, so the child still handles its own click.
            if (me->button() == Qt::LeftButton && !m_controller && w->rect().contains(me->position().toPoint()))
                open();
        }
    }
    return QWidget::eventFilter(watched, event);
}

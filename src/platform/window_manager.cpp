#include "window_manager.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

WindowManager &WindowManager::instance()
{
    static WindowManager manager;
    return manager;
}

void WindowManager::attach(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_startupPrepared = false;
    if (m_window)
        m_window->installEventFilter(this);
}

void WindowManager::setTitleBarNormal()
{
    if (!m_window)
        return;
    m_window->setWindowFlags((m_window->windowFlags() & ~Qt::FramelessWindowHint) | Qt::Window | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

bool WindowManager::isFullScreen() const
{
    return m_window && m_window->isFullScreen();
}

void WindowManager::setFullScreen(bool on)
{
    if (!m_window)
        return;
    m_window->setWindowState(on ? (m_window->windowState() | Qt::WindowFullScreen)
                                : (m_window->windowState() & ~Qt::WindowFullScreen));
}

bool WindowManager::isMaximized() const
{
    return m_window && m_window->isMaximized();
}

void WindowManager::unmaximize()
{
    if (m_window)
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
}

bool WindowManager::isMinimized() const
{
    return m_window && m_window->isMinimized();
}

void WindowManager::restore()
{
    if (m_window)
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
}

void WindowManager::center()
{
    if (!m_window)
        return;
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = m_window->frameGeometry().size();
    m_window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void WindowManager::setMinimumSize(QSize size)
{
    if (m_window)
        m_window->setMinimumSize(size);
}

void WindowManager::setTitle(const QString &title)
{
    if (m_window)
        m_window->setWindowTitle(title);
}

void WindowManager::maximize()
{
    if (m_window)
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void WindowManager::show()
{
    if (!m_window)
        return;
    if (m_window->isMinimized())
        restore();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void WindowManager::focus()
{
    if (!m_window)
        return;
    m_window->activateWindow();
    m_window->setFocus(Qt::ActiveWindowFocusReason);
}

void WindowManager::prepareStartupWindow()
{
    if (m_startupPrepared || !m_window)
        return;
    m_startupPrepared = true;
    setTitleBarNormal();
    // Made while hidden, so that a window system that sizes a maximised window itself tells the
    // size before the window shows.
    (void)m_window->winId();
    if (isFullScreen())
        setFullScreen(false);
    if (isMaximized())
        unmaximize();
    if (isMinimized())
        restore();
    center();
    setMinimumSize(QSize(minimumWidth, minimumHeight));
    setFullScreen(false);
    setTitle(QStringLiteral("VANTORIX Desk"));
    maximize();
    layOutForShownSize();
}

void WindowManager::applyStartupWindowOptions()
{
    prepareStartupWindow();
    show();
    focus();
}

void WindowManager::layOutForShownSize()
{
    QWindow *native = m_window->windowHandle();
    if (!native || m_window->isVisible())
        return;
    // The size the window system gives the window once it shows, given now as it would give it
    // (it wins over the minimum size).
    if (native->size() != m_window->size()) {
        QResizeEvent resized(native->size(), m_window->size());
        QCoreApplication::sendEvent(native, &resized);
    }
    // A hidden widget holds its resize events back until it shows, and the layouts inside it wait
    // for them: drawing one pixel of what the window holds delivers them. The window itself is not
    // drawn: its first paint is the one that shows.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->isHidden())
            child->render(&pixel, QPoint(), QRegion(0, 0, 1, 1));
}

void WindowManager::drawAheadOfShow()
{
    if (!m_window || m_window->isVisible() || !m_window->windowHandle())
        return;
    QBackingStore *store = m_window->backingStore();
    if (!store)
        return;
    // The size the first paint gives the buffer, so that it keeps the buffer as it is.
    const QRect area = m_window->rect();
    store->resize(area.size());
    store->beginPaint(area);
    if (QPaintDevice *device = store->paintDevice()) {
        // Every pixel written once: the first paint finds the buffer's pages there.
        QPainter painter(device);
        painter.fillRect(area, m_window->palette().window());
        // The widgets draw in the application's direction, as their own paints start their painters
        // (a painter on the buffer alone lays out in no set direction): what they draw and keep for
        // the next paint (a divider's line, a shaped text) is then kept for the direction that paint
        // asks for, and found there.
        painter.setLayoutDirection(QGuiApplication::layoutDirection());
        for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->isHidden())
                child->render(&painter, child->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    store->endPaint();
}

bool WindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose) {
        event->ignore();
        Q_EMIT closeRequested();
        return true;
    }
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        Q_EMIT windowFocused();
    return QObject::eventFilter(watched, event);
}

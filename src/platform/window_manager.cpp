#include "window_manager.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void WindowManager::applyStartupWindowOptions()
{
    setTitleBarNormal();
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
    show();
    focus();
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

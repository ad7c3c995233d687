#include "win32_host_window_filter.h"

#include <QCoreApplication>
#include <QWidget>

Win32HostWindowFilter::Win32HostWindowFilter(QWidget *window, HostWindowHooks hooks)
    : QObject(window), m_window(window), m_hooks(std::move(hooks))
{
    // The base class's destructor takes the filter out of the application again.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool Win32HostWindowFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
    if (eventType != "windows_generic_MSG" || message == nullptr)
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    // Only this window's messages, and only once it has a native window of its own.
    const WId own = m_window->internalWinId();
    if (own == 0 || msg->hwnd != reinterpret_cast<HWND>(own))
        return false;
    FollowHostWindowMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam, m_hooks);
    return false;
}

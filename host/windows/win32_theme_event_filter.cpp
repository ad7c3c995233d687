#include "win32_theme_event_filter.h"

#include "win32_title_bar.h"

#include <QCoreApplication>
#include <QWidget>

Win32ThemeEventFilter::Win32ThemeEventFilter(QWidget *window) : QObject(window), m_window(window)
{
    // The base class's destructor takes the filter out of the application again.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool Win32ThemeEventFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
    if (eventType != "windows_generic_MSG" || message == nullptr)
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    // Only this window's messages, and only once it has a native window of its own.
    const WId own = m_window->internalWinId();
    if (own == 0 || msg->hwnd != reinterpret_cast<HWND>(own))
        return false;
    FollowTitleBarThemeMessage(msg->hwnd, msg->message, msg->lParam);
    return false;
}

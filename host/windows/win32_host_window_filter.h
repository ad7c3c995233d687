#pragma once

#include "win32_host_messages.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Hands one top-level window's messages to the host window's rules (FollowHostWindowMessage)
// before Qt's Windows platform sees them; every message still goes on to Qt. A child of the window,
// so it stops with it.
//
// What Qt's platform serves itself, and how the rules meet it:
// - the window class, title and hidden creation, the content sized to the client area and focused,
//   the quit once the window is destroyed, and the non-client area's scaling (the manifest's
//   per-monitor awareness);
// - WM_DPICHANGED: Qt applies the same suggested rectangle with the same call after it has moved
//   the window to the new monitor's scale. The rule has taken that rectangle already, so Qt's call
//   moves and sizes nothing again, and Qt still follows the new scale;
// - the dark title bar attribute only with its "darkmode" platform option, then from the same
//   setting as the rule.
class Win32HostWindowFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    Win32HostWindowFilter(QWidget *window, HostWindowHooks hooks);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *m_window;
    HostWindowHooks m_hooks;
};

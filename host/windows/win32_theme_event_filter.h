#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Gives one top-level window's title bar the desktop's light or dark look again whenever Windows
// reports a colorisation change or a switch of the app mode. A child of the window, so it stops
// with it; every message still goes on to Qt.
class Win32ThemeEventFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Win32ThemeEventFilter(QWidget *window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *m_window;
};

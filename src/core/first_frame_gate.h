#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

// The first frame of the main window. Work that the first window does not show (reading the
// stored catalog) waits for it, so that the window paints before that work takes the UI thread.
// Until a window is watched the gate is open: programs that never show one wait for nothing.
class FirstFrameGate final : public QObject {
    Q_OBJECT

public:
    static FirstFrameGate &instance();

    // Closes the gate until `window` has painted once, or `longest` has passed (a window that is
    // never shown holds nothing up for ever).
    void watch(QObject *window, std::chrono::milliseconds longest = std::chrono::seconds(3));

    [[nodiscard]] bool isOpen() const { return !m_closed; }
    // Completes at once when the gate is open, else when it opens.
    QCoro::Task<void> opened();

Q_SIGNALS:
    void openedNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrameGate() = default;
    void open();

    QPointer<QObject> m_window;
    QMetaObject::Connection m_windowGone;
    QTimer m_longest;
    bool m_closed = false;
};

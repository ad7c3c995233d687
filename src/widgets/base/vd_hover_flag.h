#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Whether the pointer is over a widget, as its enter and leave events tell. Each enter and leave
// repaints the widget and then calls `changed`, before the widget itself sees the event.
class VDHoverFlag final : public QObject {
public:
    explicit VDHoverFlag(QWidget *widget, std::function<void(bool on)> changed = {});

    [[nodiscard]] bool isOn() const { return m_on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    std::function<void(bool on)> m_changed;
    bool m_on = false;
};

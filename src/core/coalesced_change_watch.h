#pragma once

#include <QObject>
#include <QProperty>
#include <QTimer>

#include <functional>
#include <vector>

// Runs `onChange` once, after the current event, whenever any of the watched properties
// changed, or whenever `runOnNextTurn` was called (a signal may be connected to it). Nothing is
// evaluated while a property notifies: safe for readers that read many properties, or the same
// one a varying number of times (which a Qt 6.4 binding is not). Lives as long as `owner`.
class CoalescedChangeWatch final : public QObject {
public:
    CoalescedChangeWatch(QObject *owner, std::function<void()> onChange)
        : QObject(owner), m_onChange(std::move(onChange))
    {
    }

    template<class T>
    CoalescedChangeWatch &watch(QBindable<T> bindable)
    {
        m_notifiers.push_back(bindable.addNotifier([this] { runOnNextTurn(); }));
        return *this;
    }
    template<class T>
    CoalescedChangeWatch &watch(QProperty<T> &property)
    {
        return watch(QBindable<T>(&property));
    }

    // `onChange` runs once after the current event, however often this is called before it.
    void runOnNextTurn()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            m_onChange();
        });
    }

private:
    std::function<void()> m_onChange;
    std::vector<QPropertyNotifier> m_notifiers;
    bool m_pending = false;
};

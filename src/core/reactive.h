#pragma once

#include <QObject>
#include <QProperty>

#include <functional>
#include <utility>

// Reactive glue on Qt's bindable properties: `read` is evaluated inside a binding, so every
// property it reads becomes a dependency; `apply` runs with the new value whenever one of
// them changes. The watcher lives as long as `owner`.
namespace Reactive {

template<class T>
class Watcher final : public QObject {
public:
    Watcher(QObject *owner, std::function<T()> read, std::function<void(const T &)> apply)
        : QObject(owner), m_apply(std::move(apply))
    {
        m_value.setBinding(std::move(read));
        m_notifier = m_value.addNotifier([this] { m_apply(m_value.value()); });
    }
    [[nodiscard]] T value() const { return m_value.value(); }

private:
    std::function<void(const T &)> m_apply;
    QProperty<T> m_value;
    QPropertyNotifier m_notifier;
};

// Calls `apply` now (unless applyNow is false) and on every change of what `read` reads.
template<class T>
Watcher<T> *watch(QObject *owner, std::function<T()> read, std::function<void(const T &)> apply,
                  bool applyNow = true)
{
    auto *w = new Watcher<T>(owner, std::move(read), apply);
    if (applyNow)
        apply(w->value());
    return w;
}

} // namespace Reactive

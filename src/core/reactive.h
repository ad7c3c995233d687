#pragma once

#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QProperty>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>

// Reactive glue on Qt's bindable properties: `read` is evaluated inside a binding, so every
// property it reads becomes a dependency; `apply` runs with the new value whenever one of
// them changes. The watcher lives as long as `owner`.
//
// Qt 6.4 evaluates a binding again while it is still walking the observers of the property that
// changed, and goes on with pointers it took before. A binding that reads more properties on
// that evaluation than on the last one (a loop, an early return, the same property read once
// more) moves its own dependency observers, and one that reads a property of a QObject for the
// first time grows that object's binding storage: either way Qt goes on with freed memory. So
// `read` never runs there. The watcher's binding reads once, when it is set; when Qt evaluates it
// again it reads nothing and only counts the change. The watcher's notifier, which Qt calls once
// it has evaluated every binding over the changed property, then sets a fresh binding that reads
// again, and calls `apply` with the new value: still synchronously, once per change.
namespace Reactive {

namespace detail {
// Keeps a binding the watcher replaced alive until control is back in the event loop: the
// notification that made it spent may still be walking it.
void keepUntilIdle(QUntypedPropertyBinding binding);
// Rounds of `apply` that change what `read` reads again, after which a watcher stops applying.
inline constexpr int maxFollowRounds = 64;
void warnEndlessFollow();

// The part of a watcher that is not typed. A spent binding marks its watcher pending; Qt then
// calls the watcher's notifier, which follows at once. The end of a property update group calls
// no notifier of a binding that read nothing (Qt 6.4): endUpdateGroup() follows those, and a
// zero timer follows any still pending after a group ended without it.
class WatcherBase : public QObject {
public:
    using QObject::QObject;
    ~WatcherBase() override;
    static void followPending();

protected:
    void markSpent();
    void markFollowed();
    virtual void follow() = 0;

private:
    bool m_pending = false;
};
} // namespace detail

// Qt::beginPropertyUpdateGroup() and Qt::endPropertyUpdateGroup() for writers of watched
// properties: watchers over them follow the changes when the outermost group ends.
void beginUpdateGroup();
void endUpdateGroup();

template<class T>
class Watcher final : public detail::WatcherBase {
public:
    Watcher(QObject *owner, std::function<T()> read, std::function<void(const T &)> apply)
        : detail::WatcherBase(owner), m_read(std::move(read)),
          m_apply(std::make_shared<const std::function<void(const T &)>>(std::move(apply)))
    {
        track();
        m_notifier = m_changes.addNotifier([this] { follow(); });
    }
    [[nodiscard]] T value() const { return m_value; }

private:
    // Sets a binding that evaluates `read` once, now, and counts each later evaluation as a change.
    void track()
    {
        m_changes.setBinding([this, first = true]() mutable {
            if (!first) {
                markSpent();
                return ++m_changeCount;
            }
            first = false;
            m_value = m_read();
            return m_changeCount;
        });
    }

    // Replaces the spent binding and applies the new value. A change that `apply` itself causes
    // is followed in the next round: Qt does not call a notifier again while it runs.
    void follow() override
    {
        markFollowed();
        if (m_following)
            return;
        m_following = true;
        const QPointer<Watcher> alive(this);
        const auto apply = m_apply;
        const auto done = qScopeGuard([&] {
            if (alive)
                m_following = false;
        });
        for (int round = 0; m_followedCount != m_changeCount; ++round) {
            m_followedCount = m_changeCount;
            detail::keepUntilIdle(m_changes.binding());
            // The same value: drops the spent binding without notifying anyone.
            m_changes.setValue(m_changeCount);
            T previous = std::move(m_value);
            track();
            if constexpr (QTypeTraits::has_operator_equal_v<T>) {
                if (m_value == previous)
                    continue;
            }
            if (round == detail::maxFollowRounds) {
                detail::warnEndlessFollow();
                return;
            }
            (*apply)(m_value);
            if (!alive)
                return;
        }
    }

    std::function<T()> m_read;
    std::shared_ptr<const std::function<void(const T &)>> m_apply;
    T m_value{};
    // How often the binding was evaluated again, and the count the last round followed.
    quint64 m_changeCount = 0;
    quint64 m_followedCount = 0;
    bool m_following = false;
    QProperty<quint64> m_changes;
    QPropertyNotifier m_notifier;
};

// Calls `apply` now (unless applyNow is false) and on every change of what `read` reads.
template<class T>
Watcher<T> *watch(QObject *owner, std::function<T()> read, std::function<void(const T &)> apply, bool applyNow = true)
{
    auto *w = new Watcher<T>(owner, std::move(read), apply);
    if (applyNow)
        apply(w->value());
    return w;
}

// Calls `apply` now (unless applyNow is false) and on every change of what `read` reads, whether
// or not the values it reads end up as they were.
inline Watcher<quint64> *onChange(QObject *owner, std::function<void()> read, std::function<void()> apply,
                                  bool applyNow = true)
{
    return watch<quint64>(
        owner,
        [read = std::move(read), reads = quint64(0)]() mutable {
            read();
            return ++reads;
        },
        [apply = std::move(apply)](const quint64 &) { apply(); }, applyNow);
}

} // namespace Reactive

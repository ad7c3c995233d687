#include "core/reactive.h"

#include <QTimer>
#include <QtDebug>

#include <algorithm>

#include <vector>

namespace {

// Spent bindings waiting for the event loop; deleted by it, with them.
class ReactiveSpentBindings final : public QObject {
public:
    std::vector<QUntypedPropertyBinding> bindings;
};

// Watchers whose binding is spent and who have not followed yet, in the order they were marked.
thread_local std::vector<Reactive::detail::WatcherBase *> reactivePendingWatchers;
thread_local bool reactiveFollowScheduled = false;
thread_local int reactiveGroupDepth = 0;

} // namespace

void Reactive::detail::keepUntilIdle(QUntypedPropertyBinding binding)
{
    if (binding.isNull())
        return;
    static thread_local QPointer<ReactiveSpentBindings> spent;
    if (!spent) {
        spent = new ReactiveSpentBindings;
        spent->deleteLater();
    }
    spent->bindings.push_back(std::move(binding));
}

void Reactive::detail::warnEndlessFollow()
{
    qWarning("A watcher's callback keeps changing what the watcher reads; the value it last read is not applied.");
}

Reactive::detail::WatcherBase::~WatcherBase()
{
    markFollowed();
}

// Runs while Qt evaluates the spent binding: plain bookkeeping, no property is read or written.
void Reactive::detail::WatcherBase::markSpent()
{
    if (m_pending)
        return;
    m_pending = true;
    reactivePendingWatchers.push_back(this);
    if (reactiveFollowScheduled)
        return;
    reactiveFollowScheduled = true;
    QTimer::singleShot(0, [] {
        reactiveFollowScheduled = false;
        followPending();
    });
}

void Reactive::detail::WatcherBase::markFollowed()
{
    if (!m_pending)
        return;
    m_pending = false;
    auto &pending = reactivePendingWatchers;
    pending.erase(std::find(pending.begin(), pending.end(), this));
}

void Reactive::detail::WatcherBase::followPending()
{
    while (!reactivePendingWatchers.empty()) {
        WatcherBase *watcher = reactivePendingWatchers.front();
        watcher->markFollowed();
        watcher->follow();
    }
}

void Reactive::beginUpdateGroup()
{
    Qt::beginPropertyUpdateGroup();
    ++reactiveGroupDepth;
}

void Reactive::endUpdateGroup()
{
    Qt::endPropertyUpdateGroup();
    if (--reactiveGroupDepth == 0)
        detail::WatcherBase::followPending();
}

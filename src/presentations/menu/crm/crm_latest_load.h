#pragma once

#include "core/detached_task.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

// The loads of one CRM panel's content, of which only the latest shows its outcome: a reply that
// comes after the panel has gone, or after a newer load has begun, is dropped.
class CrmLatestLoad final {
public:
    // Starts a load of `panel` awaiting `reply` (none when the load failed, reported as the panel
    // chooses); unless it is dropped, `failed` or `loaded` with the reply follows. A failure that
    // escapes goes to the global error handler under "CRM" and `context`.
    template<class T>
    void start(QObject *panel, QCoro::Task<std::optional<T>> reply, QString context, std::function<void()> failed,
               std::type_identity_t<std::function<void(T)>> loaded)
    {
        launchDetached(run(panel, std::move(reply), std::move(failed), std::move(loaded)), QStringLiteral("CRM"),
                       std::move(context));
    }

private:
    template<class T>
    QCoro::Task<void> run(QObject *panel, QCoro::Task<std::optional<T>> reply, std::function<void()> failed,
                          std::function<void(T)> loaded)
    {
        QPointer<QObject> self(panel);
        const quint64 load = ++m_loads;
        std::optional<T> outcome = co_await std::move(reply);
        if (!self || load != m_loads)
            co_return;
        if (!outcome) {
            failed();
            co_return;
        }
        loaded(std::move(*outcome));
    }

    quint64 m_loads = 0;
};

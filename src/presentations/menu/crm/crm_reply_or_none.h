#pragma once

#include "core/report_unless_shown.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// Awaits a load whose failure the CRM panel shows as its own failure view: the reply, or none when
// the load failed. Anything but an app failure also goes to the global handler, under `context`;
// without a context (a load whose failure the panel lets pass) nothing is reported.
template<class T>
QCoro::Task<std::optional<T>> crmReplyOrNone(QCoro::Task<T> load, std::optional<QString> context)
{
    try {
        co_return co_await std::move(load);
    } catch (...) {
        if (context)
            reportUnlessShown(std::current_exception(), QStringLiteral("CRM"), *context);
    }
    co_return std::nullopt;
}

#pragma once

#include "core/report_unless_shown.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <type_traits>

// Awaits `task` and passes its result (if any) on; a failure is reported as reportUnlessShown does
// (naming `library` and `context`) and thrown on.
template<class T>
QCoro::Task<T> reportedUnlessShown(QCoro::Task<T> task, QString library, QString context)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return;
        } else {
            T result = co_await std::move(task);
            co_return result;
        }
    } catch (...) {
        error = std::current_exception();
    }
    reportUnlessShown(error, library, context);
    std::rethrow_exception(error);
}

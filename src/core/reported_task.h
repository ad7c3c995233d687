#pragma once

#include "core/report_unless_shown.h"

#include <QCoroTask>
#include <QString>

#include <exception>

// Awaits `task` and passes its result on; a failure is reported as reportUnlessShown does
// (naming `library` and `context`) and thrown on.
template<class T>
QCoro::Task<T> reportedUnlessShown(QCoro::Task<T> task, QString library, QString context)
{
    std::exception_ptr error;
    try {
        T result = co_await std::move(task);
        co_return result;
    } catch (...) {
        error = std::current_exception();
    }
    reportUnlessShown(error, library, context);
    std::rethrow_exception(error);
}

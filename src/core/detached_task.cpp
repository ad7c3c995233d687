#include "detached_task.h"

#include "failure_report.h"

namespace {

QCoro::Task<void> runDetached(QCoro::Task<void> task, QString library, QString context)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnexpectedError(std::current_exception(), library, context);
    }
}

} // namespace

void launchDetached(QCoro::Task<void> task, QString library, QString context)
{
    // The one dropped task of the app: it never fails, and its frame frees itself when it ends.
    runDetached(std::move(task), std::move(library), std::move(context));
}

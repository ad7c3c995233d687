#pragma once

#include <QCoroTask>
#include <QString>

#include <utility>

// The one way to start a coroutine that nobody waits for. The task runs on; a failure that
// escapes it goes to the global error handler (reportUnexpectedError) with `library` and
// `context`, instead of being lost with the dropped task. Tasks still re-check their own owner
// (a QPointer) after every co_await.
void launchDetached(QCoro::Task<void> task, QString library, QString context = {});

// The same for a task with a result; the result is dropped.
template<class T>
void launchDetached(QCoro::Task<T> task, QString library, QString context = {})
{
    auto dropResult = [](QCoro::Task<T> inner) -> QCoro::Task<void> { co_await std::move(inner); };
    launchDetached(dropResult(std::move(task)), std::move(library), std::move(context));
}

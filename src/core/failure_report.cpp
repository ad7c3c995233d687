/*
 * Takes a caught exception, adds a stack trace and passes both to the installed handler, or to the
 * log when there is none. A report made outside the application's thread is queued to that thread;
 * otherwise it is delivered before the call returns.
 */
#include "failure_report.h"

#include "failure_trace.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace {

FailureReport::Handler &installedHandler()
{
    static FailureReport::Handler handler;
    return handler;
}

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void deliver(const std::exception_ptr &error, const QString &library, const QString &context, const QString &stackTrace)
{
    try {
        if (const auto &handler = installedHandler()) {
            handler(error, library, context, stackTrace);
            return;
        }
        // A null exception_ptr must not reach describe(), because rethrowing it is undefined;
        // without a handler such a report logs nothing.
        if (error)
            qWarning().noquote() << "Unhandled failure" << library << context << describe(error) << '\n' << stackTrace;
    } catch (...) {
        qWarning("The failure handler itself failed");
    }
}

} // namespace

void FailureReport::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void reportUnexpectedError(std::exception_ptr error, const QString &library, const QString &context)
{
    try {
        // Taken before any queueing: the trace may fall back to the current stack, which would be
        // the event loop's once the delivery runs there.
        const QString stackTrace = FailureTrace::of(error);
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread()) {
            QMetaObject::invokeMethod(
                app, [error, library, context, stackTrace] { deliver(error, library, context, stackTrace); },
                Qt::QueuedConnection);
            return;
        }
        deliver(error, library, context, stackTrace);
    } catch (...) {
        qWarning("A failure could not be reported");
    }
}

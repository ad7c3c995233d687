#include "failure_report.h"

#include <QDebug>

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

} // namespace

void FailureReport::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void reportUnexpectedError(std::exception_ptr error, const QString &library, const QString &context)
{
    try {
        if (const auto &handler = installedHandler()) {
            handler(std::move(error), library, context);
            return;
        }
        if (error)
            qWarning().noquote() << "Unhandled failure" << library << context << describe(error);
    } catch (...) {
        qWarning("The failure handler itself failed");
    }
}

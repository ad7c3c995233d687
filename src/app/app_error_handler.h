#pragma once

#include "core/failure_report.h"

#include <QCoroTask>
#include <QString>

#include <exception>

// An error handed to the global handler: the failure and where it happened.
struct AppErrorRecord {
    std::exception_ptr exception;
    QString stackTrace;
    QString library;
    QString context;

    // The failure as text: a family member's type name, another exception's what(), or
    // "Unknown error".
    [[nodiscard]] QString exceptionText() const;
};

// The global error handler: notes a damaged database and shows an info notification with an
// error code and a "Report" button. The same failure handed in again while its notice is up (the
// same thrown object, or an equal family member) shows no second notice. Never throws.
void appErrorHandler(const AppErrorRecord &record);

namespace AppErrorReports {

// The report's exception text: the failure, the error code, the app version and, signed in,
// who the user is.
[[nodiscard]] QString composeReportText(qint64 errorCode, const AppErrorRecord &record);
// Sends the report; shows "Error Reported" (when notify) or "Failed to report the error".
QCoro::Task<void> send(qint64 errorCode, AppErrorRecord record, bool notify);

} // namespace AppErrorReports

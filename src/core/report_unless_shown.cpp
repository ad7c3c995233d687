/*
 * Passes a failure on for reporting unless it is null or isAppException accepts it.
 */
#include "report_unless_shown.h"

#include "app_exception.h"
#include "failure_report.h"

void reportUnlessShown(std::exception_ptr error, const QString &library, const QString &context)
{
    if (!error || isAppException(error))
        return;
    reportUnexpectedError(std::move(error), library, context);
}

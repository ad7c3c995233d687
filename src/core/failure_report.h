#pragma once

#include <QString>

#include <exception>
#include <functional>

// Where a caught failure goes. Every layer hands what it cannot handle itself to
// `reportUnexpectedError`; the app installs the global error handler behind it at start-up.
// Until one is installed (and in unit tests that install none) failures are written to the log.
namespace FailureReport {

// The failure, where it happened, and the stack where it was thrown (see FailureTrace).
using Handler = std::function<void(std::exception_ptr error, const QString &library, const QString &context,
                                   const QString &stackTrace)>;

// Replaces the handler; an empty one restores the log fallback.
void setHandler(Handler handler);

} // namespace FailureReport

// Hands a failure to the global handler, on the UI thread: a failure reported from another thread
// is queued to it. Never throws.
void reportUnexpectedError(std::exception_ptr error, const QString &library = {}, const QString &context = {});

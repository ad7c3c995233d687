#pragma once

#include <QString>

#include <exception>

// Tells the user that an action failed: an AppException's own message, or, for any other
// failure, "Something went wrong" after handing it to the global error handler under `library`
// and `context`. Call on the UI thread; never throws.
void showFailureNotification(const std::exception_ptr &error, const QString &library, const QString &context = {});

#pragma once

#include <QString>

#include <exception>

// The profile pages' notifications.
namespace ProfileNotify {

void error(const QString &text);
void success(const QString &text);
// A failed save or upload: an AppException shows its message; anything else goes to the global
// error handler and shows "Something went wrong".
void failure(std::exception_ptr error, const QString &context);
// The same, showing `otherwise` for what is not an AppException.
void failure(std::exception_ptr error, const QString &context, const QString &otherwise);

} // namespace ProfileNotify

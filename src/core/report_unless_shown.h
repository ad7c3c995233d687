#pragma once

#include <QString>

#include <exception>

// For a failure passed on to a caller that shows it: a family member (AppException) is the
// caller's to show with its message and is not reported; anything else goes to the global
// handler as with reportUnexpectedError. Never throws.
void reportUnlessShown(std::exception_ptr error, const QString &library = {}, const QString &context = {});

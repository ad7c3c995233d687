#pragma once

#include "core/request_failure.h"

#include <QString>

#include <functional>

// An action's request whose failure the user is told of in the app's own words.
namespace RequestFailure {

// Whether the app shows itself busy while a request runs.
enum class Busy { no, app };

// Awaits the task `request()` makes, the app busy while it runs where `busy` says so. A failure
// is reported under `library` and `purpose` and told as "something went wrong" once the app is
// no longer busy. Whether the request went through.
QCoro::Task<bool> sent(std::function<QCoro::Task<void>()> request, QString library, QString purpose,
                       Busy busy = Busy::no);

} // namespace RequestFailure

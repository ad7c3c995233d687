#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Names of the workbooks the back-end makes, from one reading of the clock: the prefix, "_",
// the local date "yyyy_MM_dd", "_", the same instant in microseconds since the epoch, ".xlsx".
namespace ServerWorkbookName {

using Clock = std::function<std::chrono::system_clock::time_point()>;

[[nodiscard]] std::chrono::system_clock::time_point now();
[[nodiscard]] QString at(const QString &prefix, std::chrono::system_clock::time_point instant);

} // namespace ServerWorkbookName

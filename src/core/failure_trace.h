#pragma once

#include <QString>

#include <exception>

// Stack traces for error reports. Every throw inside the app (and in a program that links it)
// notes where it happened; the note lives exactly as long as the thrown object.
namespace FailureTrace {

// Where the failure was thrown, innermost frame first, one frame a line ("#0 function+0x1c
// (module)"). A failure that was made without a throw, or thrown where the app does not see it,
// gets the stack of the caller instead.
[[nodiscard]] QString of(const std::exception_ptr &error);

// The current stack in the same form, leaving out this function and `skip` callers.
[[nodiscard]] QString here(int skip = 0);

} // namespace FailureTrace

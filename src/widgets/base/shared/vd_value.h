#pragma once

#include <type_traits>
#include <utility>

namespace VDValue {

// Puts `value` in `slot` when it differs from what the slot holds; whether that changed it. A
// setter returns early on false, and repaints or lays out again after a change.
template<class T>
[[nodiscard]] bool replaced(T &slot, std::type_identity_t<T> value)
{
    if (value == slot)
        return false;
    slot = std::move(value);
    return true;
}

} // namespace VDValue

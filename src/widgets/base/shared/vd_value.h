#pragma once

#include <optional>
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

// Puts the value `given` holds in `slot`; none leaves the slot as it is. A look's overrides
// replace the fields they name and keep the others.
template<class T>
void takeGiven(T &slot, const std::optional<T> &given)
{
    if (given)
        slot = *given;
}

} // namespace VDValue

#pragma once

// The base of an interface whose implementation lives in a library of its own: held through a
// pointer to the interface, never copied, and deleted through it.
class PlatformInterface {
public:
    PlatformInterface() = default;
    PlatformInterface(const PlatformInterface &) = delete;
    PlatformInterface &operator=(const PlatformInterface &) = delete;
    virtual ~PlatformInterface() = default;
};

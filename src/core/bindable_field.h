#pragma once

#include <QBindable>
#include <QProperty>

// Declares, inside a controller, the getter, the named writer and the bindable of a piece of
// state held in the bindable property `m_<name>` (a QProperty<Type> member of the class).
#define VTX_BINDABLE_FIELD(Type, name, Name)                                                                           \
    [[nodiscard]] Type name() const                                                                                    \
    {                                                                                                                  \
        return m_##name.value();                                                                                       \
    }                                                                                                                  \
    void set##Name(const Type &value)                                                                                  \
    {                                                                                                                  \
        m_##name = value;                                                                                              \
    }                                                                                                                  \
    [[nodiscard]] QBindable<Type> bindable##Name()                                                                     \
    {                                                                                                                  \
        return &m_##name;                                                                                              \
    }

// The getter and the bindable alone, for state the class writes through its own members.
#define VTX_BINDABLE_READ(Type, name, Name)                                                                            \
    [[nodiscard]] Type name() const                                                                                    \
    {                                                                                                                  \
        return m_##name.value();                                                                                       \
    }                                                                                                                  \
    [[nodiscard]] QBindable<Type> bindable##Name()                                                                     \
    {                                                                                                                  \
        return &m_##name;                                                                                              \
    }

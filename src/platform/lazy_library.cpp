/*
 * Opens a shared library at the first lookup rather than at construction, and turns a failed load
 * or a missing function into an exception.
 */
#include "lazy_library.h"

#include <QLibrary>

#include <mutex>
#include <stdexcept>

struct LazyLibrary::State {
    QLibrary library;
    std::mutex lock;
};

LazyLibrary::LazyLibrary(QString fileName) : m_state(std::make_unique<State>())
{
    m_state->library.setFileName(fileName);
}

// The library stays loaded until the process ends: the functions handed out may be called later.
LazyLibrary::~LazyLibrary() = default;

LazyLibrary::Address LazyLibrary::resolve(const char *name)
{
    // Held over load and lookup together, so threads racing on the first call load the library
    // once.
    const std::lock_guard guard(m_state->lock);
    QLibrary &library = m_state->library;
    // A failed load is not remembered: the next call tries again.
    if (!library.isLoaded() && !library.load())
        throw std::runtime_error(("Cannot open " + library.fileName() + ": " + library.errorString()).toStdString());
    const Address address = library.resolve(name);
    if (!address)
        throw std::runtime_error(("No " + QString::fromLatin1(name) + " in " + library.fileName()).toStdString());
    return address;
}

#include "failure_trace.h"

#include <QStringList>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#if defined(__linux__) && defined(__GLIBCXX__)
#include <dlfcn.h>
#include <execinfo.h>
#define VTX_FAILURE_TRACE 1
// The runtime's demangler (its header would also declare the throw entry below differently).
extern "C" char *__cxa_demangle(const char *name, char *buffer, size_t *length, int *status);
#endif

namespace {

constexpr int kMaxFrames = 48;

struct Frames {
    std::array<void *, kMaxFrames> at{};
    int count = 0;
};

// The caller's stack, leaving out `skip` of its callers.
__attribute__((noinline)) Frames capture(int skip)
{
    Frames frames;
#ifdef VTX_FAILURE_TRACE
    std::array<void *, kMaxFrames + 8> raw{};
    const int got = ::backtrace(raw.data(), int(raw.size()));
    for (int i = 1 + skip; i < got && frames.count < kMaxFrames; ++i)
        frames.at[size_t(frames.count++)] = raw[size_t(i)];
#else
    Q_UNUSED(skip);
#endif
    return frames;
}

QString describe(const Frames &frames)
{
    QStringList lines;
#ifdef VTX_FAILURE_TRACE
    for (int i = 0; i < frames.count; ++i) {
        void *address = frames.at[size_t(i)];
        QString line = QStringLiteral("#%1 ").arg(i);
        Dl_info info{};
        if (::dladdr(address, &info) != 0 && info.dli_sname) {
            int status = -1;
            std::unique_ptr<char, void (*)(void *)> plain(::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                          std::free);
            line += QString::fromUtf8(status == 0 && plain ? plain.get() : info.dli_sname);
            line += QStringLiteral("+0x%1").arg(quintptr(address) - quintptr(info.dli_saddr), 0, 16);
        } else {
            line += QStringLiteral("0x%1").arg(quintptr(address), 0, 16);
        }
        if (info.dli_fname) {
            const char *slash = std::strrchr(info.dli_fname, '/');
            line += QStringLiteral(" (%1+0x%2)")
                        .arg(QString::fromUtf8(slash ? slash + 1 : info.dli_fname))
                        .arg(quintptr(address) - quintptr(info.dli_fbase), 0, 16);
        }
        lines << line;
    }
#else
    Q_UNUSED(frames);
#endif
    return lines.join(QLatin1Char('\n'));
}

#ifdef VTX_FAILURE_TRACE

using Destructor = void (*)(void *);

struct Thrown {
    Frames frames;
    Destructor destroy = nullptr;
};

// The stack of every thrown object that is still alive, by the object's address. Objects are
// freed on whichever thread drops the last reference, so the table is shared and locked.
struct ThrownTable {
    std::mutex lock;
    std::unordered_map<void *, Thrown> byObject;
};

ThrownTable &table()
{
    static auto *shared = new ThrownTable; // outlives every static destructor that may still throw
    return *shared;
}

// Runs in place of the thrown object's destructor: forgets the note, then destroys the object.
void destroyNoted(void *object)
{
    Destructor destroy = nullptr;
    {
        ThrownTable &t = table();
        const std::lock_guard guard(t.lock);
        const auto it = t.byObject.find(object);
        if (it != t.byObject.end()) {
            destroy = it->second.destroy;
            t.byObject.erase(it);
        }
    }
    if (destroy)
        destroy(object);
}

using ThrowFunction = void (*)(void *, void *, Destructor);

ThrowFunction runtimeThrow()
{
    // The C++ runtime's own entry, looked up in the runtime itself so that this definition is
    // never found again.
    static const ThrowFunction real = [] {
        void *runtime = ::dlopen("libstdc++.so.6", RTLD_NOW | RTLD_NOLOAD);
        return reinterpret_cast<ThrowFunction>(runtime ? ::dlsym(runtime, "__cxa_throw") : nullptr);
    }();
    return real;
}

// The address of the thrown object that an exception_ptr holds (its one member in this runtime).
void *objectOf(const std::exception_ptr &error)
{
    static_assert(sizeof(std::exception_ptr) == sizeof(void *));
    void *object = nullptr;
    std::memcpy(&object, &error, sizeof object);
    return object;
}

#endif

} // namespace

#ifdef VTX_FAILURE_TRACE

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __asan_handle_no_return();
#endif

// Every throw expression of the library binds to this definition: protected, so the library's
// own calls stay here, and a program that links the library finds it before the runtime's. It
// notes the stack, then hands over to the runtime unchanged. (The compiler declares the entry
// itself, so the visibility is given to the assembler.)
asm(".protected __cxa_throw");
extern "C" [[noreturn]] void __cxa_throw(void *object, void *type, void (*destroy)(void *))
{
#if defined(__SANITIZE_ADDRESS__)
    __asan_handle_no_return();
#endif
    const ThrowFunction real = runtimeThrow();
    if (!real)
        std::terminate();
    try {
        Thrown noted;
        noted.frames = capture(1);
        noted.destroy = destroy;
        ThrownTable &t = table();
        const std::lock_guard guard(t.lock);
        t.byObject.insert_or_assign(object, noted);
    } catch (...) {
        real(object, type, destroy); // no memory for the note: throw without it
    }
    real(object, type, &destroyNoted);
    __builtin_unreachable();
}

#endif

QString FailureTrace::of(const std::exception_ptr &error)
{
#ifdef VTX_FAILURE_TRACE
    if (error) {
        Frames frames;
        {
            ThrownTable &t = table();
            const std::lock_guard guard(t.lock);
            const auto it = t.byObject.find(objectOf(error));
            if (it != t.byObject.end())
                frames = it->second.frames;
        }
        if (frames.count > 0)
            return describe(frames);
    }
#endif
    Q_UNUSED(error);
    return describe(capture(1));
}

QString FailureTrace::here(int skip)
{
    return describe(capture(1 + skip));
}

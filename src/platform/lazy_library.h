#pragma once

#include <QString>

#include <memory>

// A system library opened when one of its functions is first asked for, not when the app library
// loads: for libraries only some features call (the secrets' cipher, the workbook writer), so that
// starting the app neither maps nor binds them. Safe on any thread.
//
//     static LazyLibrary crypto(QStringLiteral("libcrypto.so.3"));
//     auto *newContext = VTX_LAZY_FUNCTION(crypto, EVP_CIPHER_CTX_new);
class LazyLibrary final {
public:
    explicit LazyLibrary(QString fileName);
    ~LazyLibrary();
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    // The named function of the library; throws std::runtime_error naming the library and the
    // function when the library cannot be opened or has no such function.
    template<class F>
    F *function(const char *name)
    {
        return reinterpret_cast<F *>(resolve(name));
    }

private:
    using Address = void (*)();
    Address resolve(const char *name);

    struct State;
    std::unique_ptr<State> m_state;
};

// The library's function of that name, typed as the library's header declares it.
#define VTX_LAZY_FUNCTION(library, name) (library).function<decltype(name)>(#name)

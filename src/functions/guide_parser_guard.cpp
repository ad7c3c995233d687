#include "guide_parser_guard.h"

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace GuideParserGuardDetail {

// What the parse on this thread allocated and has not released yet.
thread_local std::unordered_set<void *> *t_allocated = nullptr;
#ifndef _WIN32
// Where an abort on this thread returns to while it parses.
thread_local sigjmp_buf *t_escape = nullptr;

std::mutex installing;
int parsing = 0;
struct sigaction previous;

void onAbort(int signal, siginfo_t *info, void *context)
{
    if (t_escape)
        siglongjmp(*t_escape, 1);
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction)
            previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    }
}

// The abort handler stays installed while any thread parses.
class AbortHandler final {
public:
    AbortHandler()
    {
        const std::lock_guard lock(installing);
        if (parsing++ > 0)
            return;
        struct sigaction mine = {};
        mine.sa_sigaction = &onAbort;
        mine.sa_flags = SA_SIGINFO;
        sigemptyset(&mine.sa_mask);
        sigaction(SIGABRT, &mine, &previous);
    }
    ~AbortHandler()
    {
        const std::lock_guard lock(installing);
        if (--parsing == 0)
            sigaction(SIGABRT, &previous, nullptr);
    }
    AbortHandler(const AbortHandler &) = delete;
    AbortHandler &operator=(const AbortHandler &) = delete;
};
#endif

void *allocate(void *, size_t size)
{
    void *block = std::malloc(size);
    if (block && t_allocated)
        t_allocated->insert(block);
    return block;
}

void release(void *, void *block)
{
    if (block && t_allocated)
        t_allocated->erase(block);
    std::free(block);
}

#ifndef _WIN32
// Only plain values live here: a return through the escape skips no destructor.
GumboOutput *parseOrEscape(const GumboOptions *options, const char *bytes, size_t size, sigjmp_buf *escape)
{
    if (sigsetjmp(*escape, 1) != 0)
        return nullptr;
    t_escape = escape;
    GumboOutput *output = gumbo_parse_with_options(options, bytes, size);
    t_escape = nullptr;
    return output;
}
#endif

} // namespace GuideParserGuardDetail

GumboOutput *GuideParserGuard::parse(const QByteArray &bytes, int maxErrors)
{
    using namespace GuideParserGuardDetail;
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = maxErrors;
    options.allocator = &allocate;
    options.deallocator = &release;
    std::unordered_set<void *> allocated;
    t_allocated = &allocated;
#ifndef _WIN32
    const AbortHandler handler;
    sigjmp_buf escape;
    GumboOutput *output = parseOrEscape(&options, bytes.constData(), size_t(bytes.size()), &escape);
    t_escape = nullptr;
#else
    // Windows has no such signal to return from: the parser runs as it is.
    GumboOutput *output = gumbo_parse_with_options(&options, bytes.constData(), size_t(bytes.size()));
#endif
    t_allocated = nullptr;
    if (!output) {
        for (void *block : allocated)
            std::free(block);
        return nullptr;
    }
    // What the output holds was taken from malloc, as with the default options, and is released so.
    return output;
}

#include "heap_room.h"

#include <cstdlib>

namespace {

// The blocks a step makes: small, so that they come from the heap itself and, given back
// together, join into the free room at its top.
constexpr size_t kHeapRoomBlock = 1024;

struct HeapRoomSteps {
    qsizetype prepared = 0;
    // The blocks made so far, each holding the one made before it (no list of their own): held
    // until the last step, so that each step touches new pages.
    void *last = nullptr;
};

HeapRoomSteps &heapRoomSteps()
{
    static HeapRoomSteps steps;
    return steps;
}

// The GNU library gives free memory at the heap's top back once it passes a threshold that starts
// low and rises to twice the size of the largest block it had mapped apart and then freed: one
// such block of twice the room, made and freed, keeps the room. Its pages are never touched but
// one, so it costs nothing else.
void keepHeapRoom(qsizetype bytes)
{
#if defined(__GLIBC__)
    auto *raise = static_cast<volatile char *>(std::malloc(size_t(bytes) * 2));
    if (raise) {
        raise[0] = 1;
        std::free(const_cast<char *>(raise));
    }
#else
    Q_UNUSED(bytes)
#endif
}

} // namespace

bool HeapRoom::prepare(qsizetype bytes)
{
    HeapRoomSteps &steps = heapRoomSteps();
    if (steps.prepared >= bytes)
        return false;
    if (steps.prepared == 0)
        keepHeapRoom(bytes);
    // The write of the link touches the block's page.
    for (qsizetype made = 0; made < stepBytes; made += qsizetype(kHeapRoomBlock)) {
        void *block = std::malloc(kHeapRoomBlock);
        if (!block)
            break;
        *static_cast<void *volatile *>(block) = steps.last;
        steps.last = block;
    }
    steps.prepared += stepBytes;
    if (steps.prepared < bytes)
        return true;
    // Given back together, last first, the blocks join into the free room at the heap's top.
    while (steps.last) {
        void *before = *static_cast<void *volatile *>(steps.last);
        std::free(steps.last);
        steps.last = before;
    }
    return false;
}

qsizetype HeapRoom::prepared()
{
    return heapRoomSteps().prepared;
}

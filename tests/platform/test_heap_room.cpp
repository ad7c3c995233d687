#include "core/heap_room.h"

#include <QtTest>

#include <cstdlib>

// The room is kept by the GNU library's own allocator; under the address sanitizer its allocator
// stands in, and there is nothing to measure.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(VTX_ADDRESS_SANITIZER_RUNTIME)
#define VTX_HEAP_ROOM_MEASURED 1
#include <sys/resource.h>
#endif

namespace {

#if defined(VTX_HEAP_ROOM_MEASURED)
// The pages this thread has had the kernel map for it so far.
long heapRoomFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Makes `bytes` of small blocks, each written once, and gives them back; the pages it took
// mapped anew.
long heapRoomFaultsOfBlocks(qsizetype bytes)
{
    constexpr size_t block = 200;
    void *last = nullptr;
    const long before = heapRoomFaults();
    for (qsizetype made = 0; made < bytes; made += qsizetype(block)) {
        void *next = std::malloc(block);
        *static_cast<void *volatile *>(next) = last;
        last = next;
    }
    const long faults = heapRoomFaults() - before;
    while (last) {
        void *before = *static_cast<void *volatile *>(last);
        std::free(last);
        last = before;
    }
    return faults;
}
#endif

} // namespace

// The room made ready is kept: small blocks made after it, as a screen's widgets are, take pages
// already mapped, where the same blocks beyond the heap's reach take new pages.
class TestHeapRoom final : public QObject {
    Q_OBJECT
private slots:
    void smallBlocksAfterItTakeMappedPages();
};

void TestHeapRoom::smallBlocksAfterItTakeMappedPages()
{
#if !defined(VTX_HEAP_ROOM_MEASURED)
    QSKIP("The room is kept by the GNU library's own allocator.");
#else
    constexpr qsizetype room = 4 * HeapRoom::stepBytes;
    constexpr qsizetype used = room / 2;
    // Without the room, growing the heap by as much maps every page of it.
    const long without = heapRoomFaultsOfBlocks(used);
    QVERIFY2(without > used / 4096 / 2, qPrintable(QString::number(without)));
    // With it (the blocks above given back first, the room made beyond them), next to none.
    int steps = 0;
    while (HeapRoom::prepare(room + used))
        ++steps;
    QCOMPARE(steps, int((room + used) / HeapRoom::stepBytes) - 1);
    QCOMPARE(HeapRoom::prepared(), room + used);
    QVERIFY(!HeapRoom::prepare(room + used));
    const long with = heapRoomFaultsOfBlocks(used);
    QVERIFY2(with < without / 8, qPrintable(QStringLiteral("%1 with, %2 without").arg(with).arg(without)));
#endif
}

QTEST_GUILESS_MAIN(TestHeapRoom)
#include "test_heap_room.moc"

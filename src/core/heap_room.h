#pragma once

#include <QtGlobal>

// Room on the heap of the thread that makes it (the UI thread), touched ahead in idle time. A
// screen opened first in a program builds its widgets and rows in memory the heap has never
// handed out: the kernel maps and clears each page of it on first use, a few microseconds a page,
// about a tenth of the first CRM list's first page. Small blocks made, touched and given back
// leave that many touched bytes free at the heap's top for what is made next; the allocator is
// first brought to keep that much free memory instead of giving it back to the system.
class HeapRoom {
public:
    // Makes one more step of room ready until `bytes` are: false once they are. A step for idle
    // time, one a turn.
    static bool prepare(qsizetype bytes);

    // How many bytes were made ready so far.
    [[nodiscard]] static qsizetype prepared();

    // The bytes a step makes ready.
    static constexpr qsizetype stepBytes = 512 * 1024;
    // The room the app's start makes ready after its first frame: about three times what the
    // first list of the CRM takes of memory the heap never handed out before.
    static constexpr qsizetype startBytes = 6 * stepBytes;
};

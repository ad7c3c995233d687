#pragma once

#include <QPixmap>
#include <QSize>

// Memory for the faces of list rows (a row drawn once into a picture of its own and painted from
// it), kept for the life of the program. A face in new memory pays for every page of it on its
// first drawing: the kernel maps and clears each one, a quarter of the time of a list's first page
// when nothing was freed before it. The blocks are made and touched ahead, in idle time, and a
// face given back when its picture is dropped leaves its block for the next one. Nothing is kept
// before the first prepare.
class FaceMemory {
public:
    // A picture of `pixels` (device pixels, 32-bit premultiplied), its contents undefined, in a
    // kept block that holds it, or in new memory when none is free.
    [[nodiscard]] static QPixmap take(const QSize &pixels);

    // Makes one more block of `bytes` ready, its pages touched, unless `count` blocks of at least
    // that many bytes are free already; false when they were. A step for idle time: one a turn.
    // As many bytes as that stay kept from then on; a block given back past them is freed, the
    // smallest first.
    static bool prepare(qsizetype bytes, int count);

    // How many kept blocks are free now.
    [[nodiscard]] static int freeBlocks();
};

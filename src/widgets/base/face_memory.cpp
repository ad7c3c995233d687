/*
 * Hands out pixmaps whose pixels lie in reusable aligned blocks. A request takes the smallest free
 * block that fits, or allocates one; the image's cleanup function later returns the block to the
 * free list, which is trimmed to a byte budget. That budget starts at zero and grows only in
 * prepare. The list, its byte counts and the budget are shared between threads, so they are used
 * only under the one lock.
 */
#include "face_memory.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr qsizetype kFaceBlockAlignment = 64;

struct FaceBlock {
    uchar *data = nullptr;
    qsizetype bytes = 0;
};

// The free blocks, the smallest first, and how many bytes of them are kept: as many as were made
// ready, so that faces of every width a resized window passes through are not all kept. A
// picture may be dropped on any thread.
struct FaceFreeBlocks {
    std::mutex lock;
    std::vector<FaceBlock> blocks;
    qsizetype freeBytes = 0;
    qsizetype keptBytes = 0;
};

FaceFreeBlocks &faceFreeBlocks()
{
    // Never destroyed: a face can be dropped after the statics of the program ended.
    static auto *const blocks = new FaceFreeBlocks;
    return *blocks;
}

void giveFaceBlockBack(FaceBlock block)
{
    FaceFreeBlocks &all = faceFreeBlocks();
    const std::lock_guard guard(all.lock);
    // Inserting at the lower bound keeps the list sorted by size, which the search in take and the
    // trimming below rely on.
    const auto at = std::lower_bound(all.blocks.begin(), all.blocks.end(), block.bytes,
                                     [](const FaceBlock &kept, qsizetype bytes) { return kept.bytes < bytes; });
    all.blocks.insert(at, block);
    all.freeBytes += block.bytes;
    // The block just returned may itself be dropped if it is the smallest. With 3072 bytes kept
    // and three free blocks of 1024, a returned 2048 makes 5120, so two of the 1024 blocks go.
    while (all.freeBytes > all.keptBytes) {
        all.freeBytes -= all.blocks.front().bytes;
        ::operator delete(all.blocks.front().data, std::align_val_t(kFaceBlockAlignment));
        all.blocks.erase(all.blocks.begin());
    }
}

void releaseFaceBlock(void *info)
{
    auto *block = static_cast<FaceBlock *>(info);
    giveFaceBlockBack(*block);
    delete block;
}

qsizetype roundedFaceBytes(qsizetype bytes)
{
    // 100 bytes become 163 / 64 * 64 = 128, while 128 stays 128.
    return (bytes + kFaceBlockAlignment - 1) / kFaceBlockAlignment * kFaceBlockAlignment;
}

FaceBlock newFaceBlock(qsizetype bytes)
{
    const qsizetype rounded = roundedFaceBytes(bytes);
    // Aligned through the allocator's own form, which every platform's library has.
    return {static_cast<uchar *>(::operator new(size_t(rounded), std::align_val_t(kFaceBlockAlignment), std::nothrow)),
            rounded};
}

} // namespace

QPixmap FaceMemory::take(const QSize &pixels)
{
    const qsizetype line = qsizetype(pixels.width()) * 4;
    const qsizetype bytes = line * pixels.height();
    if (pixels.isEmpty())
        return QPixmap(pixels);
    FaceBlock block;
    {
        FaceFreeBlocks &all = faceFreeBlocks();
        const std::lock_guard guard(all.lock);
        const auto at = std::lower_bound(all.blocks.begin(), all.blocks.end(), bytes,
                                         [](const FaceBlock &kept, qsizetype wanted) { return kept.bytes < wanted; });
        if (at != all.blocks.end()) {
            block = *at;
            all.freeBytes -= block.bytes;
            all.blocks.erase(at);
        }
    }
    if (!block.data)
        block = newFaceBlock(bytes);
    if (!block.data)
        return QPixmap(pixels);
    // The cleanup function needs a heap copy of the block record, since the local one is gone when
    // the picture is dropped.
    QImage image(block.data, pixels.width(), pixels.height(), line, QImage::Format_ARGB32_Premultiplied,
                 &releaseFaceBlock, new FaceBlock(block));
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

bool FaceMemory::prepare(qsizetype bytes, int count)
{
    {
        FaceFreeBlocks &all = faceFreeBlocks();
        const std::lock_guard guard(all.lock);
        const auto large = std::count_if(all.blocks.begin(), all.blocks.end(),
                                         [bytes](const FaceBlock &kept) { return kept.bytes >= bytes; });
        if (large >= count)
            return false;
        // For 1000 bytes and a count of 3 with nothing free, the budget becomes 1024 * 3 = 3072.
        // Later calls add the blocks already free to those still lacking and reach the same sum.
        all.keptBytes = qMax(all.keptBytes, all.freeBytes + roundedFaceBytes(bytes) * (count - large));
    }
    // The lock is released by now: giveFaceBlockBack takes it again, and a std::mutex must not be
    // locked twice by one thread.
    const FaceBlock block = newFaceBlock(bytes);
    if (!block.data)
        return false;
    std::memset(block.data, 0, size_t(block.bytes));
    giveFaceBlockBack(block);
    return true;
}

int FaceMemory::freeBlocks()
{
    FaceFreeBlocks &all = faceFreeBlocks();
    const std::lock_guard guard(all.lock);
    return int(all.blocks.size());
}

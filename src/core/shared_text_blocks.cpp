#include "shared_text_blocks.h"

#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

using SharedTextBlock = SharedTextBlocks::Run::Block;
constexpr qsizetype sharedTextBlockUnits = SharedTextBlocks::Run::blockUnits;
// A text takes at least two units (one and its terminator): a block never gives out more.
constexpr int sharedTextBlockCredits = int(sharedTextBlockUnits / 2);

// This thread's block and how much of it is taken. While it is current the block holds, besides
// its own reference, one reference for every text it may still give out, so that making a text
// takes no atomic step: the text takes one of those. When the block is left, the unused ones
// are given back at once, and the block stays as the spare, to be taken again once all its
// texts are gone: a batch decoder dropping what it decoded then goes round two blocks instead of
// allocating and freeing one per few records.
//
// The state is a plain struct, so that reaching it takes no first-use test (a thread-local value
// with a destructor has one on every access); the release at thread exit is registered by the
// first renewal instead.
thread_local SharedTextBlock sharedTextBlock;

void giveBackSharedTextCredits(SharedTextBlock &current)
{
    // The block's own reference stays, so this never frees it; the last text (or the block's
    // own reference, when it is dropped) does.
    if (current.header && current.credits > 0)
        current.header->ref_.fetchAndSubOrdered(current.credits);
    current.credits = 0;
}

// Drops the block's own reference and the unused credits when the thread ends.
struct SharedTextBlockRelease {
    SharedTextBlockRelease() = default;
    SharedTextBlockRelease(const SharedTextBlockRelease &) = delete;
    SharedTextBlockRelease &operator=(const SharedTextBlockRelease &) = delete;
    ~SharedTextBlockRelease()
    {
        SharedTextBlock &current = sharedTextBlock;
        giveBackSharedTextCredits(current);
        const QStringPrivate own(current.header, current.units, 0);
        const QStringPrivate spare(current.spareHeader, current.spareUnits, 0);
        current = SharedTextBlock{};
    }
};

[[gnu::noinline]] void renewSharedTextBlock(SharedTextBlock &current)
{
    static thread_local SharedTextBlockRelease release;
    (void)release;
    giveBackSharedTextCredits(current);
    // The block left becomes the spare, keeping its own reference. The spare before it is taken
    // again when that reference is the only one left (none of its texts lives, and nothing else
    // can reach it); otherwise its reference is dropped, and its last text frees it.
    QTypedArrayData<char16_t> *reused = nullptr;
    char16_t *reusedUnits = nullptr;
    if (current.spareHeader) {
        if (current.spareHeader->ref_.loadAcquire() == 1) {
            reused = current.spareHeader;
            reusedUnits = current.spareUnits;
        } else {
            const QStringPrivate drop(current.spareHeader, current.spareUnits, 0);
        }
    }
    current.spareHeader = current.header;
    current.spareUnits = current.units;
    if (reused) {
        current.header = reused;
        current.units = reusedUnits;
        // Its own reference and one per credit.
        current.header->ref_.storeRelaxed(1 + sharedTextBlockCredits);
    } else {
        QString fresh(sharedTextBlockUnits, Qt::Uninitialized);
        current.header = fresh.data_ptr().d_ptr();
        current.units = fresh.data_ptr().data();
        // Nobody else sees it yet: its own reference, one per credit, and the one `fresh` drops.
        current.header->ref_.storeRelaxed(2 + sharedTextBlockCredits);
    }
    current.credits = sharedTextBlockCredits;
    current.used = 0;
}

// A converted text too long to share a block.
[[gnu::noinline]] QString sharedTextOwn(const char *bytes, qsizetype size, SharedTextBlocks::Converter convert)
{
    QString own(size, Qt::Uninitialized);
    own.resize(convert(bytes, size, reinterpret_cast<char16_t *>(own.data())));
    return own;
}

// Every ASCII unit with its terminator.
constexpr std::array<std::array<char16_t, 2>, 128> asciiUnitTable()
{
    std::array<std::array<char16_t, 2>, 128> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = {char16_t(i), u'\0'};
    return table;
}

} // namespace

const std::array<std::array<char16_t, 2>, 128> SharedTextBlocks::s_asciiUnits = asciiUnitTable();

char16_t *SharedTextBlocks::reserve(qsizetype units)
{
    if (units > maxSharedUnits || units < 0)
        return nullptr;
    SharedTextBlock &current = sharedTextBlock;
    if (current.credits == 0 || current.used + units + 1 > sharedTextBlockUnits)
        renewSharedTextBlock(current);
    return current.units + current.used;
}

QString SharedTextBlocks::commit(char16_t *at, qsizetype units)
{
    SharedTextBlock &current = sharedTextBlock;
    Q_ASSERT(at == current.units + current.used && current.credits > 0);
    if (units == 0)
        return QString::fromLatin1("", 0); // empty, not null, and no share of the block
    at[units] = u'\0';
    current.used += units + 1;
    --current.credits;
    return QString(QStringPrivate(current.header, at, units));
}

QString SharedTextBlocks::convert(const char *bytes, qsizetype size, Converter convert)
{
    return Run().convert(bytes, size, convert);
}

SharedTextBlocks::Run::Run() : m_block(&sharedTextBlock) {}

QString SharedTextBlocks::Run::own(const char *bytes, qsizetype size, Converter convert)
{
    return sharedTextOwn(bytes, size, convert);
}

void SharedTextBlocks::Run::renew(Block &block)
{
    renewSharedTextBlock(block);
}

QString SharedTextBlocks::fromAscii(const char *bytes, qsizetype size)
{
    if (isAsciiUnit(bytes, size))
        return asciiUnit(*bytes);
    char16_t *out = reserve(size);
    if (!out)
        return QString::fromLatin1(bytes, size);
    char16_t *const first = out;
    qsizetype i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(chunk, zero));
        out += 16;
    }
#endif
    for (; i < size; ++i)
        *out++ = char16_t(static_cast<unsigned char>(bytes[i]));
    return commit(first, out - first);
}

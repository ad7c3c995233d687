#include "shared_text_blocks.h"

#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

constexpr qsizetype sharedTextBlockUnits = 2048;
// A text takes at least two units (one and its terminator): a block never gives out more.
constexpr int sharedTextBlockCredits = int(sharedTextBlockUnits / 2);

// This thread's block and how much of it is taken. While it is current the block holds, besides
// its own reference, one reference for every text it may still give out, so that making a text
// takes no atomic step: the text takes one of those. When the block is left, the unused ones
// are given back at once.
struct SharedTextBlock {
    QStringPrivate block;
    qsizetype used = 0;
    int credits = 0;

    SharedTextBlock() = default;
    SharedTextBlock(const SharedTextBlock &) = delete;
    SharedTextBlock &operator=(const SharedTextBlock &) = delete;
    ~SharedTextBlock() { giveBackCredits(); }

    void giveBackCredits()
    {
        // The block's own reference stays, so this never frees it; the last text (or the
        // block's own reference, when it is dropped) does.
        if (block.d_ptr() && credits > 0)
            block.d_ptr()->ref_.fetchAndSubOrdered(credits);
        credits = 0;
    }

    [[gnu::noinline]] void renew()
    {
        giveBackCredits();
        QString fresh(sharedTextBlockUnits, Qt::Uninitialized);
        std::swap(block, fresh.data_ptr()); // `fresh` takes the old block's own reference away
        block.d_ptr()->ref_.storeRelaxed(1 + sharedTextBlockCredits); // nobody else sees it yet
        credits = sharedTextBlockCredits;
        used = 0;
    }
};
thread_local SharedTextBlock sharedTextBlock;

// A converted text too long to share a block.
[[gnu::noinline]] QString sharedTextOwn(const char *bytes, qsizetype size, SharedTextBlocks::Converter convert)
{
    QString own(size, Qt::Uninitialized);
    own.resize(convert(bytes, size, reinterpret_cast<char16_t *>(own.data())));
    return own;
}

} // namespace

char16_t *SharedTextBlocks::reserve(qsizetype units)
{
    if (units > maxSharedUnits || units < 0)
        return nullptr;
    SharedTextBlock &current = sharedTextBlock;
    if (current.credits == 0 || current.used + units + 1 > sharedTextBlockUnits)
        current.renew();
    return current.block.data() + current.used;
}

QString SharedTextBlocks::commit(char16_t *at, qsizetype units)
{
    SharedTextBlock &current = sharedTextBlock;
    Q_ASSERT(at == current.block.data() + current.used && current.credits > 0);
    if (units == 0)
        return QString::fromLatin1("", 0); // empty, not null, and no share of the block
    at[units] = u'\0';
    current.used += units + 1;
    --current.credits;
    return QString(QStringPrivate(current.block.d_ptr(), at, units));
}

QString SharedTextBlocks::convert(const char *bytes, qsizetype size, Converter convert)
{
    if (size == 0)
        return QString::fromLatin1("", 0);
    if (size > maxSharedUnits || size < 0) [[unlikely]]
        return sharedTextOwn(bytes, size, convert);
    SharedTextBlock &current = sharedTextBlock;
    if (current.credits == 0 || current.used + size + 1 > sharedTextBlockUnits) [[unlikely]]
        current.renew();
    char16_t *const at = current.block.data() + current.used;
    const qsizetype units = convert(bytes, size, at);
    if (units == 0)
        return QString::fromLatin1("", 0);
    at[units] = u'\0';
    current.used += units + 1;
    --current.credits;
    return QString(QStringPrivate(current.block.d_ptr(), at, units));
}

QString SharedTextBlocks::fromAscii(const char *bytes, qsizetype size)
{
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

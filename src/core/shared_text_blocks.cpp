#include "shared_text_blocks.h"

#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

thread_local SharedTextBlocks::Block sharedTextBlock;

} // namespace

SharedTextBlocks::Block::~Block()
{
    giveBackCredits();
}

void SharedTextBlocks::Block::giveBackCredits()
{
    // The block's own reference stays, so this never frees it; the last text (or the block
    // itself, below) does.
    if (m_block.d_ptr() && m_credits > 0)
        m_block.d_ptr()->ref_.fetchAndSubOrdered(m_credits);
    m_credits = 0;
}

void SharedTextBlocks::Block::renew()
{
    giveBackCredits();
    QString fresh(blockUnits, Qt::Uninitialized);
    std::swap(m_block, fresh.data_ptr()); // `fresh` takes the old block's own reference away
    // Nobody else sees the new block yet.
    m_block.d_ptr()->ref_.storeRelaxed(1 + creditsPerBlock);
    m_credits = creditsPerBlock;
    m_used = 0;
}

QString SharedTextBlocks::Block::empty()
{
    return QString::fromLatin1("", 0);
}

SharedTextBlocks::Block &SharedTextBlocks::local()
{
    return sharedTextBlock;
}

char16_t *SharedTextBlocks::reserve(qsizetype units)
{
    return sharedTextBlock.reserve(units);
}

QString SharedTextBlocks::commit(char16_t *at, qsizetype units)
{
    return sharedTextBlock.commit(at, units);
}

QString SharedTextBlocks::fromAscii(const char *bytes, qsizetype size)
{
    Block &block = sharedTextBlock;
    char16_t *out = block.reserve(size);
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
    return block.commit(first, out - first);
}

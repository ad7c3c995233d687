#include "shared_text_blocks.h"

#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

constexpr qsizetype sharedTextBlockUnits = 2048;

// This thread's block and how much of it is taken; the block holds one reference of its own.
struct SharedTextBlock {
    QStringPrivate block;
    qsizetype used = 0;
};
thread_local SharedTextBlock sharedTextBlock;

} // namespace

char16_t *SharedTextBlocks::reserve(qsizetype units)
{
    if (units > maxSharedUnits || units < 0)
        return nullptr;
    SharedTextBlock &current = sharedTextBlock;
    if (!current.block.d || current.used + units + 1 > sharedTextBlockUnits) {
        QString fresh(sharedTextBlockUnits, Qt::Uninitialized);
        std::swap(current.block, fresh.data_ptr());
        current.used = 0;
    }
    return current.block.data() + current.used;
}

QString SharedTextBlocks::commit(char16_t *at, qsizetype units)
{
    SharedTextBlock &current = sharedTextBlock;
    Q_ASSERT(at == current.block.data() + current.used);
    if (units == 0)
        return QString::fromLatin1("", 0); // empty, not null, and no share of the block
    at[units] = u'\0';
    current.used += units + 1;
    QStringPrivate text = current.block;
    text.setBegin(at);
    text.size = units;
    return QString(std::move(text));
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

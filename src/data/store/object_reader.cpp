#include "object_reader.h"

#include "core/shared_text_blocks.h"
#include "data/store/direct_member.h"
#include "data/store/object_store_error.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

[[noreturn]] void formatError()
{
    throw ObjectStoreError(QStringLiteral("Stored text is not well-formed UTF-8"), ObjectStoreError::Kind::Format);
}

inline void need(qsizetype size, qsizetype at, qsizetype bytes)
{
    if (at < 0 || bytes < 0 || at > size || bytes > size - at)
        ObjectStoreError::throwRange("Stored offset points beyond the object");
}

// The 3-byte number at `p`, in two loads.
inline qsizetype storedU24(const unsigned char *p)
{
    quint16 low;
    std::memcpy(&low, p, sizeof low);
    return qsizetype(qFromLittleEndian(low)) | (qsizetype(p[2]) << 16);
}

inline qsizetype u24(const char *data, qsizetype size, qsizetype at)
{
    need(size, at, 3);
    return storedU24(reinterpret_cast<const unsigned char *>(data + at));
}

// The strict UTF-8 conversion of the bytes from `in` to `end` into UTF-16 at `out`, past the
// leading ASCII that storedUtf8ToUtf16 widens itself; returns the end of what it wrote.
[[gnu::noinline]] char16_t *storedUtf8Rest(const unsigned char *in, const unsigned char *end, char16_t *out)
{
    while (end - in >= 4) {
        quint32 four;
        std::memcpy(&four, in, sizeof four);
        if (four & 0x80808080U)
            break;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = in[3];
        in += 4;
        out += 4;
    }
    auto continuation = [&](const unsigned char *p) {
        if (p >= end || (*p & 0xC0) != 0x80)
            formatError();
        return char32_t(*p & 0x3F);
    };
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
            continue;
        }
        char32_t c;
        if (lead >= 0xC2 && lead <= 0xDF) {
            c = (char32_t(lead & 0x1F) << 6) | continuation(in + 1);
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xF4) {
            if (in + 1 >= end)
                formatError();
            // An overlong form, an encoded surrogate or a value beyond U+10FFFF.
            const unsigned char second = in[1];
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
                || (lead == 0xF4 && second > 0x8F))
                formatError();
            if (lead <= 0xEF) {
                c = (char32_t(lead & 0x0F) << 12) | (continuation(in + 1) << 6) | continuation(in + 2);
                in += 3;
            } else {
                c = (char32_t(lead & 0x07) << 18) | (continuation(in + 1) << 12) | (continuation(in + 2) << 6)
                    | continuation(in + 3);
                in += 4;
            }
        } else {
            formatError();
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            *out++ = char16_t(0xD800 + (c >> 10));
            *out++ = char16_t(0xDC00 + (c & 0x3FF));
        } else {
            *out++ = char16_t(c);
        }
    }
    return out;
}

// The strict UTF-8 conversion into UTF-16 at `out`, which has room for `size` units (no UTF-8
// sequence yields more units than bytes); returns the count of units written. The ASCII most
// stored texts are is widened here, inline where texts are decoded; the rest of a text from its
// first other byte on is converted out of line.
[[gnu::always_inline]] inline qsizetype storedUtf8ToUtf16(const char *bytes, qsizetype size, char16_t *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    const auto *end = in + size;
    char16_t *const start = out;
    // ASCII needs no checks beyond the high bit: widen sixteen bytes at a time while none has it.
    // The last, partial step widens the final sixteen (or eight, or four) bytes again, overlapping
    // what was written, so a text of ASCII needs no byte-wise tail.
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i zero = _mm_setzero_si128();
    if (size >= 16) {
        qsizetype i = 0;
        for (; i + 16 <= size; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            if (_mm_movemask_epi8(chunk) != 0)
                return storedUtf8Rest(in + i, end, out + i) - start;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
        }
        if (i == size)
            return size;
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(end - 16));
        if (_mm_movemask_epi8(chunk) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + size - 16), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + size - 8), _mm_unpackhi_epi8(chunk, zero));
            return size;
        }
        in += i;
        out += i;
    } else if (size >= 8) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(end - 8));
        if (_mm_movemask_epi8(_mm_or_si128(first, last)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(first, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + size - 8), _mm_unpacklo_epi8(last, zero));
            return size;
        }
    } else if (size >= 4) {
        quint32 first;
        quint32 last;
        std::memcpy(&first, in, sizeof first);
        std::memcpy(&last, end - 4, sizeof last);
        if (((first | last) & 0x80808080U) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(first)), zero));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + size - 4),
                             _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(last)), zero));
            return size;
        }
    } else if (size > 0) {
        // One to three bytes: the first, the middle and the last cover them all.
        const unsigned char first = in[0];
        const unsigned char middle = in[size / 2];
        const unsigned char last = end[-1];
        if (((first | middle | last) & 0x80) == 0) {
            out[0] = first;
            out[size / 2] = middle;
            out[size - 1] = last;
            return size;
        }
    }
#endif
    return storedUtf8Rest(in, end, out) - start;
}

// The bytes of the text in a 3-byte slot of the object, or nullptr when it holds none, with
// their count in `length`. The slot and length checks of the layout, written out: this runs once
// per stored text.
[[gnu::always_inline]] inline const char *storedTextAt(const char *data, qsizetype size, int staticSize, int slot,
                                                       qsizetype &length)
{
    // One test for the common case, a slot from byte 2 on that ends inside the static part.
    if (qint64(unsigned(slot) - 2U) + 5 > staticSize) [[unlikely]] {
        if (slot >= staticSize)
            return nullptr;
        ObjectStoreError::throwRange("Property slot overlaps the end of the static part");
    }
    // The slot lies inside the static part, itself inside the object.
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    const qsizetype at = storedU24(bytes + slot);
    if (at == 0)
        return nullptr;
    if (at > size - 3) [[unlikely]]
        ObjectStoreError::throwRange("Stored offset points beyond the object");
    length = storedU24(bytes + at);
    if (length > size - at - 3) [[unlikely]]
        ObjectStoreError::throwRange("Stored offset points beyond the object");
    return data + at + 3;
}

inline QString decodeStoredUtf8(const char *bytes, qsizetype size)
{
    // No UTF-8 sequence yields more UTF-16 units than it has bytes.
    return SharedTextBlocks::convert(bytes, size, storedUtf8ToUtf16); // throws before taking any room
}

inline int storedStaticSize(const char *data, qsizetype size)
{
    if (size < 2) [[unlikely]]
        ObjectStoreError::throwRange("Stored object is shorter than its header");
    const int staticSize = int(quint8(data[0])) | (int(quint8(data[1])) << 8);
    if (staticSize < 2 || staticSize > size) [[unlikely]]
        ObjectStoreError::throwRange("Static size of the stored object is out of range");
    return staticSize;
}

// Whether a slot of that width lies inside the static part; a slot that starts inside and ends
// outside contradicts the layout.
inline bool storedHasSlot(int staticSize, int slot, int width)
{
    if (slot >= staticSize)
        return false;
    if (slot < 2 || slot + width > staticSize) [[unlikely]]
        ObjectStoreError::throwRange("Property slot overlaps the end of the static part");
    return true;
}

inline std::optional<bool> storedOptionalBool(const char *data, int staticSize, int slot)
{
    if (!storedHasSlot(staticSize, slot, 1) || quint8(data[slot]) == 0)
        return std::nullopt;
    return quint8(data[slot]) == 2;
}

// The eight bytes of a slot, low byte first; none when the slot lies past the static part.
inline std::optional<quint64> storedWord(const char *data, int staticSize, int slot)
{
    if (!storedHasSlot(staticSize, slot, 8))
        return std::nullopt;
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(data[slot + i]);
    return bits;
}

// The conversion above, given to the text blocks as a type of its own so that it is inlined.
inline constexpr auto storedUtf8ToUtf16Inline =
    [](const char *bytes, qsizetype size, char16_t *out) __attribute__((always_inline))
{
    return storedUtf8ToUtf16(bytes, size, out);
};

// The direct members of the object at `data` (`size` bytes, static size `staticSize`) into the
// record at `base`, as ObjectReader::readDirect reads them.
[[gnu::always_inline]] inline void storedReadDirect(const char *data, qsizetype size, int staticSize,
                                                    SharedTextBlocks::Run &texts, char *base,
                                                    const DirectMember *members, const int *slotOffsets,
                                                    qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        char *const member = base + members[i].offset;
        const int slot = slotOffsets[i];
        const DirectMember::Kind kind = members[i].kind;
        // Texts first, by one test, and through one copy of the text reader.
        if (kind == DirectMember::Kind::Text || kind == DirectMember::Kind::OptionalText) [[likely]] {
            qsizetype length = 0;
            const char *text = storedTextAt(data, size, staticSize, slot, length);
            if (!text)
                continue;
            QString *target = reinterpret_cast<QString *>(member);
            if (kind == DirectMember::Kind::OptionalText) {
                auto &optional = *reinterpret_cast<std::optional<QString> *>(member);
                if (!optional)
                    optional.emplace();
                target = &*optional;
            }
            texts.convertInto(*target, text, length, storedUtf8ToUtf16Inline);
            continue;
        }
        switch (kind) {
        case DirectMember::Kind::Text:
        case DirectMember::Kind::OptionalText: break;
        case DirectMember::Kind::Boolean:
            *reinterpret_cast<bool *>(member) = storedHasSlot(staticSize, slot, 1) && quint8(data[slot]) == 2;
            break;
        case DirectMember::Kind::OptionalBoolean:
            if (const auto value = storedOptionalBool(data, staticSize, slot))
                *reinterpret_cast<std::optional<bool> *>(member) = value;
            break;
        case DirectMember::Kind::None: break;
        }
    }
}

} // namespace

ObjectReader::ObjectReader(const char *data, qsizetype size)
    : m_data(data), m_size(size), m_staticSize(storedStaticSize(data, size))
{
}

bool ObjectReader::readBool(int slot) const
{
    return storedHasSlot(m_staticSize, slot, 1) && quint8(m_data[slot]) == 2;
}

std::optional<bool> ObjectReader::readOptionalBool(int slot) const
{
    return storedOptionalBool(m_data, m_staticSize, slot);
}

std::optional<quint8> ObjectReader::readByte(int slot) const
{
    if (!storedHasSlot(m_staticSize, slot, 1))
        return std::nullopt;
    return quint8(m_data[slot]);
}

std::optional<qint64> ObjectReader::readDateTimeMicros(int slot) const
{
    const std::optional<quint64> bits = storedWord(m_data, m_staticSize, slot);
    if (!bits)
        return std::nullopt;
    const auto micros = qint64(*bits);
    if (micros == std::numeric_limits<qint64>::min())
        return std::nullopt;
    if (micros > maxMicros || micros < -maxMicros)
        ObjectStoreError::throwRange("Stored date-time is out of range");
    return micros;
}

std::optional<double> ObjectReader::readNumber(int slot) const
{
    const std::optional<quint64> bits = storedWord(m_data, m_staticSize, slot);
    if (!bits)
        return std::nullopt;
    double number = 0;
    std::memcpy(&number, &*bits, sizeof number);
    if (std::isnan(number))
        return std::nullopt;
    return number;
}

std::optional<qsizetype> ObjectReader::valueAt(int slot, qsizetype &length) const
{
    if (!storedHasSlot(m_staticSize, slot, 3))
        return std::nullopt;
    const qsizetype at = u24(m_data, m_size, slot);
    if (at == 0)
        return std::nullopt;
    length = u24(m_data, m_size, at);
    need(m_size, at + 3, length);
    return at + 3;
}

std::optional<QString> ObjectReader::readText(int slot) const
{
    qsizetype length = 0;
    const char *text = storedTextAt(m_data, m_size, m_staticSize, slot, length);
    if (!text)
        return std::nullopt;
    return decodeStoredUtf8(text, length);
}

void ObjectReader::readDirect(void *record, const DirectMember *members, const int *slotOffsets, qsizetype count) const
{
    SharedTextBlocks::Run texts;
    storedReadDirect(m_data, m_size, m_staticSize, texts, static_cast<char *>(record), members, slotOffsets, count);
}

void ObjectReader::prefetchFollowing(int slot) const
{
    // Addresses as integers: the object after this one may lie outside the buffer, and a prefetch
    // of any address is harmless.
    const quintptr next = quintptr(m_data) + quintptr(m_size);
    __builtin_prefetch(reinterpret_cast<const void *>(next));
    if (slot < 2 || slot + 3 > m_staticSize)
        return;
    const qsizetype at = storedU24(reinterpret_cast<const unsigned char *>(m_data) + slot);
    if (at != 0)
        __builtin_prefetch(reinterpret_cast<const void *>(next + quintptr(at)));
}

std::optional<ObjectReader> ObjectReader::readEmbedded(int slot) const
{
    qsizetype length = 0;
    const std::optional<qsizetype> at = valueAt(slot, length);
    if (!at)
        return std::nullopt;
    return ObjectReader(m_data + *at, length);
}

std::optional<ObjectReader::ListCursor> ObjectReader::readList(int slot) const
{
    if (!storedHasSlot(m_staticSize, slot, 3))
        return std::nullopt;
    const qsizetype at = u24(m_data, m_size, slot);
    if (at == 0)
        return std::nullopt;
    const qsizetype count = u24(m_data, m_size, at);
    need(m_size, at + 3, 3 * count);
    return ListCursor(m_data, m_size, at + 3, count);
}

ObjectReader::ListCursor::ListCursor(const char *data, qsizetype size, qsizetype table, qsizetype count)
    : m_data(data), m_size(size), m_table(table), m_count(count), m_position(table + 3 * count)
{
}

std::optional<QByteArrayView> ObjectReader::ListCursor::nextEntry()
{
    if (m_index >= m_count)
        ObjectStoreError::throwRange("Read past the end of a stored list");
    const qsizetype entry = u24(m_data, m_size, m_table + 3 * m_index);
    ++m_index;
    if (entry == 0)
        return std::nullopt;
    const qsizetype start = m_position;
    need(m_size, start, entry - 1);
    m_position += entry - 1;
    return QByteArrayView(m_data + start, entry - 1);
}

std::optional<QString> ObjectReader::ListCursor::nextText()
{
    const std::optional<QByteArrayView> bytes = nextEntry();
    if (!bytes)
        return std::nullopt;
    return decodeStoredUtf8(bytes->data(), bytes->size());
}

std::optional<ObjectReader> ObjectReader::ListCursor::nextObject()
{
    const std::optional<QByteArrayView> bytes = nextEntry();
    if (!bytes)
        return std::nullopt;
    return ObjectReader(bytes->data(), bytes->size());
}

void ObjectReader::ListCursor::readDirect(void *first, qsizetype stride, const DirectRecordType &type)
{
    SharedTextBlocks::Run texts;
    char *const records = static_cast<char *>(first);
    qsizetype position = m_position;
    for (qsizetype i = m_index; i < m_count; ++i) {
        const qsizetype entry = u24(m_data, m_size, m_table + 3 * i);
        if (entry == 0)
            continue;
        const qsizetype length = entry - 1;
        need(m_size, position, length);
        const char *const element = m_data + position;
        storedReadDirect(element, length, storedStaticSize(element, length), texts, records + i * stride, type.members,
                         type.slotOffsets, type.count);
        position += length;
    }
    m_index = m_count;
    m_position = position;
}

QString ObjectReader::decodeUtf8(const char *bytes, qsizetype size)
{
    return decodeStoredUtf8(bytes, size);
}

#include "object_writer.h"

#include "data/store/direct_member.h"
#include "data/store/object_store_error.h"

#include <QString>
#include <QStringView>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

// The writer's checks and stores as plain functions of this file: the members are exported from
// the library, so calls between them would not be inlined.
inline void writerNeed(qsizetype capacity, qsizetype at, qsizetype bytes)
{
    if (at < 0 || bytes < 0 || at + bytes > capacity) [[unlikely]]
        ObjectStoreError::throwRange("Write beyond the end of the object buffer");
}

// The 3-byte number `value` (at most ObjectWriter::maxU24) at `out`, in two stores.
inline void writerStoreU24(char *out, qsizetype value)
{
    const auto low = qToLittleEndian(quint16(value & 0xFFFF));
    std::memcpy(out, &low, sizeof low);
    out[2] = char((value >> 16) & 0xFF);
}

inline void writerPutU24(char *data, qsizetype capacity, qsizetype at, qsizetype value)
{
    if (value < 0 || value > ObjectWriter::maxU24) [[unlikely]]
        ObjectStoreError::throwRange("Value exceeds the 24-bit limit of the object layout");
    writerNeed(capacity, at, 3);
    writerStoreU24(data + at, value);
}

// Zeroes `count` bytes at `out`: a few stores for the short static parts and entry tables most
// objects have, instead of a call.
inline void writerZero(char *out, qsizetype count)
{
    if (count > 128) {
        std::memset(out, 0, size_t(count));
        return;
    }
    const quint64 zero = 0;
    if (count >= 16) {
#if defined(__SSE2__) || defined(_M_X64)
        const __m128i zero16 = _mm_setzero_si128();
        for (qsizetype i = 0; i + 16 < count; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), zero16);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + count - 16), zero16);
        return;
#endif
    }
    if (count >= 8) {
        for (qsizetype i = 0; i + 8 < count; i += 8)
            std::memcpy(out + i, &zero, 8);
        std::memcpy(out + count - 8, &zero, 8);
    } else if (count >= 4) {
        std::memcpy(out, &zero, 4);
        std::memcpy(out + count - 4, &zero, 4);
    } else {
        for (qsizetype i = 0; i < count; ++i)
            out[i] = 0;
    }
}

// Narrows the leading ASCII units of a text to bytes at `out`, which has room for `length`
// bytes, and returns how many units it took. Sixteen units at a time; the last, partial step
// reads the final sixteen (or eight, or four) units again, overlapping what was written, so a
// text of ASCII needs no byte-wise tail.
[[gnu::always_inline]] inline qsizetype writerNarrowAscii(const char16_t *units, qsizetype length, unsigned char *out)
{
    qsizetype i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i aboveAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    auto ascii8 = [&](qsizetype at, __m128i &packed) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        packed = _mm_packus_epi16(eight, eight);
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(eight, aboveAscii), zero)) == 0xFFFF;
    };
    __m128i packed;
    if (length >= 16) {
        // Sixteen units are ASCII when none of their packed bytes has the high bit (a unit from
        // 0x80 to 0x7FFF packs to one that has it) and no unit has bit 15 (one from 0x8000 on,
        // which packs to 0).
        auto narrow16 = [&](qsizetype at) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at + 8));
            const __m128i bytes = _mm_packus_epi16(low, high);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, high), bytes)) != 0)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), bytes);
            return true;
        };
        for (; i + 16 <= length; i += 16) {
            if (!narrow16(i))
                return i;
        }
        if (i < length && narrow16(length - 16))
            i = length;
        return i;
    }
    if (length >= 8) {
        if (!ascii8(0, packed))
            return 0;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), packed);
        if (!ascii8(length - 8, packed))
            return 8;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + length - 8), packed);
        return length;
    }
    if (length >= 4) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(units));
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(units + length - 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(first, last), aboveAscii), zero)) == 0xFFFF) {
            const int head = _mm_cvtsi128_si32(_mm_packus_epi16(first, first));
            const int tail = _mm_cvtsi128_si32(_mm_packus_epi16(last, last));
            std::memcpy(out, &head, sizeof head);
            std::memcpy(out + length - 4, &tail, sizeof tail);
            return length;
        }
    }
#endif
    for (; i + 4 <= length; i += 4) {
        quint64 four;
        std::memcpy(&four, units + i, sizeof four);
        if (four & 0xFF80FF80FF80FF80ULL)
            return i;
        out[i] = static_cast<unsigned char>(units[i]);
        out[i + 1] = static_cast<unsigned char>(units[i + 1]);
        out[i + 2] = static_cast<unsigned char>(units[i + 2]);
        out[i + 3] = static_cast<unsigned char>(units[i + 3]);
    }
    for (; i < length && units[i] < 0x80; ++i)
        out[i] = static_cast<unsigned char>(units[i]);
    return i;
}

// Writes the UTF-8 form of units[i..length) at `out` and returns the end; `room(bytes)` checks
// the room for each character (a no-op where the caller has checked the bound already).
template<class Room>
[[gnu::noinline]] unsigned char *writerUtf8Rest(const char16_t *units, qsizetype i, qsizetype length,
                                                unsigned char *out, Room room)
{
    for (; i < length; ++i) {
        char32_t c = units[i];
        if (c < 0x80) {
            room(out, 1);
            *out++ = static_cast<unsigned char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool paired = c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
            if (paired) {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            } else {
                c = 0xFFFD; // an unpaired surrogate has no UTF-8 form
            }
        }
        if (c < 0x800) {
            room(out, 2);
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            room(out, 3);
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            room(out, 4);
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Whether the bound of three bytes per UTF-16 unit fits between `at` and the end of the buffer.
inline bool writerBoundFits(qsizetype capacity, qsizetype at, qsizetype length)
{
    return at >= 0 && at <= capacity && length <= (capacity - at) / 3;
}

qsizetype writerPutUtf8(char *data, qsizetype capacity, qsizetype at, QStringView text)
{
    const auto *units = text.utf16();
    const qsizetype length = text.size();
    auto *const begin = reinterpret_cast<unsigned char *>(data + at);
    // Three bytes per UTF-16 unit bound the output; only a buffer short of that bound needs
    // per-character checks.
    if (writerBoundFits(capacity, at, length)) {
        const qsizetype ascii = writerNarrowAscii(units, length, begin);
        if (ascii == length)
            return length;
        return writerUtf8Rest(units, ascii, length, begin + ascii, [](unsigned char *, int) {}) - begin;
    }
    return writerUtf8Rest(units, 0, length, begin,
                          [&](unsigned char *out, int bytes) { writerNeed(capacity, at + (out - begin), bytes); })
           - begin;
}

// A text written with every step checked (a buffer short of the bound, or a text beyond the
// 24-bit limits); returns the write position after it.
[[gnu::noinline]] qsizetype writerTextChecked(char *data, qsizetype capacity, int slot, qsizetype at, QStringView text)
{
    writerNeed(capacity, at, 3);
    const qsizetype bytes = writerPutUtf8(data, capacity, at + 3, text);
    writerPutU24(data, capacity, at, bytes);
    writerPutU24(data, capacity, slot, at);
    return at + 3 + bytes;
}

// One text at `at`, its offset into the slot; returns the write position after it. The common
// case is checked once: the slot inside the buffer, the offset within the 24-bit limit, and room
// for the length and the bound of the bytes, whose count then fits 24 bits whenever the length
// does.
[[gnu::always_inline]] inline qsizetype writerText(char *data, qsizetype capacity, int slot, qsizetype at,
                                                   QStringView text)
{
    const qsizetype length = text.size();
    if (slot >= 0 && slot <= capacity - 3 && at >= 0 && at <= ObjectWriter::maxU24 && length <= ObjectWriter::maxU24 / 3
        && 3 * (length + 1) <= capacity - at) [[likely]] {
        auto *out = reinterpret_cast<unsigned char *>(data + at + 3);
        qsizetype bytes = writerNarrowAscii(text.utf16(), length, out);
        if (bytes < length) [[unlikely]]
            bytes = writerUtf8Rest(text.utf16(), bytes, length, out + bytes, [](unsigned char *, int) {}) - out;
        writerStoreU24(data + at, bytes);
        writerStoreU24(data + slot, at);
        return at + 3 + bytes;
    }
    return writerTextChecked(data, capacity, slot, at, text);
}

// The header and the zeroed static part of an object at `data`, with `capacity` bytes of room.
inline void writerBegin(char *data, qsizetype capacity, int staticSize)
{
    if (staticSize < 2 || staticSize > ObjectWriter::maxStaticSize) [[unlikely]]
        ObjectStoreError::throwRange("Static size out of range");
    writerNeed(capacity, 0, staticSize);
    data[0] = char(staticSize & 0xFF);
    data[1] = char((staticSize >> 8) & 0xFF);
    writerZero(data + 2, staticSize - 2);
}

// A list's count at `at`, its offset into the slot and its zeroed entry table; returns the
// table's position.
inline qsizetype writerBeginList(char *data, qsizetype capacity, qsizetype at, int slot, qsizetype count)
{
    writerPutU24(data, capacity, at, count);
    writerPutU24(data, capacity, slot, at);
    writerNeed(capacity, at + 3, 3 * count);
    writerZero(data + at + 3, 3 * count);
    return at + 3;
}

// Asks for the bytes of the texts among the direct members of the record at `base`.
inline void writerPrefetchTexts(const char *base, const DirectMember *members, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (members[i].kind == DirectMember::Kind::Text)
            ObjectWriter::prefetchText(*reinterpret_cast<const QString *>(base + members[i].offset));
        else if (members[i].kind == DirectMember::Kind::OptionalText) {
            if (const auto &text = *reinterpret_cast<const std::optional<QString> *>(base + members[i].offset))
                ObjectWriter::prefetchText(*text);
        }
        // A loop of prefetches alone counts as one without effects, which the optimizer drops.
        __asm__ volatile("");
    }
}

// The direct members of the record at `base` into the object at `data`, whose dynamic part is
// written from `position` on; returns the position after them.
[[gnu::always_inline]] inline qsizetype writerDirect(char *data, qsizetype capacity, qsizetype position,
                                                     const char *base, const DirectMember *members,
                                                     const int *slotOffsets, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        const char *const member = base + members[i].offset;
        const int slot = slotOffsets[i];
        const DirectMember::Kind kind = members[i].kind;
        // Texts first, by one test, and through one copy of the text writer.
        if (kind == DirectMember::Kind::Text || kind == DirectMember::Kind::OptionalText) [[likely]] {
            const QString *text = reinterpret_cast<const QString *>(member);
            if (kind == DirectMember::Kind::OptionalText) {
                const auto &optional = *reinterpret_cast<const std::optional<QString> *>(member);
                if (!optional)
                    continue;
                text = &*optional;
            }
            position = writerText(data, capacity, slot, position, *text);
            continue;
        }
        switch (kind) {
        case DirectMember::Kind::Text:
        case DirectMember::Kind::OptionalText: break;
        case DirectMember::Kind::Boolean:
            writerNeed(capacity, slot, 1);
            data[slot] = *reinterpret_cast<const bool *>(member) ? 2 : 1;
            break;
        case DirectMember::Kind::OptionalBoolean:
            if (const auto &value = *reinterpret_cast<const std::optional<bool> *>(member)) {
                writerNeed(capacity, slot, 1);
                data[slot] = *value ? 2 : 1;
            }
            break;
        case DirectMember::Kind::None: break;
        }
    }
    return position;
}

} // namespace

void ObjectWriter::need(qsizetype at, qsizetype bytes) const
{
    writerNeed(m_capacity, at, bytes);
}

void ObjectWriter::putU24(qsizetype at, qsizetype value)
{
    writerPutU24(m_data, m_capacity, at, value);
}

ObjectWriter::ObjectWriter(char *data, qsizetype capacity, int staticSize)
    : m_data(data), m_capacity(capacity), m_staticSize(staticSize), m_position(staticSize)
{
    writerBegin(data, capacity, staticSize);
}

void ObjectWriter::writeBool(int slot, bool value)
{
    writerNeed(m_capacity, slot, 1);
    m_data[slot] = value ? 2 : 1;
}

void ObjectWriter::writeByte(int slot, quint8 value)
{
    writerNeed(m_capacity, slot, 1);
    m_data[slot] = char(value);
}

void ObjectWriter::writeDateTimeMicros(int slot, qint64 micros)
{
    writerNeed(m_capacity, slot, 8);
    const auto bits = quint64(micros);
    for (int i = 0; i < 8; ++i)
        m_data[slot + i] = char((bits >> (8 * i)) & 0xFF);
}

void ObjectWriter::writeNumber(int slot, std::optional<double> value)
{
    // An absent number, and a NaN, hold the quiet NaN.
    const double number = value && !std::isnan(*value) ? *value : std::numeric_limits<double>::quiet_NaN();
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    writerNeed(m_capacity, slot, 8);
    for (int i = 0; i < 8; ++i)
        m_data[slot + i] = char((bits >> (8 * i)) & 0xFF);
}

qsizetype ObjectWriter::putUtf8(qsizetype at, QStringView text)
{
    return writerPutUtf8(m_data, m_capacity, at, text);
}

void ObjectWriter::writeText(int slot, QStringView text)
{
    m_position = writerText(m_data, m_capacity, slot, m_position, text);
}

void ObjectWriter::writeDirect(const void *record, const DirectMember *members, const int *slotOffsets, qsizetype count)
{
    // The record's schema has asked for the texts' bytes before its first value was written.
    const char *const base = static_cast<const char *>(record);
    m_position = writerDirect(m_data, m_capacity, m_position, base, members, slotOffsets, count);
}

void ObjectWriter::writeDirectList(int slot, const void *first, qsizetype count, qsizetype stride,
                                   const DirectRecordType &type)
{
    const qsizetype table = writerBeginList(m_data, m_capacity, m_position, slot, count);
    const char *const records = static_cast<const char *>(first);
    for (qsizetype i = m_listTextsPrefetched; i < count; ++i)
        writerPrefetchTexts(records + i * stride, type.members, type.count);
    qsizetype position = table + 3 * count;
    for (qsizetype i = 0; i < count; ++i) {
        // Each element is an object of its own: offsets from its first byte, checks against the
        // room left after it.
        char *const element = m_data + position;
        const qsizetype room = m_capacity - position;
        writerBegin(element, room, type.staticSize);
        const qsizetype length = writerDirect(element, room, type.staticSize, records + i * stride, type.members,
                                              type.slotOffsets, type.count);
        writerPutU24(m_data, m_capacity, table + 3 * i, length + 1);
        position += length;
    }
    m_position = position;
}

ObjectWriter ObjectWriter::beginEmbedded(int embeddedStaticSize)
{
    writerNeed(m_capacity, m_position, 3);
    return ObjectWriter(m_data + m_position + 3, m_capacity - m_position - 3, embeddedStaticSize);
}

void ObjectWriter::endEmbedded(int slot, const ObjectWriter &embedded)
{
    const qsizetype at = m_position;
    writerPutU24(m_data, m_capacity, at, embedded.position());
    writerPutU24(m_data, m_capacity, slot, at);
    m_position = at + 3 + embedded.position();
}

qsizetype ObjectWriter::beginList(int slot, qsizetype count)
{
    const qsizetype table = writerBeginList(m_data, m_capacity, m_position, slot, count);
    m_position = table + 3 * count;
    return table;
}

void ObjectWriter::writeListText(qsizetype table, qsizetype index, QStringView text)
{
    const qsizetype bytes = writerPutUtf8(m_data, m_capacity, m_position, text);
    writerPutU24(m_data, m_capacity, table + 3 * index, bytes + 1);
    m_position += bytes;
}

ObjectWriter ObjectWriter::beginListElement(int elementStaticSize)
{
    return ObjectWriter(m_data + m_position, m_capacity - m_position, elementStaticSize);
}

void ObjectWriter::endListElement(qsizetype table, qsizetype index, const ObjectWriter &element)
{
    writerPutU24(m_data, m_capacity, table + 3 * index, element.position() + 1);
    m_position += element.position();
}

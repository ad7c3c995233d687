#include "object_writer.h"

#include "data/store/object_store_error.h"

#include <QStringView>

#include <cmath>
#include <cstring>
#include <limits>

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

inline void writerPutU24(char *data, qsizetype capacity, qsizetype at, qsizetype value)
{
    if (value < 0 || value > ObjectWriter::maxU24) [[unlikely]]
        ObjectStoreError::throwRange("Value exceeds the 24-bit limit of the object layout");
    writerNeed(capacity, at, 3);
    data[at] = char(value & 0xFF);
    data[at + 1] = char((value >> 8) & 0xFF);
    data[at + 2] = char((value >> 16) & 0xFF);
}

qsizetype writerPutUtf8(char *data, qsizetype capacity, qsizetype at, QStringView text)
{
    const auto *units = text.utf16();
    const qsizetype length = text.size();
    // Three bytes per UTF-16 unit bound the output; only a buffer short of that bound needs
    // per-character checks.
    const bool checked = at + 3 * length > capacity;
    auto *out = reinterpret_cast<unsigned char *>(data + at);
    const auto *begin = out;
    auto room = [&](int bytes) {
        if (checked)
            writerNeed(capacity, at + (out - begin), bytes);
    };
    qsizetype i = 0;
    if (!checked) {
        // Most catalog texts are ASCII: narrow runs of units below U+0080 sixteen, then four at a
        // time, up to the first unit that needs more than one byte.
#if defined(__SSE2__) || defined(_M_X64)
        const __m128i aboveAscii = _mm_set1_epi16(short(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= length; i += 16) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i + 8));
            const __m128i wide = _mm_and_si128(_mm_or_si128(low, high), aboveAscii);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, zero)) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(low, high));
            out += 16;
        }
        if (i + 8 <= length) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(eight, aboveAscii), zero)) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(eight, eight));
                out += 8;
                i += 8;
            }
        }
#endif
        for (; i + 4 <= length; i += 4) {
            quint64 four;
            std::memcpy(&four, units + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80ULL)
                break;
            out[0] = static_cast<unsigned char>(units[i]);
            out[1] = static_cast<unsigned char>(units[i + 1]);
            out[2] = static_cast<unsigned char>(units[i + 2]);
            out[3] = static_cast<unsigned char>(units[i + 3]);
            out += 4;
        }
    }
    for (; i < length; ++i) {
        char32_t c = units[i];
        if (c < 0x80) {
            room(1);
            *out++ = static_cast<unsigned char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool paired = c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00
                && units[i + 1] <= 0xDFFF;
            if (paired) {
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            } else {
                c = 0xFFFD; // an unpaired surrogate has no UTF-8 form
            }
        }
        if (c < 0x800) {
            room(2);
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            room(3);
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            room(4);
            *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    return out - begin;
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
    if (staticSize < 2 || staticSize > maxStaticSize)
        ObjectStoreError::throwRange("Static size out of range");
    writerNeed(m_capacity, 0, staticSize);
    m_data[0] = char(staticSize & 0xFF);
    m_data[1] = char((staticSize >> 8) & 0xFF);
    std::memset(m_data + 2, 0, size_t(staticSize - 2));
}

void ObjectWriter::writeBool(int slot, bool value)
{
    writerNeed(m_capacity, slot, 1);
    m_data[slot] = value ? 2 : 1;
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
    const qsizetype at = m_position;
    writerNeed(m_capacity, at, 3);
    const qsizetype bytes = writerPutUtf8(m_data, m_capacity, at + 3, text);
    writerPutU24(m_data, m_capacity, at, bytes);
    writerPutU24(m_data, m_capacity, slot, at);
    m_position = at + 3 + bytes;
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
    const qsizetype at = m_position;
    writerPutU24(m_data, m_capacity, at, count);
    writerPutU24(m_data, m_capacity, slot, at);
    writerNeed(m_capacity, at + 3, 3 * count);
    std::memset(m_data + at + 3, 0, size_t(3 * count));
    m_position = at + 3 + 3 * count;
    return at + 3;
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

#pragma once

#include <QString>

#include <limits>
#include <optional>

struct DirectMember;
struct DirectRecordType;

// Writes one stored object into a buffer that the caller owns: bytes 0-1 hold the static size S,
// bytes 2 to S-1 the property slots, and the variable-length values follow from S on. Every
// write is checked against the end of the buffer and against the layout's 24-bit limits; either
// failure raises ObjectStoreError (range).
class ObjectWriter final {
public:
    ObjectWriter(char *data, qsizetype capacity, int staticSize);

    [[nodiscard]] qsizetype position() const { return m_position; }
    [[nodiscard]] int staticSize() const { return m_staticSize; }
    [[nodiscard]] const char *data() const { return m_data; }

    void writeBool(int slot, bool value);
    // One byte, as it stands.
    void writeByte(int slot, quint8 value);
    // Microseconds since 1970-01-01 UTC; the smallest 64-bit value marks an absent instant.
    void writeDateTimeMicros(int slot, qint64 micros);
    // An 8-byte IEEE 754 number, little-endian; none is written as the quiet NaN.
    void writeNumber(int slot, std::optional<double> value);
    void writeText(int slot, QStringView text);
    // The `count` properties at `members` of the record at `record`, in that order, property i
    // into the slot `slotOffsets[i]`. The caller asks for the bytes of the texts among them
    // beforehand (RecordSchema::prefetch).
    void writeDirect(const void *record, const DirectMember *members, const int *slotOffsets, qsizetype count);

    // An embedded record: begin returns the writer of the embedded object, end links it in.
    [[nodiscard]] ObjectWriter beginEmbedded(int embeddedStaticSize);
    void endEmbedded(int slot, const ObjectWriter &embedded);

    // Asks for the memory of a text's units ahead of writing it: every line they lie on.
    static void prefetchText(const QString &text) { prefetchBytes(text.constData(), 2 * size_t(text.size())); }

    // Asks for every cache line of the `bytes` bytes at `at`, into the second-level cache. The
    // batch encoders ask a record or more ahead for some fifty scattered lines a record: a request
    // into the first level holds one of its few miss buffers until its line comes, so that with
    // that many in flight the requests themselves wait for a buffer, while the second level keeps
    // many more in flight and is near enough for the write that reads them.
    static void prefetchBytes(const void *at, size_t bytes)
    {
        // The first and the last line, and the lines between them: most texts lie on one or two.
        const quintptr first = quintptr(at) & ~quintptr(63);
        const quintptr last = (quintptr(at) + (bytes ? bytes - 1 : 0)) & ~quintptr(63);
        __builtin_prefetch(reinterpret_cast<const void *>(first), 0, 2);
        if (last == first)
            return;
        __builtin_prefetch(reinterpret_cast<const void *>(last), 0, 2);
        for (quintptr line = first + 64; line < last; line += 64) {
            __builtin_prefetch(reinterpret_cast<const void *>(line), 0, 2);
            // A loop of prefetches alone counts as one without effects, which the optimizer drops.
            __asm__ volatile("");
        }
    }

    // Tells the writer that its caller has asked for the texts of the first `elements` elements of
    // each list it writes (a batch encoder asks for them a record ahead), so that writeDirectList
    // asks only for those of the elements after them.
    void setListTextsPrefetched(qsizetype elements) { m_listTextsPrefetched = elements; }

    // A list of `count` records of a type made of direct members only, the first at `first` and
    // each next one `stride` bytes further: the list's count, entry table and elements in one call.
    void writeDirectList(int slot, const void *first, qsizetype count, qsizetype stride, const DirectRecordType &type);

    // A list: beginList writes the count and reserves the entry table and returns the table's
    // position, which the element calls take.
    qsizetype beginList(int slot, qsizetype count);
    void writeListText(qsizetype table, qsizetype index, QStringView text);
    [[nodiscard]] ObjectWriter beginListElement(int elementStaticSize);
    void endListElement(qsizetype table, qsizetype index, const ObjectWriter &element);

    static constexpr qint64 absentDateTime = std::numeric_limits<qint64>::min();
    static constexpr qsizetype maxU24 = 0xFFFFFF;
    static constexpr int maxStaticSize = 0xFFFF;

private:
    void need(qsizetype at, qsizetype bytes) const;
    void putU24(qsizetype at, qsizetype value);
    // Writes the UTF-8 form of the text at `at` and returns its byte count.
    qsizetype putUtf8(qsizetype at, QStringView text);

    char *m_data;
    qsizetype m_capacity;
    int m_staticSize;
    qsizetype m_position;
    qsizetype m_listTextsPrefetched = 0;
};

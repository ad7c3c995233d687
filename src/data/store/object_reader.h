#pragma once

#include <QString>

#include <optional>

struct DirectMember;
struct DirectRecordType;

// Reads one stored object: its static size from bytes 0-1, its slots and the values they point
// to. Slots at or beyond the static size read as absent (objects stored under an older, smaller
// schema). Bytes that contradict the layout raise ObjectStoreError: range for offsets, lengths and
// instants out of bounds, format for text that is not well-formed UTF-8. Nothing is copied except
// the decoded texts.
class ObjectReader final {
public:
    ObjectReader(const char *data, qsizetype size);

    [[nodiscard]] int staticSize() const { return m_staticSize; }
    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] const char *data() const { return m_data; }

    [[nodiscard]] bool readBool(int slot) const;
    // The same slot, none when it holds no value (byte 0 or outside the static part).
    [[nodiscard]] std::optional<bool> readOptionalBool(int slot) const;
    // A one-byte slot; none when it lies outside the static part.
    [[nodiscard]] std::optional<quint8> readByte(int slot) const;
    // Microseconds since 1970-01-01 UTC, or none for the absent marker.
    [[nodiscard]] std::optional<qint64> readDateTimeMicros(int slot) const;
    // An 8-byte number; none for a NaN (the absent marker) or a slot outside the static part.
    [[nodiscard]] std::optional<double> readNumber(int slot) const;
    [[nodiscard]] std::optional<QString> readText(int slot) const;
    [[nodiscard]] std::optional<ObjectReader> readEmbedded(int slot) const;
    // The `count` properties at `members` into the record at `record`, property i from the slot
    // `slotOffsets[i]`, as readText, readBool and readOptionalBool read them; an absent text or
    // optional boolean leaves the member as it is.
    void readDirect(void *record, const DirectMember *members, const int *slotOffsets, qsizetype count) const;
    // Asks the processor for the bytes that reading the same slot of the object stored right after
    // this one would need first: its header and, guessing that it is laid out like this one, the
    // value at the offset this object's slot holds. Callers reading a few properties of each of
    // many objects of one type stored back to back (a batch) then find them in the cache; a wrong
    // guess costs only the request.
    void prefetchFollowing(int slot) const;

    // Walks a stored list element by element.
    class ListCursor final {
    public:
        [[nodiscard]] qsizetype count() const { return m_count; }
        // The next element of a list of texts; an absent element (entry 0) gives none.
        std::optional<QString> nextText();
        // The next element of a list of records; an absent element (entry 0) gives none.
        std::optional<ObjectReader> nextObject();
        // The remaining elements of a list of records of a type made of direct members only, into
        // the records at `first` and every `stride` bytes further, one per element, as readDirect
        // reads them; an absent element leaves its record as it is.
        void readDirect(void *first, qsizetype stride, const DirectRecordType &type);

    private:
        friend class ObjectReader;
        ListCursor(const char *data, qsizetype size, qsizetype table, qsizetype count);
        // The next element's bytes; none for an absent element.
        std::optional<QByteArrayView> nextEntry();

        const char *m_data;
        qsizetype m_size;
        qsizetype m_table;
        qsizetype m_count;
        qsizetype m_index = 0;
        qsizetype m_position;
    };
    [[nodiscard]] std::optional<ListCursor> readList(int slot) const;

    // Strict UTF-8 decoding (no overlong forms, surrogates or values above U+10FFFF).
    static QString decodeUtf8(const char *bytes, qsizetype size);
    static constexpr qint64 maxMicros = 8'640'000'000'000'000'000LL;

private:
    // Where the bytes of a length-prefixed value start (none when absent), and their length.
    [[nodiscard]] std::optional<qsizetype> valueAt(int slot, qsizetype &length) const;

    const char *m_data;
    qsizetype m_size;
    int m_staticSize;
};

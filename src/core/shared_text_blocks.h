#pragma once

#include <QString>

#include <array>

// Short texts made in bulk (a decoded catalog or product list holds hundreds of thousands of
// them) share blocks of memory, one block per run of texts on each thread, instead of one
// allocation each. A text made here is an ordinary QString: it ends in its own terminator, keeps
// its block alive while it lives, and the first write to it copies it out of the block.
class SharedTextBlocks final {
public:
    // The longest text, in UTF-16 code units, that shares a block; longer ones get their own.
    static constexpr qsizetype maxSharedUnits = 256;

    // Room for a text of at most `units` code units on this thread's block, or nullptr when the
    // text is too long to share one. Nothing is taken until commit.
    [[nodiscard]] static char16_t *reserve(qsizetype units);
    // The text of the `units` code units written at `at`, which reserve gave on this thread with
    // at least that room.
    [[nodiscard]] static QString commit(char16_t *at, qsizetype units);

    // The text that `convert` writes from `size` bytes: it is given room for `size` code units
    // and returns how many it wrote. One look-up of this thread's block instead of the two of
    // reserve and commit; a text too long to share gets its own memory. Should convert throw,
    // nothing is taken.
    using Converter = qsizetype (*)(const char *bytes, qsizetype size, char16_t *out);
    [[nodiscard]] static QString convert(const char *bytes, qsizetype size, Converter convert);

    // ASCII bytes as a text; the bytes must all lie below 0x80.
    [[nodiscard]] static QString fromAscii(const char *bytes, qsizetype size);

    // The text of one ASCII unit (below 0x80). Every converter here maps an ASCII byte to that
    // unit, so texts of one such byte are not converted at all: their units are kept for the life
    // of the program, as a literal's are, and such a text takes no room of a block and holds no
    // reference, so that dropping it takes no atomic step.
    [[nodiscard]] static bool isAsciiUnit(const char *bytes, qsizetype size)
    {
        return size == 1 && static_cast<unsigned char>(*bytes) < 0x80;
    }
    [[nodiscard]] static QString asciiUnit(char unit)
    {
        return QString(QStringPrivate(nullptr, const_cast<char16_t *>(asciiUnitAt(unit)), 1));
    }

    // This thread's block, looked up once for a run of texts made one after another (the look-up
    // of a thread-local value in a shared library is a call of its own). The run must stay on the
    // thread that made it.
    class Run final {
    public:
        Run();
        // As convert above, on the block found when the run was made.
        template<class Convert>
        [[nodiscard]] QString convert(const char *bytes, qsizetype size, Convert convert);

        // As convert above, into `text`. A text that holds no memory of its own (null, as the
        // texts of a record made with the defaults are, or a literal) is made again in place, with
        // no text to move from and destroy.
        template<class Convert>
        [[gnu::always_inline]] inline void convertInto(QString &text, const char *bytes, qsizetype size,
                                                       Convert convert);

        // A thread's block and how much of it is taken (the state behind every call of this class).
        struct Block {
            QTypedArrayData<char16_t> *header = nullptr;
            char16_t *units = nullptr;
            qsizetype used = 0;
            int credits = 0;
            // The block left before this one, still holding its own reference: taken again once
            // its texts are gone, instead of a new one.
            QTypedArrayData<char16_t> *spareHeader = nullptr;
            char16_t *spareUnits = nullptr;
        };
        static constexpr qsizetype blockUnits = 2048;

    private:
        // Makes `text`, which holds no memory of its own, the `units` code units at `at` in the
        // block of `header`, taking one of the block's references. Its fields are set in place: a
        // QString made from a temporary QStringPrivate would destroy the emptied temporary
        // through a call.
        [[gnu::always_inline]] static void place(QString &text, QTypedArrayData<char16_t> *header, char16_t *at,
                                                 qsizetype units)
        {
            QStringPrivate &data = text.data_ptr();
            data.d = header;
            data.ptr = at;
            data.size = units;
        }
        // Makes `text`, which holds no memory of its own, the conversion of the `size` bytes
        // (at most maxSharedUnits) on this run's block: the one step convert and convertInto share.
        template<class Convert>
        [[gnu::always_inline]] inline void share(QString &text, const char *bytes, qsizetype size, Convert convert);
        [[nodiscard]] static QString own(const char *bytes, qsizetype size, Converter convert);
        static void renew(Block &block);
        Block *m_block;
    };

private:
    // The kept units of asciiUnit, each with its terminator.
    [[nodiscard]] static const char16_t *asciiUnitAt(char unit)
    {
        return s_asciiUnits[static_cast<unsigned char>(unit)].data();
    }
    static const std::array<std::array<char16_t, 2>, 128> s_asciiUnits;
};

template<class Convert>
QString SharedTextBlocks::Run::convert(const char *bytes, qsizetype size, Convert convert)
{
    if (size == 0)
        return QString::fromLatin1("", 0);
    if (size > maxSharedUnits || size < 0) [[unlikely]]
        return own(bytes, size, convert);
    if (isAsciiUnit(bytes, size))
        return asciiUnit(*bytes);
    QString text;
    share(text, bytes, size, convert);
    return text;
}

template<class Convert>
void SharedTextBlocks::Run::convertInto(QString &text, const char *bytes, qsizetype size, Convert convert)
{
    // One test for the common case: a text that owns nothing, of two units to the most a block takes.
    if (text.data_ptr().d_ptr() != nullptr || quint64(size) - 2 > quint64(maxSharedUnits) - 2) [[unlikely]] {
        if (text.data_ptr().d_ptr() == nullptr && isAsciiUnit(bytes, size))
            place(text, nullptr, const_cast<char16_t *>(asciiUnitAt(*bytes)), 1);
        else
            text = this->convert(bytes, size, convert);
        return;
    }
    share(text, bytes, size, convert);
}

template<class Convert>
void SharedTextBlocks::Run::share(QString &text, const char *bytes, qsizetype size, Convert convert)
{
    Block &block = *m_block;
    if (block.credits == 0 || block.used + size + 1 > blockUnits) [[unlikely]]
        renew(block);
    char16_t *const at = block.units + block.used;
    const qsizetype units = convert(bytes, size, at); // may throw: nothing is taken yet
    if (units == 0) [[unlikely]] {
        text = QString::fromLatin1("", 0);
        return;
    }
    at[units] = u'\0';
    block.used += units + 1;
    --block.credits;
    // The text owns nothing, so there is nothing to release: the new one takes its place.
    place(text, block.header, at, units);
}

#pragma once

#include <QString>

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

    // ASCII bytes as a text; the bytes must all lie below 0x80.
    [[nodiscard]] static QString fromAscii(const char *bytes, qsizetype size);

    class Block;
    // This thread's block, for a caller that makes many texts in a row: the calls on it are
    // inline and find the block once rather than once per text.
    [[nodiscard]] static Block &local();
};

// One thread's current block. While it is current it holds, besides its own reference, one
// reference for every text it may still give out, so that making a text takes no atomic step:
// the text takes one of those. When the block is full, the unused ones are given back at once.
class SharedTextBlocks::Block final {
public:
    Block() = default;
    ~Block();
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    [[nodiscard]] char16_t *reserve(qsizetype units)
    {
        if (units > maxSharedUnits || units < 0)
            return nullptr;
        if (m_credits == 0 || m_used + units + 1 > blockUnits) [[unlikely]]
            renew();
        return m_block.data() + m_used;
    }

    [[nodiscard]] QString commit(char16_t *at, qsizetype units)
    {
        Q_ASSERT(at == m_block.data() + m_used && m_credits > 0);
        if (units == 0)
            return empty(); // empty, not null, and no share of the block
        at[units] = u'\0';
        m_used += units + 1;
        --m_credits;
        return QString(QStringPrivate(m_block.d_ptr(), at, units));
    }

    static constexpr qsizetype blockUnits = 2048;

private:
    void renew();
    void giveBackCredits();
    static QString empty();

    QStringPrivate m_block;
    qsizetype m_used = 0;
    // A text takes at least two units (one and its terminator): a block never gives out more.
    static constexpr int creditsPerBlock = int(blockUnits / 2);
    int m_credits = 0;
};

/*
 * Builds the folded copies of a record's texts and then moves many records' copies into one
 * buffer. The add methods append to strings each record owns, every part led by a NUL; pack
 * replaces these strings with views into shared memory, so it belongs after the last addition. The
 * amount and the tag stay outside that buffer.
 */
#include "functions/folded_search_texts.h"

#include "functions/text_folding.h"

namespace {

const QChar kFoldedTextsSeparator(u'\0');

} // namespace

void FoldedSearchTexts::addWords(const std::optional<QString> &text)
{
    if (text)
        addWords(*text);
}

void FoldedSearchTexts::addWords(const QString &text)
{
    m_words += kFoldedTextsSeparator;
    m_words += TextFolding::searchCopy(text).trimmed();
}

void FoldedSearchTexts::addExact(const std::optional<QString> &text)
{
    if (!text)
        return;
    m_exact += kFoldedTextsSeparator;
    m_exact += *text;
}

void FoldedSearchTexts::setAmount(const QString &text)
{
    m_amount = TextFolding::searchCopy(text).trimmed();
}

void FoldedSearchTexts::pack(const QList<FoldedSearchTexts *> &texts)
{
    qsizetype total = 0;
    for (const FoldedSearchTexts *t : texts)
        total += t->m_words.size() + t->m_exact.size();
    auto buffer = std::make_shared<QString>();
    buffer->reserve(total);
    for (const FoldedSearchTexts *t : texts) {
        buffer->append(t->m_words);
        buffer->append(t->m_exact);
    }
    // Filled: it never changes again, and each text reads its own stretch of it.
    const QChar *at = buffer->constData();
    const std::shared_ptr<const QString> packed = std::move(buffer);
    // fromRawData copies nothing, so the views are valid only while m_packed keeps the buffer.
    // With sizes 5 and 3, the first text reads offsets 0 to 4 and 5 to 7, and the next starts at
    // 8.
    for (FoldedSearchTexts *t : texts) {
        const qsizetype words = t->m_words.size();
        const qsizetype exact = t->m_exact.size();
        t->m_words = QString::fromRawData(at, words);
        t->m_exact = QString::fromRawData(at + words, exact);
        at += words + exact;
        t->m_packed = packed;
    }
}

void FoldedSearchTexts::setTag(const QString &text)
{
    // A copy of its own, made with the other texts: the record's text lies elsewhere.
    m_tag = QString(text.constData(), text.size());
}

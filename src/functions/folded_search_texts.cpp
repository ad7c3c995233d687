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

void FoldedSearchTexts::setTag(const QString &text)
{
    // A copy of its own, made with the other texts: the record's text lies elsewhere.
    m_tag = QString(text.constData(), text.size());
}

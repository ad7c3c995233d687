#include "functions/folded_search_query.h"

#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"

FoldedSearchQuery::FoldedSearchQuery(const QString &query, const std::optional<QString> &amountQuery)
    : m_exact(query.trimmed()), m_folded(TextFolding::searchCopy(m_exact).trimmed())
{
    if (amountQuery)
        m_amount = TextFolding::searchCopy(*amountQuery).trimmed();
    const QChar separator(u'\0');
    m_usable = !m_folded.isEmpty() && !m_exact.contains(separator) && !m_folded.contains(separator)
               && !(m_amount && (m_amount->isEmpty() || m_amount->contains(separator)));
}

bool FoldedSearchQuery::matches(const FoldedSearchTexts &texts) const
{
    if (StringAdvancedContains::containsFoldedQuery(texts.words(), m_folded))
        return true;
    if (!texts.exact().isEmpty() && texts.exact().contains(m_exact))
        return true;
    return m_amount && texts.amount() && StringAdvancedContains::containsFoldedQuery(*texts.amount(), *m_amount);
}

bool FoldedSearchQuery::narrows(const FoldedSearchQuery &earlier) const
{
    // A match of the longer query starts where the shorter one matches too; an amount form that
    // is gone leaves only texts the shorter query was matched against as well.
    return m_usable && earlier.m_usable && m_folded.startsWith(earlier.m_folded) && m_exact.startsWith(earlier.m_exact)
           && (!m_amount || (earlier.m_amount && m_amount->startsWith(*earlier.m_amount)));
}

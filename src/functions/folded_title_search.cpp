/*
 * Finds the titles matching a query and remembers the result so that a longer query can reuse it.
 * setTitles drops everything derived from the old list, the first matches call after it folds the
 * new titles, and each call leaves its needle and hits for the next.
 */
#include "functions/folded_title_search.h"

#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"

void FoldedTitleSearch::setTitles(const QStringList &titles)
{
    m_titles = titles;
    m_folded = false;
    m_foldedTitles.clear();
    m_buffer.clear();
    m_needle.reset();
    m_hits.clear();
}

void FoldedTitleSearch::fold()
{
    QStringList folded;
    folded.reserve(m_titles.size());
    qsizetype total = 0;
    for (const QString &title : std::as_const(m_titles)) {
        folded.append(TextFolding::searchCopy(title).trimmed());
        total += folded.last().size();
    }
    m_buffer = QString();
    m_buffer.reserve(total);
    for (const QString &text : std::as_const(folded))
        m_buffer.append(text);
    // Filled: the buffer never changes again until the titles do, and each title reads its stretch.
    m_foldedTitles.clear();
    m_foldedTitles.reserve(folded.size());
    const QChar *at = m_buffer.constData();
    // Folded titles "bolt" and "nut" lie as "boltnut": the views start at 0 and 4. A title that
    // folds to nothing still gets an empty view, which keeps the positions equal to those in
    // m_titles.
    for (const QString &text : std::as_const(folded)) {
        m_foldedTitles.append(QString::fromRawData(at, text.size()));
        at += text.size();
    }
    m_folded = true;
}

QList<qsizetype> FoldedTitleSearch::matches(const QString &query)
{
    if (!m_folded)
        fold();
    const QString needle = TextFolding::searchCopy(query).trimmed();
    // A longer query matches only where the shorter one did (at the same word starts).
    const bool narrowing = m_needle && !m_needle->isEmpty() && needle.startsWith(*m_needle);
    QList<qsizetype> hits;
    // After "bo" kept places 2 and 5, "bol" tests just those two; "bl" or a shortened query scans
    // all titles again.
    if (narrowing) {
        hits.reserve(m_hits.size());
        for (const qsizetype index : std::as_const(m_hits))
            if (StringAdvancedContains::containsFoldedQuery(m_foldedTitles.at(index), needle))
                hits.append(index);
    } else {
        hits.reserve(m_foldedTitles.size());
        for (qsizetype index = 0; index < m_foldedTitles.size(); ++index)
            if (StringAdvancedContains::containsFoldedQuery(m_foldedTitles.at(index), needle))
                hits.append(index);
    }
    m_needle = needle;
    m_hits = hits;
    return hits;
}

/*
 * Remembers elided texts and text widths per font and resolution, so a repeated text is looked up
 * instead of measured again. The metrics are not part of the keys, so callers must pass metrics
 * that match the set they got from of().
 */
#include "crm_row_text_measures.h"

#include <QList>

#include <memory>

CrmRowTextMeasures &CrmRowTextMeasures::of(const QFont &font, int dpi)
{
    // Held apart so that a set stays where it is while others are added.
    static QList<std::shared_ptr<CrmRowTextMeasures>> sets;
    for (const std::shared_ptr<CrmRowTextMeasures> &set : std::as_const(sets))
        if (set->m_dpi == dpi && set->m_font == font)
            return *set;
    // Uses new because std::make_shared cannot reach the private constructor.
    sets.append(std::shared_ptr<CrmRowTextMeasures>(new CrmRowTextMeasures(font, dpi)));
    return *sets.last();
}

QString CrmRowTextMeasures::elided(const QFontMetrics &metrics, const QString &text, int width)
{
    const std::pair<QString, int> key(text, width);
    if (const auto found = m_elided.constFind(key); found != m_elided.cend())
        return *found;
    trim();
    return *m_elided.insert(key, metrics.elidedText(text, Qt::ElideRight, width));
}

int CrmRowTextMeasures::advance(const QFontMetrics &metrics, const QString &text)
{
    if (const auto found = m_advances.constFind(text); found != m_advances.cend())
        return *found;
    trim();
    return *m_advances.insert(text, metrics.horizontalAdvance(text));
}

void CrmRowTextMeasures::trim()
{
    // Both hashes share one limit: 4000 elided texts and 96 widths make 4096, so the next new text
    // empties both before it is added.
    if (m_elided.size() + m_advances.size() < maxTexts)
        return;
    m_elided.clear();
    m_advances.clear();
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The titles a search field suggests, matched per keystroke as StringAdvancedContains::containsQuery
// matches each of them, over copies folded once (TextFolding::searchCopy, trimmed) and laid side by
// side in one buffer; a query that only grew at its end tests only the places the one before kept.
class FoldedTitleSearch final {
public:
    // The titles, folded at the first search after.
    void setTitles(const QStringList &titles);
    // The places of the titles that match `query` (trimmed), in the titles' order.
    [[nodiscard]] QList<qsizetype> matches(const QString &query);

private:
    void fold();

    QStringList m_titles;
    bool m_folded = false;
    QString m_buffer;
    QList<QString> m_foldedTitles;
    // The last query's folded needle (none: no search since the titles came) and its places.
    std::optional<QString> m_needle;
    QList<qsizetype> m_hits;
};

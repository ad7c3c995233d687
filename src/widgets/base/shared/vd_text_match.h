#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Text matching of the kit's search and suggestion lists: case and accents never count.
namespace VDTextMatch {

// Lower case without accents.
[[nodiscard]] QString fold(const QString &text);

// True when the query (trimmed, folded) starts a word of the text; an empty query matches
// any text holding a letter, digit or underscore; no query matches everything.
[[nodiscard]] bool containsQuery(const QString &text, const std::optional<QString> &query);

// The (start, length) stretches of the text, in its own indices, where the trimmed query
// occurs, left to right without overlap; none for an empty query.
[[nodiscard]] QList<QPair<int, int>> highlightRanges(const QString &text, const QString &query);

} // namespace VDTextMatch

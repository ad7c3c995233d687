#pragma once

#include <QString>
#include <optional>

// The one search match of every search field.
class StringAdvancedContains final {
public:
    // Query and text are lower-cased, stripped of accents and trimmed; the query, taken literally,
    // must start at a word boundary of the text: a query that starts with a letter or digit
    // matches where it begins a word, one that starts with another character ("(555", "+97")
    // wherever it occurs. An absent query matches every text.
    [[nodiscard]] static bool containsQuery(const QString &text, const std::optional<QString> &query);

    // The same match on texts already folded and trimmed (TextFolding::searchCopy), for callers
    // that fold each text once and match it against many queries.
    [[nodiscard]] static bool containsFoldedQuery(const QString &foldedText, const QString &foldedQuery);

    // Letters and digits of every script and "_".
    [[nodiscard]] static bool isWordCharacter(char32_t c);
};

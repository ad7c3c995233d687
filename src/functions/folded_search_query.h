#pragma once

#include "functions/folded_search_texts.h"

#include <QString>

#include <optional>

// A search query made once per keystroke and matched against the records' FoldedSearchTexts:
// it gives the same answer as StringAdvancedContains::containsQuery over each word text, plain
// QString::contains over each exact text, and containsQuery of the amount form over the amount,
// only scanning texts folded beforehand.
class FoldedSearchQuery final {
public:
    // `query` (trimmed here, as the search takes it); `amountQuery` its amount form when it reads
    // as a number (none: the amount takes no part).
    FoldedSearchQuery(const QString &query, const std::optional<QString> &amountQuery);

    // Whether the folded texts can answer for this query: not for an empty query (or one that
    // folds to nothing) nor for one holding a NUL character; the record's own test answers then.
    [[nodiscard]] bool usable() const { return m_usable; }
    // Whether one record's texts match; only for a usable query.
    [[nodiscard]] bool matches(const FoldedSearchTexts &texts) const;
    // Whether every record this query matches is matched by `earlier` too (the query grew by
    // letters at its end): the records `earlier` kept are the only ones to test.
    [[nodiscard]] bool narrows(const FoldedSearchQuery &earlier) const;

private:
    QString m_exact;
    QString m_folded;
    std::optional<QString> m_amount;
    bool m_usable = false;
};

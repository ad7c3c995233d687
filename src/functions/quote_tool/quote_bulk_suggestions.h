#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The bulk editor's suggestions of product codes: what the caret's word asks for, which codes
// answer it, and how a chosen code is written into the text.
namespace QuoteBulkSuggestions {

// The word before the caret back to the nearest blank or line break, trimmed; empty at the
// start of the text or of a line, and when the word reads as a number.
[[nodiscard]] QString filterAt(const QString &text, int caret);
// The codes, in their order, in which the filter starts a word; none for an empty filter.
[[nodiscard]] QStringList matching(const QStringList &codes, const QString &filter);

struct Written {
    QString text;
    int caret = 0;
    // The rewritten line had words: the list closes and the text is evaluated.
    bool closes = true;
};
// The text with the chosen code written into the caret's line: with the caret at the very end
// the last line becomes the code and a blank (one word or none), the quantity and the code and
// a line break (two words, the first a number), the code and the second word and a line break
// (two words); elsewhere the caret's line likewise without the endings. Three words or more
// stay as they are.
[[nodiscard]] Written write(const QString &text, int caret, const QString &code);

// "\"OLD\" is deprecated, instead use \"NEW\"" in the interface language.
[[nodiscard]] QString deprecationMessage(const QString &current, const QString &former);

} // namespace QuoteBulkSuggestions

/*
 * Supports picking a product code while typing in the bulk text. filterAt extracts the word being
 * typed, matching narrows the codes with it, and write puts the chosen code into the caret's line
 * and reports where the caret goes. The functions keep no state between calls; text and caret are
 * handed in each time. How a line is rewritten depends on its number of words, decided in one
 * helper for both caret cases of write.
 */
#include "quote_bulk_suggestions.h"

#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"

#include <QRegularExpression>

namespace {

bool bulkSuggestionIsNumber(const QString &word)
{
    bool ok = false;
    (void)word.toDouble(&ok);
    return ok;
}

QStringList bulkSuggestionWords(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

// The line rewritten for the code; none when it keeps its text.
std::optional<QString> bulkSuggestionLine(const QStringList &words, const QString &code, bool atEnd)
{
    // With two words the number keeps its place and the other word gives way: "5 AB" becomes "5
    // ABC1" and "AB 5" becomes "ABC1 5". A single word is replaced whatever it is.
    switch (words.size()) {
    case 0: return code;
    case 1: return code + QLatin1Char(' ');
    case 2: {
        const QString line = bulkSuggestionIsNumber(words.at(0)) ? words.at(0) + QLatin1Char(' ') + code
                                                                 : code + QLatin1Char(' ') + words.at(1);
        return atEnd ? line + QLatin1Char('\n') : line;
    }
    default: return std::nullopt;
    }
}

} // namespace

namespace QuoteBulkSuggestions {

QString filterAt(const QString &text, int caret)
{
    // Checked before the character left of the caret is read, since a caret at 0 or beyond the
    // text has none to read.
    if (caret <= 0 || caret > text.size() || text.at(caret - 1) == QLatin1Char('\n'))
        return {};
    int start = caret;
    // Only a space or a line break ends the word; a tab does not, and trimming removes it just at
    // the word's edges.
    while (start > 0 && text.at(start - 1) != QLatin1Char(' ') && text.at(start - 1) != QLatin1Char('\n'))
        --start;
    const QString word = text.mid(start, caret - start).trimmed();
    return bulkSuggestionIsNumber(word) ? QString() : word;
}

QStringList matching(const QStringList &codes, const QString &filter)
{
    QStringList rows;
    if (filter.isEmpty())
        return rows;
    for (const QString &code : codes)
        if (StringAdvancedContains::containsQuery(code, filter))
            rows.append(code);
    return rows;
}

Written write(const QString &text, int caret, const QString &code)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (caret >= text.size()) {
        // The last line is rewritten; one word or none ends in a blank, two in a line break.
        const QStringList words = bulkSuggestionWords(lines.last());
        std::optional<QString> last = bulkSuggestionLine(words, code, true);
        // The helper returns the bare code for an empty line; at the end of the text a blank is
        // added so the quantity can follow directly.
        if (words.size() == 0)
            last = code + QLatin1Char(' ');
        if (!last)
            return {text, int(text.size()), true};
        lines.removeLast();
        // The lines before and the new last line; an empty part is dropped.
        const QString before = lines.join(QLatin1Char('\n'));
        const QString result = before.isEmpty() ? *last : before + QLatin1Char('\n') + *last;
        return {result, int(result.size()), true};
    }
    // The caret's line: the first whose start to end, both included, holds the caret.
    int start = 0;
    int index = 0;
    for (; index < lines.size(); ++index) {
        const int end = start + int(lines.at(index).size());
        if (caret >= start && caret <= end)
            break;
        start = end + 1;
    }
    index = std::min(index, int(lines.size()) - 1);
    const QStringList words = bulkSuggestionWords(lines.at(index));
    const std::optional<QString> line = bulkSuggestionLine(words, code, false);
    if (!line)
        return {text, caret, true};
    lines[index] = *line;
    const QString result = lines.join(QLatin1Char('\n'));
    // The caret lands at the end of the rewritten line, wherever in the line it stood before.
    return {result, start + int(line->size()), !words.isEmpty()};
}

QString deprecationMessage(const QString &current, const QString &former)
{
    return Tr::constantPartcodeIsDeprecatedCustom(former) + Tr::constantInsteadUseCustom(current);
}

} // namespace QuoteBulkSuggestions

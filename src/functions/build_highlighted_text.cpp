/*
 * Cuts a text into plain and highlighted spans around the places where a query occurs, and turns
 * such spans into HTML. The search runs on folded copies of both texts, while a map from folded
 * positions back to the trimmed text decides where the spans begin and end, so the spans keep the
 * original letters. The HTML step takes the finished spans and escapes each one on its own.
 */
#include "functions/build_highlighted_text.h"

#include "constants/app_styles.h"
#include "functions/text_folding.h"

namespace {
// Folds the text character by character, remembering for each folded position the position of
// the given text it came from, so that cuts always fall inside the given text.
QString foldWithMap(const QString &text, QList<qsizetype> &origin)
{
    QString folded;
    origin.clear();
    qsizetype i = 0;
    folded.reserve(text.size());
    origin.reserve(text.size() + 1);
    while (i < text.size()) {
        // An ASCII character folds to itself lower-cased.
        if (const char16_t c = text.at(i).unicode(); c < 0x80) {
            folded += QChar(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
            origin.append(i);
            ++i;
            continue;
        }
        // A surrogate pair is folded as one character, since half a pair has no letter to fold. A
        // high surrogate at the very end counts as one unit.
        const qsizetype width = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = TextFolding::searchCopy(text.mid(i, width));
        // Folding may change the length, so every folded unit gets its own entry. If a character
        // folds to nothing it gets none, and a match just before it then runs on to the next
        // mapped character.
        for (qsizetype k = 0; k < piece.size(); ++k)
            origin.append(i);
        folded += piece;
        i += width;
    }
    // The extra entry lets a match that reaches the end look up its end position.
    origin.append(text.size());
    return folded;
}
} // namespace

QList<HighlightedTextSpan> buildHighlightedText(const QString &givenText, const QString &givenQuery)
{
    const QString text = givenText.trimmed();
    const QString query = givenQuery.trimmed();
    if (query.isEmpty())
        return {{text, false}};
    QList<qsizetype> origin;
    const QString foldedText = foldWithMap(text, origin);
    const QString foldedQuery = TextFolding::searchCopy(query);
    QList<HighlightedTextSpan> spans;
    qsizetype position = 0; // in the folded text
    while (true) {
        // An empty folded query must stop here: it would match at `position` each time and the
        // loop would not move on.
        const qsizetype at = foldedQuery.isEmpty() ? -1 : foldedText.indexOf(foldedQuery, position);
        if (at < 0)
            break;
        const qsizetype start = origin.at(position);
        const qsizetype matchStart = origin.at(at);
        // For "a Bob" and "bob", `at` is 2 and the end is origin[5] = 5, giving "a " plain and
        // "Bob" highlighted.
        const qsizetype matchEnd = origin.at(at + foldedQuery.size());
        if (matchStart > start)
            spans.append({text.mid(start, matchStart - start), false});
        spans.append({text.mid(matchStart, matchEnd - matchStart), true});
        position = at + foldedQuery.size();
        if (position >= foldedText.size())
            return spans;
    }
    spans.append({text.mid(origin.at(position)), false});
    return spans;
}

QString highlightedTextHtml(const QList<HighlightedTextSpan> &spans, const std::optional<QColor> &highlightTextColor)
{
    const AppColors &colors = styles().colors();
    QString html;
    for (const HighlightedTextSpan &span : spans) {
        const QString escaped = span.text.toHtmlEscaped();
        if (!span.highlighted) {
            html += escaped;
            continue;
        }
        QString style = QStringLiteral("background-color:%1;").arg(colors.highlightColor.name());
        if (highlightTextColor)
            style += QStringLiteral("color:%1;").arg(highlightTextColor->name());
        // Both values go in through one `arg` call, so a "%1" inside the text stays as it is.
        html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, escaped);
    }
    return html;
}

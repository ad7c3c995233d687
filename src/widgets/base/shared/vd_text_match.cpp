/*
 * Compares texts after folding them to lower case without accents. Both the yes-or-no match and
 * the highlight search run on folded text. Folding can change the length, so the highlight search
 * maps its hits back through a list that holds the source index of every folded character.
 */
#include "widgets/base/shared/vd_text_match.h"

#include <QRegularExpression>

namespace VDTextMatch {

namespace {

// The folded text and, for each folded character, the index of the character it came from.
struct Folded {
    QString text;
    QList<int> origin;
};

Folded foldWithOrigins(const QString &text)
{
    Folded out;
    for (int i = 0; i < text.size(); ++i) {
        // Decomposition splits "é" into "e" and a non-spacing mark; the mark is dropped and "e" is
        // kept with the index of "é".
        const QString decomposed = QString(text.at(i)).normalized(QString::NormalizationForm_D);
        for (const QChar c : decomposed) {
            if (c.category() == QChar::Mark_NonSpacing)
                continue;
            out.text += c.toLower();
            out.origin << i;
        }
    }
    return out;
}

} // namespace

QString fold(const QString &text)
{
    return foldWithOrigins(text).text;
}

bool containsQuery(const QString &text, const std::optional<QString> &query)
{
    if (!query)
        return true;
    const QString t = fold(text.trimmed());
    const QString q = fold(query->trimmed());
    if (t.isEmpty())
        return false;
    if (q.isEmpty()) {
        static const QRegularExpression word(QStringLiteral("[\\w]"), QRegularExpression::UseUnicodePropertiesOption);
        return word.match(t).hasMatch();
    }
    // A hit inside a word does not end the search: for "na" in "banana nap" the hits at 2 and 4
    // follow a letter, and the one at 7 follows a space and matches.
    for (qsizetype at = t.indexOf(q); at >= 0; at = t.indexOf(q, at + 1)) {
        const bool boundary = at == 0 || !(t.at(at - 1).isLetterOrNumber() || t.at(at - 1) == u'_');
        if (boundary)
            return true;
    }
    return false;
}

QList<QPair<int, int>> highlightRanges(const QString &text, const QString &query)
{
    QList<QPair<int, int>> ranges;
    const QString q = fold(query.trimmed());
    // The loop below advances by the query's length, so an empty query would keep it in place.
    if (q.isEmpty())
        return ranges;
    const Folded f = foldWithOrigins(text);
    for (qsizetype at = f.text.indexOf(q); at >= 0; at = f.text.indexOf(q, at + q.size())) {
        const int start = f.origin.at(at);
        // The end is taken from the last matched character, so marks dropped in between are
        // covered: "e", a combining accent and "a" have origins 0 and 2, and "ea" gives start 0,
        // length 3.
        const int end = f.origin.at(at + q.size() - 1) + 1;
        ranges << qMakePair(start, end - start);
    }
    return ranges;
}

} // namespace VDTextMatch

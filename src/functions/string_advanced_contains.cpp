#include "functions/string_advanced_contains.h"

#include "functions/text_folding.h"

namespace {
char32_t codePointBefore(const QString &text, qsizetype index)
{
    if (index <= 0)
        return 0;
    const QChar last = text.at(index - 1);
    if (last.isLowSurrogate() && index >= 2 && text.at(index - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(index - 2), last);
    return last.unicode();
}

char32_t codePointAt(QStringView text, qsizetype index)
{
    const QChar first = text.at(index);
    if (first.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(index + 1));
    return first.unicode();
}

bool hasWordCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (StringAdvancedContains::isWordCharacter(codePointAt(text, i)))
            return true;
    }
    return false;
}
} // namespace

bool StringAdvancedContains::isWordCharacter(char32_t c)
{
    if (c == U'_')
        return true;
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_NonSpacing: return true;
    default: return false;
    }
}

namespace {
bool containsAtWordBoundary(const QString &haystack, QStringView needle, Qt::CaseSensitivity cs);
} // namespace

bool StringAdvancedContains::containsQuery(const QString &text, const std::optional<QString> &query)
{
    if (!query)
        return true;
    // An ASCII text and query fold to themselves lower-cased: matching them without regard to
    // case finds the same places without making the copies. The text's blanks at both ends
    // change no boundary the trimmed query can meet.
    const QStringView trimmed = QStringView(*query).trimmed();
    if (TextFolding::isAscii(text) && TextFolding::isAscii(trimmed))
        return containsAtWordBoundary(text, trimmed, Qt::CaseInsensitive);
    return containsFoldedQuery(TextFolding::searchCopy(text).trimmed(), TextFolding::searchCopy(*query).trimmed());
}

bool StringAdvancedContains::containsFoldedQuery(const QString &haystack, const QString &needle)
{
    return containsAtWordBoundary(haystack, needle, Qt::CaseSensitive);
}

namespace {
bool containsAtWordBoundary(const QString &haystack, QStringView needle, Qt::CaseSensitivity cs)
{
    // An empty query stands at every position; it matches where the text has any word boundary.
    if (needle.isEmpty())
        return hasWordCharacter(haystack);
    // A query that starts with a sign or a space ("(555", "+97") begins its own word wherever it
    // stands: every occurrence matches, the start of the text included.
    if (!StringAdvancedContains::isWordCharacter(codePointAt(needle, 0)))
        return haystack.contains(needle, cs);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = haystack.indexOf(needle, from, cs);
        if (at < 0)
            return false;
        const char32_t before = codePointBefore(haystack, at);
        if (before == 0 || !StringAdvancedContains::isWordCharacter(before))
            return true;
        from = at + 1;
    }
}
} // namespace

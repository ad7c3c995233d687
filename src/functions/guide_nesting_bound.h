#pragma once

#include <QByteArray>

// Bounds how deep a guide section's markup nests before the markup parser sees it. The parser's
// work on each tag grows with the number of elements open at that point (its scope checks walk
// the open elements), so markup that keeps many elements open, whether it closes them later or
// never, takes time that grows with the square of its size. One pass over the bytes follows the
// parser's own rules closely enough never to count fewer open elements than the parser will
// have: elements it keeps open after a stray end tag, formatting elements it opens again after
// a block closed them, a table's implied rows, foreign content. A start tag that would take the
// count past `maxDepth` is left out, and so is the end tag that closes it; the text inside
// stays where it is.
class GuideNestingBound final {
public:
    // Open elements the parser may hold at once, the document's own html and body included; the
    // last of them only for a mark.
    static constexpr int maxDepth = 256;

    // The markup with the start tags (and their end tags) that nest past `maxDepth` left out;
    // the markup itself when none do.
    [[nodiscard]] static QByteArray bounded(const QByteArray &utf8);
};

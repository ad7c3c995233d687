#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

struct HighlightedTextSpan final {
    QString text;
    bool highlighted = false;

    bool operator==(const HighlightedTextSpan &other) const = default;
};

// The text cut into plain and highlighted spans: every occurrence of the query (lower case, accents
// removed, also inside words) is highlighted. An empty query gives the whole text as one span.
[[nodiscard]] QList<HighlightedTextSpan> buildHighlightedText(const QString &text, const QString &query);

// The spans as rich text for a label: highlighted spans on the highlight colour, in
// `highlightTextColor` when given.
[[nodiscard]] QString highlightedTextHtml(const QList<HighlightedTextSpan> &spans,
                                          const std::optional<QColor> &highlightTextColor = std::nullopt);

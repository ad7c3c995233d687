#pragma once

#include "constants/app_text_style.h"

#include <QRectF>
#include <QString>

class QPainter;

// Where a highlighted line starts: from its own text's direction (product data is left to right
// even in Arabic), or from the painter's layout direction (columns that follow the language).
enum class HighlightedTextDirection { ownText, painter };

// Draws `text` in one line, elided at the end, marking every occurrence of the query (trimmed;
// lower case, accents ignored) on the highlight colour; an empty query draws the plain text and
// an empty rect nothing. By its own direction the line starts at the rect's left (right for
// right-to-left text) unless centred; by the painter's, `alignment` is read in the painter's
// layout direction (leading, trailing, left, right or centred).
void paintHighlightedText(QPainter *painter, const QRectF &rect, const QString &text, const QString &query,
                          const AppTextStyle &style, Qt::Alignment alignment,
                          HighlightedTextDirection direction = HighlightedTextDirection::ownText);

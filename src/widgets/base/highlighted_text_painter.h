#pragma once

#include "constants/app_text_style.h"

#include <QRect>
#include <QString>

class QPainter;

// Draws `text` in one line from the rect's left (or right for right-to-left text, or centred),
// elided at the end, marking every occurrence of the query (trimmed; lower case, accents
// ignored) on the highlight colour. An empty query draws the plain text.
void paintHighlightedText(QPainter *painter, const QRect &rect, const QString &text, const QString &query,
                          const AppTextStyle &style, Qt::Alignment alignment);

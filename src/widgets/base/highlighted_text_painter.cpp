#include "highlighted_text_painter.h"

#include "constants/app_styles.h"
#include "functions/build_highlighted_text.h"

#include <QFontMetrics>
#include <QPainter>

void paintHighlightedText(QPainter *painter, const QRect &rect, const QString &text, const QString &query,
                          const AppTextStyle &style, Qt::Alignment alignment)
{
    const QFont font = style.font();
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    const QList<HighlightedTextSpan> spans = buildHighlightedText(shown, query.trimmed());
    const bool rightToLeft = text.isRightToLeft();
    int x = rightToLeft && !(alignment & Qt::AlignHCenter) ? rect.right() - metrics.horizontalAdvance(shown) : rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - metrics.horizontalAdvance(shown)) / 2;
    painter->save();
    painter->setFont(font);
    // The texts keep their own direction (product data is left to right even in Arabic).
    painter->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const int baseline = rect.top() + (rect.height() + metrics.ascent() - metrics.descent()) / 2;
    for (const HighlightedTextSpan &span : spans) {
        const int w = metrics.horizontalAdvance(span.text);
        if (span.highlighted)
            painter->fillRect(QRect(x, baseline - metrics.ascent(), w, metrics.height()), styles().colors().highlightColor);
        painter->setPen(style.color);
        painter->drawText(x, baseline, span.text);
        x += w;
    }
    painter->restore();
}

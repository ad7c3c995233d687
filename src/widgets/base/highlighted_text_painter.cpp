#include "highlighted_text_painter.h"

#include "constants/app_styles.h"
#include "functions/build_highlighted_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

void paintHighlightedText(QPainter *painter, const QRectF &rect, const QString &text, const QString &query,
                          const AppTextStyle &style, Qt::Alignment alignment, HighlightedTextDirection direction)
{
    if (rect.isEmpty())
        return;
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    const QList<HighlightedTextSpan> spans = buildHighlightedText(shown, query.trimmed());
    const bool byPainter = direction == HighlightedTextDirection::painter;
    painter->save();
    painter->setFont(font);
    painter->setPen(style.color);
    const bool marked =
        std::any_of(spans.cbegin(), spans.cend(), [](const HighlightedTextSpan &s) { return s.highlighted; });
    if (byPainter && !marked) {
        // One run: placed by the painter's direction, mirrored for right-to-left; a left-to-right
        // text keeps its own order (an elided name ends in its ellipsis on the right).
        Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        if (!shown.isRightToLeft()) {
            horizontal = QStyle::visualAlignment(painter->layoutDirection(), horizontal) & ~Qt::AlignAbsolute;
            painter->setLayoutDirection(Qt::LeftToRight);
        }
        painter->drawText(rect, int(horizontal | Qt::AlignVCenter), shown);
        painter->restore();
        return;
    }
    const qreal width = metrics.horizontalAdvance(shown);
    qreal x = rect.left();
    if (byPainter) {
        const Qt::Alignment visual = QStyle::visualAlignment(painter->layoutDirection(), alignment);
        if (visual & Qt::AlignHCenter)
            x = rect.center().x() - width / 2;
        else if (visual & Qt::AlignRight)
            x = rect.right() - width;
        // The runs are set side by side from the left: a left-to-right text in a right-to-left
        // column draws each run left to right, so the spaces at a run's end stay where they are.
        if (!shown.isRightToLeft())
            painter->setLayoutDirection(Qt::LeftToRight);
    } else {
        const bool rightToLeft = text.isRightToLeft();
        if (alignment & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - width) / 2;
        else if (rightToLeft)
            x = rect.right() - width;
        // The texts keep their own direction.
        painter->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    const qreal baseline = rect.top() + (rect.height() + metrics.ascent() - metrics.descent()) / 2;
    for (const HighlightedTextSpan &span : spans) {
        const qreal w = metrics.horizontalAdvance(span.text);
        if (span.highlighted)
            painter->fillRect(QRectF(x, baseline - metrics.ascent(), w, metrics.height()),
                              styles().colors().highlightColor);
        painter->drawText(QPointF(x, baseline), span.text);
        x += w;
    }
    painter->restore();
}

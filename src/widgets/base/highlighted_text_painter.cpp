#include "highlighted_text_painter.h"

#include "constants/app_styles.h"
#include "functions/build_highlighted_text.h"
#include "widgets/base/shaped_text_cache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

void paintHighlightedText(QPainter *painter, const QRectF &rect, const QString &text, const QString &query,
                          const AppTextStyle &style, Qt::Alignment alignment, HighlightedTextDirection direction)
{
    if (rect.isEmpty())
        return;
    const QFont font = style.font();
    const QString shown = ShapedTextCache::elided(font, text, rect.width());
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
        ShapedTextCache::drawText(painter, rect, int(horizontal | Qt::AlignVCenter), shown);
        painter->restore();
        return;
    }
    // The marked line is laid out whole, in its own direction, so its letters join across the
    // marks and it takes exactly the width it was elided to; the marks are formats over it.
    const bool rightToLeft = byPainter ? shown.isRightToLeft() : text.isRightToLeft();
    QList<ShapedTextCache::Mark> marks;
    int at = 0;
    for (const HighlightedTextSpan &span : spans) {
        if (span.highlighted)
            marks.append({at, int(span.text.size()), styles().colors().highlightColor});
        at += int(span.text.size());
    }
    const std::shared_ptr<QTextLayout> layout = ShapedTextCache::markedLine(
        shown, font, painter->device(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, marks, rect.width());
    if (layout->lineCount() == 0) {
        painter->restore();
        return;
    }
    const QTextLine line = layout->lineAt(0);
    const qreal width = line.naturalTextWidth();
    qreal x = rect.left();
    if (byPainter) {
        const Qt::Alignment visual = QStyle::visualAlignment(painter->layoutDirection(), alignment);
        if (visual & Qt::AlignHCenter)
            x = rect.center().x() - width / 2;
        else if (visual & Qt::AlignRight)
            x = rect.right() - width;
    } else if (alignment & Qt::AlignHCenter) {
        x = rect.left() + (rect.width() - width) / 2;
    } else if (rightToLeft) {
        x = rect.right() - width;
    }
    // The line sets its text within its own width: its drawn part starts at x.
    const qreal origin = x - line.naturalTextRect().left();
    const qreal top = rect.top() + (rect.height() - line.height()) / 2;
    layout->draw(painter, QPointF(origin, top));
    painter->restore();
}

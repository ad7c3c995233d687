#pragma once

#include <QRect>

class QColor;
class QFont;
class QPainter;
class QString;

// A control's text (a tile's title, a selector's choice), elided to the room between `start` from
// the leading edge of `rect` and `end` from its trailing edge, centred vertically and mirrored
// right to left. Returns the text's rectangle; the painter keeps the font and colour for whatever
// the control draws beside it.
namespace LeadingText {

QRect paint(QPainter &painter, const QRect &rect, int start, int end, const QString &title, const QFont &font,
            const QColor &color, bool rtl);

} // namespace LeadingText

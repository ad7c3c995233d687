/*
 * Finds the character under a viewport point by way of cursor rectangles: the edit names the
 * nearest cursor position, and rangeRect then checks the characters on both sides of it.
 */
#include "plain_text_hit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace PlainTextHit {

QRect rangeRect(const QPlainTextEdit *edit, int start, int length)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(start);
    const QRect first = edit->cursorRect(cursor);
    cursor.setPosition(start + length);
    const QRect last = edit->cursorRect(cursor);
    // QRect includes its right edge, hence the pixel taken off; the max keeps the rectangle at
    // least one pixel wide.
    return QRect(QPoint(first.left(), first.top()), QPoint(std::max(first.left(), last.left() - 1), first.bottom()));
}

std::optional<int> characterAt(const QPlainTextEdit *edit, QPoint viewportPoint)
{
    // The count includes the closing paragraph separator, which is no character to hit.
    const int size = edit->document()->characterCount() - 1;
    const int near = edit->cursorForPosition(viewportPoint).position();
    // A cursor position lies between characters: the right half of character 4 gives 5, its left
    // half 4.
    for (int candidate : {near - 1, near}) {
        if (candidate >= 0 && candidate < size && rangeRect(edit, candidate, 1).contains(viewportPoint))
            return candidate;
    }
    return std::nullopt;
}

} // namespace PlainTextHit

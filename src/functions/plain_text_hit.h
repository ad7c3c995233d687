#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QPlainTextEdit;

namespace PlainTextHit {

// The position of the character drawn under the viewport point, or none between or past them.
[[nodiscard]] std::optional<int> characterAt(const QPlainTextEdit *edit, QPoint viewportPoint);
// The viewport rectangle of the characters [start, start + length) (one line).
[[nodiscard]] QRect rangeRect(const QPlainTextEdit *edit, int start, int length);

} // namespace PlainTextHit

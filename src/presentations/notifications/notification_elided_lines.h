#pragma once

#include <QFont>
#include <QString>

// The text cut to `lines` lines of `width` pixels in `font`, ending in an ellipsis when cut.
[[nodiscard]] QString notificationElidedLines(const QString &text, const QFont &font, int width, int lines);

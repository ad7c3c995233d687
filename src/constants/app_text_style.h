#pragma once

#include <QColor>

class QFont;

// A text style that the app shares: colour, weight (100 to 900) and size in logical pixels.
struct AppTextStyle final {
    QColor color;
    int weight = 400;
    qreal size = 14;

    [[nodiscard]] QFont font() const;

    bool operator==(const AppTextStyle &other) const = default;
};

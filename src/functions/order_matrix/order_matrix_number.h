#pragma once

#include <QString>

// How the order and quote matrices read a figure typed or sent as text.
class OrderMatrixNumber final {
public:
    // The text as a number in the C form ("1234.5", "-2e3"; spaces around it skipped, letters of
    // either case); a text that is no number, holds a group separator, or reads as NaN or infinite
    // counts as 0.
    [[nodiscard]] static double finiteOrZero(const QString &text);
};

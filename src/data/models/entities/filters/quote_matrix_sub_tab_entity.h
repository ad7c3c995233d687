#pragma once

#include <QString>

#include <optional>

// A status chip of a matrix: its caption and the status as it travels on the wire (none for All).
// Chips are told apart by their value.
struct QuoteMatrixSubTabEntity {
    QString title;
    std::optional<QString> value;
    bool operator==(const QuoteMatrixSubTabEntity &other) const { return value == other.value; }
};

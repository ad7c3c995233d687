#pragma once

#include <QString>

// An ex-works location of a quote.
struct QTExworkEntity {
    QString label;
    // Matched with a price entry's country (any case), a price column's iso2 and a sender
    // branch's `branch` (exactly).
    QString code;
    QString currencyCode;
    // Sent as "exwork".
    QString value;

    bool operator==(const QTExworkEntity &) const = default;
};

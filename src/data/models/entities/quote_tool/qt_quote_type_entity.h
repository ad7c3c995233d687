#pragma once

#include <QString>

// A quote type ("Basic", "Standard").
struct QTQuoteTypeEntity {
    QString label;
    QString code;
    // Sent as "quote_type".
    QString value;

    bool operator==(const QTQuoteTypeEntity &) const = default;
};

#pragma once

#include <QString>

// A quote currency.
struct QTCurrencyEntity {
    QString symbol;
    // Matched with price entries and exchange rates.
    QString code;
    // Sent as "currency".
    QString value;

    bool operator==(const QTCurrencyEntity &) const = default;
};

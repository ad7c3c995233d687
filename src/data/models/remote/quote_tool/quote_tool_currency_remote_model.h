#pragma once

#include "constants/app_enumerations.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

// A country's exchange rates.
struct QuoteToolCurrencyRemoteModel {
    std::optional<QString> localCurrencyColumn;
    // From "current_currency": "aed", "rmb", "inr" (any case) as such, every other key as usd;
    // a later key of the same currency replaces an earlier one.
    QMap<VDCurrencyEnum, double> currencies;

    // `body` is the reply's text, which gives the order of the rates' keys.
    [[nodiscard]] static QuoteToolCurrencyRemoteModel fromMap(const QJsonObject &map, const QByteArray &body = {});

    bool operator==(const QuoteToolCurrencyRemoteModel &) const = default;
};

#pragma once

#include "data/models/entities/quote_tool/quote_tool_enumerations.h"

#include <QString>

// A tax a quote can carry.
struct VTXTaxEntity {
    QString name;
    QString rateLabel;
    double rate = 0; // a fraction: 0.05 for 5 %
    VTXTaxTypeEnum type = VTXTaxTypeEnum::vat;
    QString shortName;   // sent as "tax_type"
    QString countryIso2; // lower case: whose customers get this tax

    // "VAT (5%)".
    [[nodiscard]] QString caption() const { return name + QStringLiteral(" (") + rateLabel + QLatin1Char(')'); }

    bool operator==(const VTXTaxEntity &) const = default;
};

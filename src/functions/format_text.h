#pragma once

#include <QString>

struct FormatTextOptions final {
    int decimalRange = 2;
    bool isQuantity = false;
    QString locale = QStringLiteral("en_US");
};

// Amounts and quantities for display. "N/A" stays; quantities are whole numbers written "#,##,##0"
// (en_US); amounts "#,##0" with decimalRange decimals in the given locale, read without that
// locale's grouping separators. A text that is not such a number is given back unchanged.
[[nodiscard]] QString formatText(const QString &text, const FormatTextOptions &options = {});
// A number as an amount: written with two decimals, then grouped with the 0, 1 or 2 decimals that
// text needs (1234.5 gives "1,234.5", 1234 "1,234", 12.34 "12.34").
[[nodiscard]] QString formatAmount(double value);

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

#pragma once

#include "models/product_data_update_model.h"

#include <QString>

#include <functional>
#include <optional>

// One column of an editor tab's table: its heading, the optional flag of its region, its width,
// how its value shows and is typed, and where a typed value goes in the row.
struct EditProductColumn {
    enum class Kind {
        rowNumber, // "1.", "2.", ... (not editable)
        partcode,  // not editable
        quantity,  // whole, grouped "#,##,##0" when shown; digits only
        amount,    // with the decimals it needs; digits and one decimal separator
        text,      // as stored; any text
        price,     // prefix + amount; digits (and one decimal separator with allowFraction)
    };

    Kind kind = Kind::text;
    QString heading;
    QString flagIso2;    // lower case; empty: no flag
    QString flagTooltip; // the region's display name
    // Level-price columns: the region's display name, the currency's caption ("USD ($)") and the
    // level (1 to 3); the level header groups columns by them. Level 0 elsewhere.
    QString regionTitle;
    QString currencyTitle;
    int level = 0;
    int fixedWidth = 0; // 0: flexible by `flex`
    int flex = 1;
    QString prefix; // price columns
    bool allowFraction = false;
    bool keepCommas = false; // free-text columns whose commas are part of the text (arrival notes)
    std::function<std::optional<QString>(const ProductDataUpdateModel &)> read;
    std::function<void(ProductDataUpdateModel &, const QString &)> write;

    [[nodiscard]] bool isEditable() const { return kind != Kind::rowNumber && kind != Kind::partcode; }
};

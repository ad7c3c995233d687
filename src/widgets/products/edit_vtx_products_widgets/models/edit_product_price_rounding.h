#pragma once

#include "product_data_update_model.h"

#include <QList>
#include <QStringList>

struct ProductPriceV2ColumnFilterDataEntity;

// The rounding of the editor's level prices by the chosen price-column keys
// ("<country>_<currency>_l1", "_l2", "_l3" or "_gpl", lower case).
class EditProductPriceRounding final {
public:
    // The four keys of one currency of a region, in the order L1, L2, L3, GPL.
    [[nodiscard]] static QStringList currencyKeys(const QString &country, const QString &currency);
    // Every key of a region's currencies.
    [[nodiscard]] static QStringList countryKeys(const ProductPriceV2ColumnFilterDataEntity &column);
    // True when both lists hold the same keys, in any order and number.
    [[nodiscard]] static bool areListsEqual(const QStringList &a, const QStringList &b);
    // Rounds, in every row, the readable level prices (commas ignored) of the chosen columns to
    // whole numbers, halves away from zero. Every other value stays as it is, so a blank price never
    // becomes 0; a value too large for a whole number is left too.
    static void updateDataAsPerSettings(QList<ProductDataUpdateModel> &rows, const QStringList &roundPriceColumns);
};

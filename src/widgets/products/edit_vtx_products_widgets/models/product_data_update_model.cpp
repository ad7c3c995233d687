/*
 * Makes changed copies of a currency's price record and tells whether a row's prices differ from
 * the values kept when it was built.
 */
#include "product_data_update_model.h"

ProductPriceV2CountryPriceDataUpdateModel
ProductPriceV2CountryPriceDataUpdateModel::copyWith(std::optional<QString> newGpl, std::optional<QString> newL1,
                                                    std::optional<QString> newL2, std::optional<QString> newL3) const
{
    ProductPriceV2CountryPriceDataUpdateModel copy = *this;
    if (newGpl)
        copy.gpl = std::move(newGpl);
    if (newL1)
        copy.l1 = std::move(newL1);
    if (newL2)
        copy.l2 = std::move(newL2);
    if (newL3)
        copy.l3 = std::move(newL3);
    return copy;
}

bool ProductPriceV2DataUpdateModel::isPriceUpdated() const
{
    // Levels are compared by position, and one with no counterpart at its index counts as changed.
    for (qsizetype i = 0; i < levelPrice.size(); ++i) {
        if (i >= initialLevelPrice.size() || levelPrice.at(i) != initialLevelPrice.at(i))
            return true;
    }
    return volumePrice != initialVolumePrice;
}

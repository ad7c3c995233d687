#pragma once

#include <QList>
#include <QString>

#include <optional>

// The editor's editable rows: every value as text, written by the tabs, compared with the stored
// product when the editor updates.

// The prices of one currency of a price region; equal by value.
struct ProductPriceV2CountryPriceDataUpdateModel final {
    QString currency;
    QString symbol;
    std::optional<QString> gpl;
    std::optional<QString> l1;
    std::optional<QString> l2;
    std::optional<QString> l3;

    // A given value replaces this record's; none keeps it (a value cannot be cleared to none).
    [[nodiscard]] ProductPriceV2CountryPriceDataUpdateModel copyWith(std::optional<QString> gpl,
                                                                     std::optional<QString> l1,
                                                                     std::optional<QString> l2,
                                                                     std::optional<QString> l3) const;
    bool operator==(const ProductPriceV2CountryPriceDataUpdateModel &) const = default;
};

// The prices of one price region, one record per currency of the region's column.
struct ProductPriceV2LevelPriceDataUpdateModel final {
    QString country;
    QString iso2;
    QList<ProductPriceV2CountryPriceDataUpdateModel> prices;
    bool operator==(const ProductPriceV2LevelPriceDataUpdateModel &) const = default;
};

struct ProductPriceV2VolumePriceDataUpdateModel final {
    std::optional<QString> v1;
    std::optional<QString> v2;
    std::optional<QString> v3;
    bool operator==(const ProductPriceV2VolumePriceDataUpdateModel &) const = default;
};

// The prices of one row as edited, and as built when the editor opened.
struct ProductPriceV2DataUpdateModel final {
    QList<ProductPriceV2LevelPriceDataUpdateModel> levelPrice;
    ProductPriceV2VolumePriceDataUpdateModel volumePrice;
    QList<ProductPriceV2LevelPriceDataUpdateModel> initialLevelPrice;
    ProductPriceV2VolumePriceDataUpdateModel initialVolumePrice;

    // Whether the edited prices differ from the built ones.
    [[nodiscard]] bool isPriceUpdated() const;
};

// One editor row per product; keyed by the model id.
struct ProductDataUpdateModel final {
    QString modelId;
    QString partcode;
    QString uaeOffice;
    QString uaeWh;
    QString chinaStock;
    QString indiaStock;
    QString transitToUae;
    QString transitToCn;
    QString transitToIn;
    QString transitToUaeETA;
    QString transitToCnETA;
    QString transitToInETA;
    QString minStock;
    ProductPriceV2DataUpdateModel priceV2;
    QString gpl;
    QString cartonQty;
    QString cartonWeight;
    QString productWeight;
    QString green;
    QString red;
};

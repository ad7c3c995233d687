#pragma once

#include <QList>
#include <optional>
#include <QPair>
#include <QString>

// The columns a price-list workbook carries: the export currency and rates, the text columns,
// the price columns the user may see with their switches, and the stock and weight flags.
struct PriceListCustomSettingsParamsModel final {
    QString currency;
    QString aedRate;
    QString rmbRate;
    QString inrRate;
    bool category = true;
    bool series = false;
    bool description = false;
    // "gpl", "discount" and "<region>_<currency>_l1".."_l3", in the order they were added.
    QList<QPair<QString, bool>> priceColumns;
    bool uaeStock = false;
    bool uaeStockColor = false;
    bool incomingUae = false;
    bool incomingUaeColor = false;
    bool chinaStock = false;
    bool chinaStockColor = false;
    bool incomingChina = false;
    bool incomingChinaColor = false;
    bool indiaStock = false;
    bool indiaStockColor = false;
    bool incomingIndia = false;
    bool incomingIndiaColor = false;
    bool usaStock = false;
    bool incomingUsa = false;
    bool totalStock = false;
    bool totalStockColor = false;
    bool minStock = false;
    bool stockQty = false;
    bool stockColor = false;
    bool weight = false;

    // Every value as a text ("true"/"false" for the flags), keys in the order the back-end reads.
    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    [[nodiscard]] QString toJson() const;

    bool operator==(const PriceListCustomSettingsParamsModel &) const = default;
};

// A rate as the shortest text that reads back as the same number, with at least one digit after
// the point ("3.6725", "7.0"); empty when there is no rate.
[[nodiscard]] QString priceListRateText(const std::optional<double> &rate);

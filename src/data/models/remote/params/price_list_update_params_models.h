#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The rows of the four bulk product updates. Each row is sent as the JSON text of an object whose
// text values keep the order of its toMap().

struct PriceListStockUpdateParamsModel final {
    QString updatedByUserId;
    QString productCode;
    QString chinaStock;
    QString uaeOffice;
    QString uaeWh;
    QString incomingUaeStock;
    QString incomingChinaStock;
    QString incomingIndiaStock;
    QString minStock;
    QString indiaStock;
    QString incomingUaeEta;
    QString incomingChinaEta;
    QString incomingIndiaEta;

    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    bool operator==(const PriceListStockUpdateParamsModel &) const = default;
};

struct PriceListPriceUpdateParamsModel final {
    QString partCode;
    QString gpl;
    // "<country>_<currency>_l1".."_l3" in lower case, in the product's region and currency order.
    QList<QPair<QString, QString>> levelPrices;
    QString v1;
    QString v2;
    QString v3;

    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    bool operator==(const PriceListPriceUpdateParamsModel &) const = default;
};

struct PriceListCartonUpdateParamsModel final {
    QString productCode;
    QString cartonQty;
    QString cartonWeight;
    QString productWeight;

    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    bool operator==(const PriceListCartonUpdateParamsModel &) const = default;
};

struct PriceListStockColorUpdateParamsModel final {
    QString productCode;
    QString green;
    QString red;

    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    bool operator==(const PriceListStockColorUpdateParamsModel &) const = default;
};

// The JSON text of one row's pairs, as one object in their order.
[[nodiscard]] QString priceListRowJson(const QList<QPair<QString, QString>> &map);

// The JSON text of a list of rows, in list order.
template<class Row>
[[nodiscard]] QString priceListRowsJson(const QList<Row> &rows)
{
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i)
            text += QLatin1Char(',');
        text += priceListRowJson(rows.at(i).toMap());
    }
    return text + QLatin1Char(']');
}

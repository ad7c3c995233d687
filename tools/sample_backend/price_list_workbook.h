#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// The price-list workbook the back-end makes: one sheet "Price List" with a bold, frozen header
// row and the columns the column settings switch on, in their order. Values come from the
// catalog's own product of each row's part code (the row's texts when the catalog has none):
// quantities as numbers "#,##0", prices as numbers "#,##0.00", everything else as texts.
namespace PriceListWorkbook {

// The catalog product (wire shape) of a part code, or an empty object.
using ProductLookup = std::function<QJsonObject(const QString &partCode)>;

// The header texts of the columns the settings choose, in order.
[[nodiscard]] QStringList headers(const QJsonObject &custSetting);
// The workbook's bytes; empty when it could not be written.
[[nodiscard]] QByteArray make(const QJsonObject &custSetting, const QJsonArray &rows, const ProductLookup &lookup);

} // namespace PriceListWorkbook

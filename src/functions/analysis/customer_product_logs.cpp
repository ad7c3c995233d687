#include "customer_product_logs.h"

#include "functions/analysis/customer_order_figures.h"
#include "functions/format_text.h"
#include "functions/text_conversions.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace CustomerProductLogs {

OrderLogs evalProducts(const QList<OrderMatrixOrderRemoteModel> &orders, const QStringList &catalogPartCodes)
{
    QList<QString> firstMet;
    QHash<QString, OrderGroup> groups;
    for (const OrderMatrixOrderRemoteModel &order : orders) {
        if (!order.orderDetail)
            continue;
        const std::optional<QString> currency = order.orderDetail->currency;
        const std::optional<QDateTime> date = order.orderDetail->orderDate;
        for (const OrderMatrixOrderProductRemoteModel &line : order.orderProductList) {
            auto found = groups.find(line.partCode);
            if (found == groups.end()) {
                firstMet.append(line.partCode);
                found = groups.insert(line.partCode, OrderGroup{});
            }
            found->data.append(OrderEntry{currency, date, line});
            found->modelId = line.modelId;
        }
    }
    OrderLogs out;
    out.reserve(firstMet.size());
    QSet<QString> placed;
    for (const QString &code : catalogPartCodes) {
        const auto found = groups.constFind(code);
        if (found == groups.cend() || placed.contains(code))
            continue;
        placed.insert(code);
        out.append({code, *found});
    }
    for (const QString &code : std::as_const(firstMet))
        if (!placed.contains(code))
            out.append({code, groups.value(code)});
    for (auto &[code, group] : out) {
        std::stable_sort(group.data.begin(), group.data.end(), [](const OrderEntry &a, const OrderEntry &b) {
            const bool aDated = a.orderDate && a.orderDate->isValid();
            const bool bDated = b.orderDate && b.orderDate->isValid();
            if (aDated != bDated)
                return aDated;
            return aDated && *a.orderDate > *b.orderDate;
        });
    }
    return out;
}

QStringList entryTexts(const OrderEntry &entry)
{
    const QString dash = QStringLiteral("\u2013");
    const QString qty = entry.product.orderQty.trimmed();
    FormatTextOptions quantity;
    quantity.isQuantity = true;
    const QString price = entry.product.unitPrice.trimmed();
    const QDateTime date = entry.orderDate.value_or(QDateTime());
    return {qty.isEmpty() ? dash : formatText(qty, quantity),
            price.isEmpty() ? dash : CustomerOrderFigures::amountOrDash(price, entry.currency),
            date.isValid() ? QLocale(QLocale::English).toString(date.date(), QStringLiteral("MMM dd, yyyy")) : dash};
}

} // namespace CustomerProductLogs

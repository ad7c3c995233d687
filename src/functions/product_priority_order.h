#pragma once

#include <QList>
#include <QString>
#include <QStringView>

struct ProductLocalModelV2;

// The catalog order of every product list: by the dotted priority of the product's filter.
class ProductPriorityOrder final {
public:
    // Negative when a sorts before b, 0 when they rank equal, positive otherwise. A product
    // without filter or priority ranks as "0". Positions compare as numbers do (each segment
    // left-padded with "0" to the other's length), so 2.9 < 2.10 and 9 < 10; a segment one
    // priority lacks counts as "0", so 1 == 1.0 < 1.5. A strict weak ordering for any texts.
    [[nodiscard]] static int sortProductAsPriorityFunction(const ProductLocalModelV2 &a, const ProductLocalModelV2 &b);
    [[nodiscard]] static int comparePriorities(const QString &a, const QString &b);
    // The positions of the products in this order, equal ones in their own order. Their
    // priorities are gathered first: a comparison in place reaches into two large records far
    // apart in memory, which for ten thousand products costs tens of milliseconds.
    [[nodiscard]] static QList<qsizetype> catalogOrder(const QList<ProductLocalModelV2> &products);
    // The same for products given by their priorities alone ("0" for one without).
    [[nodiscard]] static QList<qsizetype> orderOfPriorities(const QList<QStringView> &priorities);
    // For std::sort and friends.
    [[nodiscard]] static bool lessThan(const ProductLocalModelV2 &a, const ProductLocalModelV2 &b)
    {
        return sortProductAsPriorityFunction(a, b) < 0;
    }
};

#include "product_priority_order.h"

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QStringView>

#include <algorithm>
#include <numeric>

namespace {

QStringView priorityOf(const ProductLocalModelV2 &product)
{
    if (product.filter && product.filter->priority)
        return *product.filter->priority;
    return u"0";
}

QStringView withoutLeadingZeros(QStringView segment)
{
    qsizetype start = 0;
    while (start < segment.size() && segment.at(start) == QLatin1Char('0'))
        ++start;
    return segment.mid(start);
}

// Left-padding both with "0" to one length and comparing the texts, made a total order: the
// segments without their leading zeros compare by length first, then character by character.
// For digits this is the padded comparison exactly.
int compareSegments(QStringView a, QStringView b)
{
    const QStringView x = withoutLeadingZeros(a);
    const QStringView y = withoutLeadingZeros(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The dotted segment starting at `from`, moving `from` past its dot; splits as QString::split
// does ("" is one empty segment, "1." two), without making a list.
QStringView nextPrioritySegment(QStringView priority, qsizetype &from)
{
    qsizetype end = priority.indexOf(QLatin1Char('.'), from);
    if (end < 0)
        end = priority.size();
    const QStringView segment = priority.mid(from, end - from);
    from = end + 1;
    return segment;
}

int comparePriorityViews(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i <= a.size() || j <= b.size()) {
        const QStringView x = i <= a.size() ? nextPrioritySegment(a, i) : QStringView(u"0");
        const QStringView y = j <= b.size() ? nextPrioritySegment(b, j) : QStringView(u"0");
        if (const int c = compareSegments(x, y); c != 0)
            return c;
    }
    return 0;
}

} // namespace

int ProductPriorityOrder::comparePriorities(const QString &a, const QString &b)
{
    return comparePriorityViews(a, b);
}

QList<qsizetype> ProductPriorityOrder::catalogOrder(const QList<ProductLocalModelV2> &products)
{
    QList<QStringView> priorities;
    priorities.reserve(products.size());
    for (const ProductLocalModelV2 &product : products)
        priorities.append(priorityOf(product));
    QList<qsizetype> order(products.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&priorities](qsizetype a, qsizetype b) {
        return comparePriorityViews(priorities.at(a), priorities.at(b)) < 0;
    });
    return order;
}

int ProductPriorityOrder::sortProductAsPriorityFunction(const ProductLocalModelV2 &a, const ProductLocalModelV2 &b)
{
    return comparePriorityViews(priorityOf(a), priorityOf(b));
}

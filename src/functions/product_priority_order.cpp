#include "product_priority_order.h"

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QStringList>
#include <QStringView>

namespace {

QString priorityOf(const ProductLocalModelV2 &product)
{
    if (product.filter && product.filter->priority)
        return *product.filter->priority;
    return QStringLiteral("0");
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

} // namespace

int ProductPriorityOrder::comparePriorities(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    static const QString zero = QStringLiteral("0");
    for (qsizetype i = 0; i < count; ++i) {
        const QString &x = i < left.size() ? left.at(i) : zero;
        const QString &y = i < right.size() ? right.at(i) : zero;
        if (const int c = compareSegments(x, y); c != 0)
            return c;
    }
    return 0;
}

int ProductPriorityOrder::sortProductAsPriorityFunction(const ProductLocalModelV2 &a, const ProductLocalModelV2 &b)
{
    return comparePriorities(priorityOf(a), priorityOf(b));
}

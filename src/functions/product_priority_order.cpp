#include "product_priority_order.h"

#include "core/parallel_parts.h"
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

// Priorities sorted in one run at least: enough that a run outweighs its hand-over to a thread.
constexpr qsizetype smallestSortedRun = 1024;

// The key of a priority whose plain comparison is comparePriorityViews: per segment its length
// without leading zeros (two code units) and then those characters, with the trailing segments
// that count as "0" left out.
QString priorityKey(QStringView priority)
{
    QString key;
    key.reserve(priority.size() + 8);
    qsizetype kept = 0;
    qsizetype from = 0;
    while (from <= priority.size()) {
        const QStringView segment = withoutLeadingZeros(nextPrioritySegment(priority, from));
        key.append(QChar(char16_t(quint32(segment.size()) >> 16)));
        key.append(QChar(char16_t(quint32(segment.size()) & 0xffff)));
        key.append(segment);
        if (!segment.isEmpty())
            kept = key.size();
    }
    key.truncate(kept);
    return key;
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
    return orderOfPriorities(priorities);
}

namespace {

// A priority's key with its first code units packed into numbers, most significant first and 0
// past the key's end: where two keys differ in those units the numbers order them as the plain
// comparison of the keys does (0 is the least code unit, and a key that ends there is a prefix of
// the other), so that only keys alike in all of them are compared as texts. Twelve units hold the
// key of a priority of three short segments, the common case, whole.
struct KeyedPriority {
    static constexpr int headWords = 3;
    static constexpr int unitsPerWord = 4;
    quint64 head[headWords] = {};
    QString key;
    qsizetype position = 0;

    KeyedPriority() = default;
    KeyedPriority(QString text, qsizetype at) : key(std::move(text)), position(at)
    {
        const char16_t *const units = reinterpret_cast<const char16_t *>(key.constData());
        const qsizetype count = qMin<qsizetype>(key.size(), headWords * unitsPerWord);
        for (qsizetype i = 0; i < count; ++i)
            head[i / unitsPerWord] |= quint64(units[i]) << (16 * (unitsPerWord - 1 - i % unitsPerWord));
    }
};

bool keyedBefore(const KeyedPriority &a, const KeyedPriority &b)
{
    for (int i = 0; i < KeyedPriority::headWords; ++i) {
        if (a.head[i] != b.head[i])
            return a.head[i] < b.head[i];
    }
    const int c = QStringView(a.key).compare(QStringView(b.key), Qt::CaseSensitive);
    return c != 0 ? c < 0 : a.position < b.position;
}

} // namespace

QList<qsizetype> ProductPriorityOrder::orderOfPriorities(const QList<QStringView> &priorities)
{
    // Each priority becomes a key whose plain comparison is comparePriorityViews, and the keys are
    // sorted with their positions (equal ones in their own order): a few comparisons of numbers
    // each (KeyedPriority), where splitting both priorities at every comparison took most of the
    // sort. The keys are made and sorted in runs side by side, and the sorted runs merged one into
    // the other.
    QList<KeyedPriority> keyed(priorities.size());
    KeyedPriority *const places = keyed.data();
    const QList<std::pair<qsizetype, qsizetype>> runs =
        ParallelParts::run(priorities.size(), smallestSortedRun, [&](qsizetype from, qsizetype to) {
            for (qsizetype p = from; p < to; ++p)
                places[p] = KeyedPriority(priorityKey(priorities.at(p)), p);
            std::sort(places + from, places + to, keyedBefore);
            return std::pair{from, to};
        });
    for (qsizetype width = 1; width < runs.size(); width *= 2) {
        for (qsizetype r = 0; r + width < runs.size(); r += 2 * width) {
            const qsizetype last = qMin(r + 2 * width, runs.size()) - 1;
            std::inplace_merge(places + runs.at(r).first, places + runs.at(r + width).first,
                               places + runs.at(last).second, keyedBefore);
        }
    }
    QList<qsizetype> order;
    order.reserve(keyed.size());
    for (const KeyedPriority &entry : std::as_const(keyed))
        order.append(entry.position);
    return order;
}

int ProductPriorityOrder::sortProductAsPriorityFunction(const ProductLocalModelV2 &a, const ProductLocalModelV2 &b)
{
    return comparePriorityViews(priorityOf(a), priorityOf(b));
}

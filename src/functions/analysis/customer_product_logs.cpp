/*
 * Regroups the lines of orders or quotes by product code and turns the groups into tiles of
 * display texts. evalProducts and evalQuoteProducts feed the lines into a MetGroups, whose
 * placed() orders the groups by the priorities from catalogPriorities and each group's entries by
 * date. tiles() then writes the rows through entryTexts, whose texts must line up with the
 * headings of orderColumns and quoteColumns after the leading "#". Both halves share the templates
 * and differ in whether codes unknown to the catalog are kept and in the key of a tile's open
 * state.
 */
#include "customer_product_logs.h"

#include "functions/analysis/customer_order_figures.h"
#include "functions/format_text.h"
#include "functions/product_priority_order.h"
#include "functions/text_conversions.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace CustomerProductLogs {

namespace {

const QString kLogDash = QStringLiteral("\u2013");

// The grouped codes in display order: first those of the catalog in its priority order, then,
// when `keepUnknown`, the others in the order first met.
template<class Group>
QList<QPair<QString, Group>> placeGroups(const QList<QString> &firstMet, const QHash<QString, Group> &groups,
                                         const QList<CatalogPriority> &catalog, bool keepUnknown)
{
    // Only the catalog's products of the grouped codes are sorted.
    QList<CatalogPriority> known;
    for (const CatalogPriority &product : catalog)
        if (groups.contains(product.partcode))
            known.append(product);
    std::stable_sort(known.begin(), known.end(), [](const CatalogPriority &a, const CatalogPriority &b) {
        return ProductPriorityOrder::comparePriorities(a.priority, b.priority) < 0;
    });
    QList<QPair<QString, Group>> out;
    out.reserve(firstMet.size());
    QSet<QString> placed;
    for (const CatalogPriority &product : std::as_const(known)) {
        // If the catalog lists a part code twice, the entry that sorts first places the group;
        // without this check the same group would appear again.
        if (placed.contains(product.partcode))
            continue;
        placed.insert(product.partcode);
        out.append({product.partcode, groups.value(product.partcode)});
    }
    // With X, B and A met in that order and a catalog that ranks A before B, the result is A, B, X
    // when unknown codes are kept and A, B when they are not. The order of X can only come from
    // `firstMet`, as a hash has none to rely on.
    if (keepUnknown)
        for (const QString &code : firstMet)
            if (!placed.contains(code))
                out.append({code, groups.value(code)});
    return out;
}

// Newest first, undated after every dated entry, equal dates in the order met.
template<class Entry, class DateOf>
void sortNewestFirst(QList<Entry> &entries, DateOf dateOf)
{
    std::stable_sort(entries.begin(), entries.end(), [&dateOf](const Entry &a, const Entry &b) {
        const std::optional<QDateTime> &da = dateOf(a);
        const std::optional<QDateTime> &db = dateOf(b);
        const bool aDated = da && da->isValid();
        const bool bDated = db && db->isValid();
        // An entry with a valid date goes before one without. Two undated entries give false both
        // ways below, so they count as equal and are never dereferenced.
        if (aDated != bDated)
            return aDated;
        return aDated && *da > *db;
    });
}

// Entries grouped by product code, each group taking the model id of its latest entry, with the
// codes in the order first met.
template<class Group>
class MetGroups {
public:
    template<class Entry, class ModelId>
    void add(const QString &code, Entry entry, const ModelId &modelId)
    {
        auto found = m_groups.find(code);
        if (found == m_groups.end()) {
            // The code is recorded only when its group is created, so it stands once in the list
            // however many entries follow.
            m_firstMet.append(code);
            found = m_groups.insert(code, Group{});
        }
        found->data.append(std::move(entry));
        // Overwritten on each call, so "latest" means the last line added, not the newest date:
        // ids A then B leave B even when the line with A is dated later.
        found->modelId = modelId;
    }

    // The groups in display order (placeGroups), each one's entries newest first by `dateOf`.
    template<class DateOf>
    [[nodiscard]] QList<QPair<QString, Group>> placed(const QList<CatalogPriority> &catalog, bool keepUnknown,
                                                      DateOf dateOf) const
    {
        // The groups are copies, so sorting their entries leaves the collected ones as they were
        // met.
        QList<QPair<QString, Group>> out = placeGroups(m_firstMet, m_groups, catalog, keepUnknown);
        for (auto &[code, group] : out)
            sortNewestFirst(group.data, dateOf);
        return out;
    }

private:
    // Holds exactly the keys of m_groups, each once; add() must keep the two in step, since
    // placed() looks groups up by these codes.
    QList<QString> m_firstMet;
    QHash<QString, Group> m_groups;
};

QString trimmedOrDash(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? kLogDash : trimmed;
}

QString quantityText(const std::optional<QString> &text)
{
    const QString qty = trimmedOrDash(text);
    // Returned before formatText, so a missing quantity shows as a dash, unlike
    // CustomerOrderFigures::quantity, which writes 0.
    if (qty == kLogDash)
        return qty;
    FormatTextOptions quantity;
    quantity.isQuantity = true;
    return formatText(qty, quantity);
}

QString priceText(const std::optional<QString> &text, const std::optional<QString> &currency)
{
    const QString price = trimmedOrDash(text);
    // A price that is present but not a number still ends as a dash, through amountOrDash.
    return price == kLogDash ? price : CustomerOrderFigures::amountOrDash(price, currency);
}

QString percentText(const std::optional<QString> &text)
{
    const QString value = trimmedOrDash(text);
    if (value == kLogDash)
        return value;
    FormatTextOptions options;
    options.decimalRange = TextConversions::getDecimalRange(value);
    return formatText(value, options) + QLatin1Char('%');
}

QString dateText(const std::optional<QDateTime> &at)
{
    // A missing date becomes a null QDateTime, so one validity check covers both missing and
    // invalid dates.
    const QDateTime date = at.value_or(QDateTime());
    return date.isValid() ? AppDateFormat::format(date.date(), QStringLiteral("MMM dd, yyyy")) : kLogDash;
}

} // namespace

QList<CatalogPriority> catalogPriorities(const ProductsCatalogMap &catalog)
{
    QList<CatalogPriority> out;
    out.reserve(catalog.size());
    // Strings are copied out, so the result does not refer back to the catalog and can be handed
    // to a worker.
    for (const ProductLocalModelV2 &product : catalog.values())
        out.append({product.partcode,
                    product.filter && product.filter->priority ? *product.filter->priority : QStringLiteral("0")});
    return out;
}

OrderLogs evalProducts(const QList<OrderMatrixOrderRemoteModel> &orders, const QList<CatalogPriority> &catalog)
{
    MetGroups<OrderGroup> groups;
    for (const OrderMatrixOrderRemoteModel &order : orders) {
        // Currency and date come from the detail, so an order without one is skipped together with
        // its lines.
        if (!order.orderDetail)
            continue;
        const std::optional<QString> currency = order.orderDetail->currency;
        const std::optional<QDateTime> date = order.orderDetail->orderDate;
        for (const OrderMatrixOrderProductRemoteModel &line : order.orderProductList)
            groups.add(line.partCode, OrderEntry{currency, date, line}, line.modelId);
    }
    // The spelled-out return type makes the accessor return a reference; a deduced one would copy
    // the date at every comparison of the sort.
    return groups.placed(catalog, true,
                         [](const OrderEntry &e) -> const std::optional<QDateTime> & { return e.orderDate; });
}

QuoteLogs evalQuoteProducts(const QList<QuoteMatrixQuoteRemoteModel> &quotes, const QList<CatalogPriority> &catalog)
{
    MetGroups<QuoteGroup> groups;
    for (const QuoteMatrixQuoteRemoteModel &quote : quotes) {
        if (!quote.products)
            continue;
        for (const QuoteMatrixQuoteProductRemoteModel &line : *quote.products)
            groups.add(line.productCode, QuoteEntry{quote.currency, line, quote.quoteDate}, line.modelId);
    }
    return groups.placed(catalog, false,
                         [](const QuoteEntry &e) -> const std::optional<QDateTime> & { return e.quoteDate; });
}

QStringList entryTexts(const OrderEntry &entry)
{
    // Same order as orderColumns() after its "#", so a change to one needs the same change in the
    // other.
    return {quantityText(entry.product.orderQty), priceText(entry.product.unitPrice, entry.currency),
            dateText(entry.orderDate)};
}

QStringList entryTexts(const QuoteEntry &entry)
{
    // Five texts against the six columns of quoteColumns(), whose "#" has no text here.
    return {quantityText(entry.product.qty), priceText(entry.product.listPrice, entry.currency),
            percentText(entry.product.discount), priceText(entry.product.unitPrice, entry.currency),
            dateText(entry.quoteDate)};
}

QList<Column> orderColumns()
{
    return {{QStringLiteral("#"), 0},
            {Tr::constantQuantity(), 4},
            {Tr::constantUnitPrice(), 4},
            {Tr::constantOrderDate(), 5}};
}

QList<Column> quoteColumns()
{
    // The flexes add up to 20, so quantity takes 3/20 of the width left beside the fixed "#"
    // column and the date 5/20.
    return {{QStringLiteral("#"), 0},    {Tr::constantQuantity(), 3},  {Tr::constantListPrice(), 4},
            {Tr::constantDiscount(), 4}, {Tr::constantUnitPrice(), 4}, {Tr::constantQuoteDate(), 5}};
}

QList<Tile> tiles(const OrderLogs &logs)
{
    QList<Tile> out;
    out.reserve(logs.size());
    for (const auto &[code, group] : logs) {
        // The code serves as the key too: an order group's model id is optional, while
        // evalProducts gives each code one group.
        Tile tile{code, code, {}};
        for (const OrderEntry &entry : group.data)
            tile.rows.append(entryTexts(entry));
        out.append(std::move(tile));
    }
    return out;
}

QList<Tile> tiles(const QuoteLogs &logs)
{
    QList<Tile> out;
    out.reserve(logs.size());
    for (const auto &[code, group] : logs) {
        Tile tile{code, group.modelId, {}};
        // The entries already run newest first from placed(), and the rows simply follow them.
        for (const QuoteEntry &entry : group.data)
            tile.rows.append(entryTexts(entry));
        out.append(std::move(tile));
    }
    return out;
}

} // namespace CustomerProductLogs

/*
 * Turns a settings object and a list of rows into an .xlsx file and returns its bytes. The
 * settings are first translated into a list of columns, each carrying a header, a kind and a
 * function that picks its text from a catalog product or from the request row. The header list and
 * the workbook are both built from that same list, so they agree on choice and order. For the
 * workbook, each row's product is looked up once, every column function is run on it, and the
 * resulting text is written as a number or a string according to the column's kind. The file is
 * made in a temporary folder, closed, and read back.
 */
#include "price_list_workbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <optional>

namespace PriceListWorkbook {

namespace {

// The kind decides the cell type: text is written as a string even if it looks like a number,
// while quantity and price become numbers when their text parses as one.
enum class Kind { text, quantity, price };

// One column: its header, how it is written and where its value comes from.
struct Column {
    QString header;
    Kind kind = Kind::text;
    // Gets the catalog product, empty when the part is unknown, and the request row. A nullopt or
    // blank result leaves the cell unwritten.
    std::function<std::optional<QString>(const QJsonObject &product, const QJsonObject &row)> value;
};

// Only the JSON string "true" switches a setting on. A JSON boolean true gives an empty toString()
// and counts as off, as does a missing key.
bool flagOn(const QJsonObject &settings, const char *key)
{
    return settings.value(QLatin1String(key)).toString() == QLatin1String("true");
}

// Missing keys, nulls, booleans, arrays and objects give nullopt, which later means a blank cell,
// or 0 where the value is summed.
std::optional<QString> textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return std::nullopt;
}

// The product's value under its catalog key, else the row's under the request key.
Column field(const QString &header, Kind kind, const char *productKey, const char *rowKey)
{
    // The keys are copied into strings that the lambda holds by value, so the column stays usable
    // after this call has returned.
    const QString p = QLatin1String(productKey);
    const QString r = QLatin1String(rowKey);
    return {header, kind, [p, r](const QJsonObject &product, const QJsonObject &row) {
                // The source is chosen for the whole product, not key by key: when the catalog
                // knows the part but the product lacks this key, the cell stays blank instead of
                // taking the row's text.
                return product.isEmpty() ? textOf(row.value(r)) : textOf(product.value(p));
            }};
}

// Missing and unparsable texts count as 0, so sums and colours need no check of their own.
double number(const std::optional<QString> &text)
{
    return text ? text->trimmed().toDouble() : 0.0;
}

// The region's price of the currency in the product's "price_v2" ("L1", "gpl" ...), or none.
std::optional<QString> priceOf(const QJsonObject &product, const QString &region, const QString &currency,
                               const QString &key)
{
    // Both region and currency must arrive in lower case, since only the product's side is lowered
    // here; the key is compared as it stands. The first price with the right country and currency
    // decides, and if it lacks the key the result is nullopt without a look at later ones.
    const QJsonArray levels =
        product.value(QLatin1String("price_v2")).toObject().value(QLatin1String("level_price")).toArray();
    for (const QJsonValue &level : levels) {
        const QJsonObject l = level.toObject();
        if (l.value(QLatin1String("country")).toString().toLower() != region)
            continue;
        for (const QJsonValue &price : l.value(QLatin1String("prices")).toArray()) {
            const QJsonObject p = price.toObject();
            if (p.value(QLatin1String("currency")).toString().toLower() == currency)
                return textOf(p.value(key));
        }
    }
    return std::nullopt;
}

// Zero, negative, missing and unparsable stock all give Red; "3" gives Green.
QString colourText(const std::optional<QString> &stock)
{
    return number(stock) > 0 ? QStringLiteral("Green") : QStringLiteral("Red");
}

// Builds the columns in sheet order: part code, the descriptive texts, the price columns in the
// order they were sent, stock with its colours, totals, minimum stock, then weights. The part code
// is there whatever the settings say. The lambdas stored in a column capture by value, because
// they run after this function has returned.
QList<Column> columnsOf(const QJsonObject &s)
{
    // Settings that the price loop below must pass over. Most are dealt with by name elsewhere in
    // this function; the rates, "stock_qty" and "stock_color" add no column.
    static const QStringList fixedKeys{"currency",
                                       "aed_rate",
                                       "rmb_rate",
                                       "inr_rate",
                                       "category",
                                       "series",
                                       "description",
                                       "uae_stock",
                                       "uae_stock_color",
                                       "incoming_uae",
                                       "incoming_uae_color",
                                       "china_stock",
                                       "china_stock_color",
                                       "incoming_china",
                                       "incoming_china_color",
                                       "india_stock",
                                       "india_stock_color",
                                       "incoming_india",
                                       "incoming_india_color",
                                       "usa_stock",
                                       "incoming_usa",
                                       "total_stock",
                                       "total_stock_color",
                                       "min_stock",
                                       "stock_qty",
                                       "stock_color",
                                       "weight"};
    // Splits a key such as "uae_usd_l1" into region "uae", currency "usd" and level "1". Only
    // lower-case letters and levels 1 to 3 match.
    static const QRegularExpression levelKey(QStringLiteral("^([a-z]+)_([a-z]+)_l([123])$"));
    QList<Column> columns{field(QStringLiteral("Part Code"), Kind::text, "partcode", "part_code")};
    if (flagOn(s, "category"))
        columns.append(field(QStringLiteral("Category"), Kind::text, "category", "main_category"));
    if (flagOn(s, "series"))
        columns.append(field(QStringLiteral("Series"), Kind::text, "sub_category", "sub_category2_new"));
    if (flagOn(s, "description"))
        columns.append(field(QStringLiteral("Description"), Kind::text, "oneline_description", "one_line_des"));

    // The list price and discount are those of the first level-price column, else of the UAE in
    // the export currency.
    QString region = QStringLiteral("uae");
    QString currency = s.value(QLatin1String("currency")).toString().toLower();
    // The object iterates in the sorted order of its keys, so with both "india_inr_l1" and
    // "uae_usd_l1" present the region becomes "india" and the currency "inr".
    for (auto it = s.begin(); it != s.end(); ++it) {
        const auto match = levelKey.match(it.key());
        if (match.hasMatch()) {
            region = match.captured(1);
            currency = match.captured(2);
            break;
        }
    }
    // The price keys in the order they were sent: the object keeps no order, so the fixed
    // order of the request text is read back by the handler into "_order".
    const QJsonArray order = s.value(QLatin1String("_order")).toArray();
    // Without "_order" the loop has nothing to walk, and no level price, GPL or discount column is
    // made. A key listed there still needs its own flag to be on.
    for (const QJsonValue &k : order) {
        const QString key = k.toString();
        if (fixedKeys.contains(key) || !flagOn(s, key.toLatin1().constData()))
            continue;
        const auto match = levelKey.match(key);
        if (match.hasMatch()) {
            const QString r = match.captured(1), c = match.captured(2), level = QLatin1Char('L') + match.captured(3);
            // For "uae_usd_l1" the header is "UAE_USD_L1" and the product is searched for region
            // "uae", currency "usd" and price key "L1"; a row without a product is read under the
            // unchanged request key.
            columns.append(
                {key.toUpper(), Kind::price, [r, c, level, key](const QJsonObject &p, const QJsonObject &row) {
                     return p.isEmpty() ? textOf(row.value(key)) : priceOf(p, r, c, level);
                 }});
        } else if (key == QLatin1String("gpl") || key == QLatin1String("discount")) {
            const QString header = key == QLatin1String("gpl") ? QStringLiteral("GPL") : QStringLiteral("Discount");
            const Kind kind = key == QLatin1String("gpl") ? Kind::price : Kind::quantity;
            // The region and currency settled above are copied in, so GPL and discount come from
            // the same price entry of the product.
            columns.append({header, kind, [region, currency, key](const QJsonObject &p, const QJsonObject &row) {
                                return p.isEmpty() ? textOf(row.value(key)) : priceOf(p, region, currency, key);
                            }});
        }
    }

    // The product and the row may name the same figure differently, as with "uae_stock" and
    // "dubai_qty", hence two keys. Capturing by reference is enough here since both helpers are
    // called only inside this function.
    const auto stock = [&](const char *flag, const QString &header, const char *productKey, const char *rowKey) {
        if (flagOn(s, flag))
            columns.append(field(header, Kind::quantity, productKey, rowKey));
    };
    const auto colour = [&](const char *flag, const QString &header, const char *productKey, const char *rowKey) {
        if (!flagOn(s, flag))
            return;
        // The colour reads its figure through an ordinary field column, so it follows the same
        // choice of product or row as the stock column. It does not need the stock column to be
        // switched on.
        const Column source = field(header, Kind::text, productKey, rowKey);
        columns.append({header, Kind::text, [source](const QJsonObject &p, const QJsonObject &row) {
                            return std::optional<QString>(colourText(source.value(p, row)));
                        }});
    };
    stock("uae_stock", QStringLiteral("UAE Stock"), "uae_stock", "dubai_qty");
    colour("uae_stock_color", QStringLiteral("UAE Stock Color"), "uae_stock", "dubai_qty");
    stock("incoming_uae", QStringLiteral("UAE Incoming"), "transit_to_uae", "transit_to_uae");
    colour("incoming_uae_color", QStringLiteral("UAE Incoming Color"), "transit_to_uae", "transit_to_uae");
    stock("china_stock", QStringLiteral("China Stock"), "china_stock", "china_stock");
    colour("china_stock_color", QStringLiteral("China Stock Color"), "china_stock", "china_stock");
    stock("incoming_china", QStringLiteral("China Incoming"), "transit_to_cn", "transit_to_cn");
    colour("incoming_china_color", QStringLiteral("China Incoming Color"), "transit_to_cn", "transit_to_cn");
    stock("india_stock", QStringLiteral("India Stock"), "india_qty", "india_qty");
    colour("india_stock_color", QStringLiteral("India Stock Color"), "india_qty", "india_qty");
    stock("incoming_india", QStringLiteral("India Incoming"), "transit_to_in", "transit_to_in");
    colour("incoming_india_color", QStringLiteral("India Incoming Color"), "transit_to_in", "transit_to_in");
    stock("usa_stock", QStringLiteral("USA Stock"), "usa_stock", "usa_stock");
    stock("incoming_usa", QStringLiteral("USA Incoming"), "transit_to_usa", "transit_to_usa");
    if (flagOn(s, "total_stock") || flagOn(s, "total_stock_color")) {
        // Adds China, India and UAE stock to the goods in transit to China and to the UAE: 5, 0
        // and 10 in stock with 3 and 2 in transit give 20. It captures nothing, so the two columns
        // below can each keep a copy.
        const auto total = [](const QJsonObject &p, const QJsonObject &row) {
            const bool own = !p.isEmpty();
            const auto read = [&](const char *pk, const char *rk) {
                return number(own ? textOf(p.value(QLatin1String(pk))) : textOf(row.value(QLatin1String(rk))));
            };
            return read("china_stock", "china_stock") + read("india_qty", "india_qty")
                   + read("transit_to_cn", "transit_to_cn") + read("transit_to_uae", "transit_to_uae")
                   + read("uae_stock", "dubai_qty");
        };
        if (flagOn(s, "total_stock"))
            columns.append(
                {QStringLiteral("Total Stock"), Kind::quantity, [total](const QJsonObject &p, const QJsonObject &row) {
                     // A total is never blank: when none of the figures can be read it is written
                     // as 0.
                     return std::optional<QString>(QString::number(total(p, row)));
                 }});
        if (flagOn(s, "total_stock_color"))
            columns.append({QStringLiteral("Total Stock Color"), Kind::text,
                            [total](const QJsonObject &p, const QJsonObject &row) {
                                return std::optional<QString>(total(p, row) > 0 ? QStringLiteral("Green")
                                                                                : QStringLiteral("Red"));
                            }});
    }
    stock("min_stock", QStringLiteral("Min Stock"), "min_stock", "min_stock");
    // One flag switches on three columns together.
    if (flagOn(s, "weight")) {
        columns.append(field(QStringLiteral("Product Weight"), Kind::price, "product_weight", "product_weight"));
        columns.append(field(QStringLiteral("Carton Quantity"), Kind::quantity, "carton_qty", "carton_qty"));
        columns.append(field(QStringLiteral("Carton Weight"), Kind::price, "carton_weight", "carton_weight"));
    }
    return columns;
}

} // namespace

QStringList headers(const QJsonObject &custSetting)
{
    QStringList list;
    for (const Column &column : columnsOf(custSetting))
        list.append(column.header);
    return list;
}

// Each failure, from the temporary folder to reading the file back, returns empty bytes, so
// callers have a single case to check.
QByteArray make(const QJsonObject &custSetting, const QJsonArray &rows, const ProductLookup &lookup)
{
    // The library writes to a path, so the file needs a place on disk. The folder and its contents
    // are removed when this object goes out of scope, which is why the bytes are read before
    // returning.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QByteArray path = dir.filePath(QStringLiteral("price_list.xlsx")).toLocal8Bit();
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Price List");
    // Formats belong to the workbook and are released when it is closed, so they are not freed
    // here.
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *quantity = workbook_add_format(book);
    format_set_num_format(quantity, "#,##0");
    lxw_format *price = workbook_add_format(book);
    format_set_num_format(price, "#,##0.00");

    const QList<Column> columns = columnsOf(custSetting);
    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].header.toUtf8().constData(), bold);
    worksheet_freeze_panes(sheet, 1, 0);
    // Row 0 holds the headers. The counter moves on for every request row, even one whose cells
    // all stay blank, so request row n lands on sheet row n + 1, both counted from 0.
    lxw_row_t r = 1;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        const QJsonObject product = lookup(row.value(QLatin1String("part_code")).toString());
        for (int c = 0; c < columns.size(); ++c) {
            const std::optional<QString> text = columns[c].value(product, row);
            if (!text || text->trimmed().isEmpty())
                continue;
            bool ok = false;
            const double n = text->trimmed().toDouble(&ok);
            // In a number column, text that does not parse, such as "N/A", is kept as a string
            // rather than lost. In a text column "00123" keeps its leading zeros.
            if (columns[c].kind != Kind::text && ok)
                worksheet_write_number(sheet, r, lxw_col_t(c), n, columns[c].kind == Kind::price ? price : quantity);
            else
                worksheet_write_string(sheet, r, lxw_col_t(c), text->toUtf8().constData(), nullptr);
        }
        ++r;
    }
    // Closing is what writes the file and frees the workbook, so it must come before the file is
    // opened below, and book must not be used afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace PriceListWorkbook

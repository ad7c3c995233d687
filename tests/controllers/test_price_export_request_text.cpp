/*
 * Compares the JSON text built by the price export requests with the text of reference writers
 * kept in this test. Each table row gives one text and one figure, from which products are made,
 * converted to request rows and written both ways. The figure rule and the price keys are compared
 * with reference functions in the same manner, and orderedJsonObject() with a result that is
 * mostly spelt out. The reference writers take their members from each row's own toMap(), so they
 * check how rows are written and not which members a row has.
 */
#include "controllers/download_price/download_price_export_rows.h"
#include "controllers/price_list/price_list_export_rows.h"
#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_level_price_local_model.h"
#include "data/models/local/catalog/product_level_price_single_price_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/catalog/product_price_v2_local_model.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/ordered_json.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "functions/product_price_params.h"
#include "functions/stock_figures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The texts of the price export requests, written by the requests and by the former way side by
// side on the same rows: texts that need escapes (quotes, backslashes, control characters, lone
// surrogates), texts beyond ASCII, and figures written oddly.
class TestPriceExportRequestText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAsTheFormerWriter_data();
    void rowsAsTheFormerWriter();
    void figuresAsTheFormerRule_data();
    void figuresAsTheFormerRule();
    void priceKeysAsTheFormerRule();
    void orderedObjectsAsTheFormerWriter();
};

namespace {

// --- The former way -----------------------------------------------------------------------------

QString formerEscaped(const QString &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    QString out = QStringLiteral("\"");
    // The loop goes over UTF-16 units and not whole characters, so a lone surrogate is copied like
    // any other unit instead of being replaced.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            // Control characters without a short escape end up here: 0x1f gives the digits at 1
            // and 15, "1" and "f". 0x7f and everything beyond ASCII are copied as they are.
            if (u < 0x20)
                out += QLatin1String("\\u00") + QLatin1Char(hex[u >> 4]) + QLatin1Char(hex[u & 0xf]);
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// The pairs keep their given order, and every value is written as a quoted text, figures included.
// An empty list gives "{}".
QString formerObject(const QList<QPair<QString, QString>> &pairs)
{
    QStringList members;
    for (const auto &pair : pairs)
        members.append(formerEscaped(pair.first) + QLatin1Char(':') + formerEscaped(pair.second));
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

template<class Row>
QString formerRows(const QList<Row> &rows)
{
    QStringList objects;
    for (const Row &row : rows)
        objects.append(formerObject(row.toMap()));
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A text as QJsonDocument writes it, quotes included.
QString qtDocumentString(const QString &text)
{
    // The text is wrapped in a one-element array and the two brackets are cut off: ["ab"] has 6
    // characters, and the 4 from index 1 on are kept. The way leads through UTF-8, so a lone
    // surrogate cannot come out as it went in, unlike in formerEscaped().
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

// The partner rows: each member as QJsonDocument writes it, in the row's own order.
QString formerPartnerRows(const QList<MyPriceListProductParamsModel> &rows)
{
    QStringList objects;
    for (const auto &row : rows) {
        QStringList members;
        for (const auto &[key, value] : row.toMap())
            members.append(qtDocumentString(key) + QLatin1Char(':') + qtDocumentString(value));
        objects.append(QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}'));
    }
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The reference rule for a figure in the export: unusable text gives an empty text, a whole number
// is written plainly, so that "007" becomes "7", and anything else is read as a double.
QString formerFigureText(const std::optional<QString> &stored)
{
    const std::optional<QString> usable = StockFigures::usableText(stored);
    if (!usable)
        return QString();
    const QString text = StockFigures::ungroupedFigure(*usable);
    bool whole = false;
    // Whole numbers are tried first so that long ones keep every digit: 1234567890123456789 fits a
    // qlonglong, but a double cannot hold it exactly. A number beyond the qlonglong range fails
    // here and goes on to the double.
    const qlonglong integer = text.toLongLong(&whole);
    if (whole)
        return QString::number(integer);
    const std::optional<double> number = StockFigures::getStoredFigure(usable);
    if (!number)
        return QString();
    // Takes the shortest text that reads back as the same double. If it has neither a dot nor an
    // exponent, ".0" is added: a double of 3 becomes "3.0", while "1e+20" stays as it is.
    QString written = QString::number(*number, 'g', QLocale::FloatingPointShortest);
    if (!written.contains(QLatin1Char('.')) && !written.contains(QLatin1Char('e')))
        written += QStringLiteral(".0");
    return written;
}

// The reference for the price keys: three levels for each currency of each column, then v1 to v3,
// then gpl and discount of one chosen price. The lists are compared as a whole, so the order of
// the keys counts.
ProductPriceParams::ParamsList formerPriceParams(const std::optional<ProductPriceV2LocalModel> &price,
                                                 const QList<ProductPriceV2ColumnFilterDataEntity> &columns,
                                                 bool uaeUsdListPrice, int regionIndex, int currencyIndex)
{
    const auto find = [&price](const QString &country,
                               const QString &currency) -> std::optional<ProductLevelPriceSinglePriceLocalModel> {
        if (!price)
            return std::nullopt;
        for (const ProductLevelPriceLocalModel &level : price->levelPrice) {
            if (level.country.toLower() != country.toLower())
                continue;
            for (const auto &single : level.prices) {
                if (single.currency.toLower() == currency.toLower())
                    return single;
            }
            // The first level whose country matches ends the search, even when it lacks the
            // currency. In priceKeysAsTheFormerRule() the AED price of the second UAE level is
            // therefore not found.
            return std::nullopt;
        }
        return std::nullopt;
    };
    // Level and volume prices that are absent become empty texts, so their keys are in the list
    // even for a product without any price.
    const auto orEmpty = [](const std::optional<QString> &text) {
        return StockFigures::usableText(text).value_or(QString());
    };
    ProductPriceParams::ParamsList params;
    for (const auto &column : columns) {
        for (const auto &currency : column.currencies) {
            // For the column "UAE" with the currency "USD" the prefix is "uae_usd_l", and the keys
            // are uae_usd_l1 to uae_usd_l3.
            const QString prefix =
                column.country.toLower() + QLatin1Char('_') + currency.currency.toLower() + QStringLiteral("_l");
            const auto single = find(column.country, currency.currency);
            params.append({prefix + QLatin1Char('1'), orEmpty(single ? single->l1 : std::nullopt)});
            params.append({prefix + QLatin1Char('2'), orEmpty(single ? single->l2 : std::nullopt)});
            params.append({prefix + QLatin1Char('3'), orEmpty(single ? single->l3 : std::nullopt)});
        }
    }
    params.append({QStringLiteral("v1"), orEmpty(price ? price->volumePrice.v1 : std::nullopt)});
    params.append({QStringLiteral("v2"), orEmpty(price ? price->volumePrice.v2 : std::nullopt)});
    params.append({QStringLiteral("v3"), orEmpty(price ? price->volumePrice.v3 : std::nullopt)});
    std::optional<ProductLevelPriceSinglePriceLocalModel> chosen;
    // This flag goes before the two indexes: the UAE price in USD is taken whatever region and
    // currency are selected, and whether or not the columns list it.
    if (uaeUsdListPrice) {
        chosen = find(QStringLiteral("uae"), QStringLiteral("usd"));
    } else if (regionIndex >= 0 && regionIndex < columns.size()) {
        const auto &column = columns.at(regionIndex);
        // A column with one currency ignores currencyIndex: India with INR gives INR for index 5
        // too. In a column with two currencies, index 5 is out of range and leaves the price
        // unchosen.
        const qsizetype at = column.currencies.size() == 1 ? 0 : currencyIndex;
        if (at >= 0 && at < column.currencies.size())
            chosen = find(column.country, column.currencies.at(at).currency);
    }
    // These two keep the optional as it is, so an absent gpl or discount stays apart from an empty
    // text, unlike the level prices above.
    params.append({QStringLiteral("gpl"), StockFigures::usableText(chosen ? chosen->gpl : std::nullopt)});
    params.append({QStringLiteral("discount"), StockFigures::usableText(chosen ? chosen->discount : std::nullopt)});
    return params;
}

// --- Rows ---------------------------------------------------------------------------------------

QList<ProductPriceV2ColumnFilterDataEntity> priceColumns()
{
    // UAE has two currencies and India one, so both ways of picking a currency are reached. "aed"
    // is in lower case here and in capitals in the products, so the match has to ignore case.
    return {{QStringLiteral("UAE"),
             QStringLiteral("AE"),
             {{QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("aed"), QString()}}},
            {QStringLiteral("India"), QStringLiteral("IN"), {{QStringLiteral("INR"), QString()}}}};
}

// l3 is left unset, so every row made from this also has an absent level price. A caller that
// swaps the last two arguments puts the odd text where the figures go.
ProductLevelPriceSinglePriceLocalModel single(const QString &currency, const QString &text, const QString &figure)
{
    ProductLevelPriceSinglePriceLocalModel p;
    p.currency = currency;
    p.l1 = figure;
    p.l2 = text;
    p.gpl = figure;
    p.discount = text;
    return p;
}

// A product whose every text is `text` (or a variant of it) and every figure `figure`.
ProductLocalModelV2 oddProduct(int i, const QString &text, const QString &figure)
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("m%1").arg(i);
    p.partcode = text + QString::number(i);
    p.onelineDescription = text;
    ProductFilterLocalModel filter;
    filter.category = text;
    filter.series = QStringLiteral("S ") + text;
    p.filter = filter;
    // The list holds pointers to members of p, so writing through them fills the product itself.
    for (auto *field : {&p.uaeStock, &p.transitToUae, &p.uaeOffice, &p.uaeWh, &p.indiaStock, &p.transitToIn,
                        &p.chinaStock, &p.transitToCn, &p.cartonQty, &p.cartonWeight, &p.productWeight})
        *field = figure;
    // Replaces the figure that the loop has just set, so one stock field holds a text that need
    // not be a number; the order of these steps matters.
    p.uaeWh = text;
    StockColorLocalModel colour;
    colour.green = figure;
    colour.red = text;
    p.stockColor = colour;
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae;
    uae.country = QStringLiteral("uae");
    // The second entry swaps text and figure, so the odd text also lands in l1 and gpl.
    uae.prices = {single(QStringLiteral("usd"), text, figure), single(QStringLiteral("AED"), figure, text)};
    ProductLevelPriceLocalModel india;
    india.country = QStringLiteral("INDIA");
    india.prices = {single(QStringLiteral("inr"), text, figure)};
    price.levelPrice = {uae, india};
    // v2 stays unset, which covers an absent volume price between two that are set.
    price.volumePrice.v1 = figure;
    price.volumePrice.v3 = text;
    p.priceV2 = price;
    return p;
}

// The partner counterpart of oddProduct(): price and stock take the figure, while the currency
// takes the odd text like the other free texts. Country and model id stay plain.
PartnerProductLocalModel oddPartnerProduct(int i, const QString &text, const QString &figure)
{
    PartnerProductLocalModel p;
    p.modelId = QStringLiteral("m%1").arg(i);
    p.partcode = text + QString::number(i);
    p.country = QStringLiteral("uae");
    p.currency = text;
    p.price = figure;
    p.stock = figure;
    p.category = text;
    p.type = QStringLiteral("t ") + text;
    p.series = text;
    p.onelineDescription = text;
    return p;
}

} // namespace

void TestPriceExportRequestText::rowsAsTheFormerWriter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("figure");
    QTest::newRow("plain") << "Managed switch"
                           << "12";
    // In a raw literal the backslashes stand for themselves, so the text ends in two of them.
    // Where it is written alone, they come right before the closing quote, where a missing escape
    // would break the JSON.
    QTest::newRow("quotes and backslashes") << R"(8" rack "pro" C:\path\ \\)"
                                            << "12.50";
    QTest::newRow("control characters") << QStringLiteral("a\bb\fc\nd\re\tf") + QChar(0x01) + QChar(0x1f) + QChar(0x7f)
                                        << "007";
    // The emoji is a valid surrogate pair and has to stay whole. U+2028 separates lines, but JSON
    // allows it unescaped inside a string.
    QTest::newRow("beyond ASCII") << QStringLiteral("Café 交换机 \U0001F600 \u2028 end") << " 12 ";
    // None of these units forms a pair: 0xd83d is followed by a blank, and 0xde00 and 0xd800 stand
    // in the wrong order.
    QTest::newRow("lone surrogates") << QStringLiteral("high ") + QChar(0xd83d) + QStringLiteral(" low ")
                                            + QChar(0xde00) + QChar(0xd800)
                                     << "1,200";
    // The high surrogate is the last unit of the description, so a writer that looks ahead for its
    // partner meets the end of the text. In the part code a digit follows it.
    QTest::newRow("surrogate at the end") << QStringLiteral("end ") + QChar(0xdbff) << "-0";
    QTest::newRow("blank") << "   "
                           << "  ";
    QTest::newRow("null inside") << "nullable"
                                 << "null";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("signed and long figures") << "x"
                                             << "+5";
    QTest::newRow("huge figure") << "x"
                                 << "99999999999999999999";
    QTest::newRow("exponent figure") << "x"
                                     << "1e3";
    QTest::newRow("decimal figure") << "x"
                                    << "1,234.750";
}

// Makes three products and three partner products from one table row and writes them through the
// price list, the download in both kinds, and the partner price list. Each result is compared with
// its reference writer.
void TestPriceExportRequestText::rowsAsTheFormerWriter()
{
    QFETCH(QString, text);
    QFETCH(QString, figure);
    const PriceListRowContext context{priceColumns(), 0, 1};
    QList<ProductLocalModelV2> products;
    QList<PartnerProductLocalModel> partners;
    for (int i = 0; i < 3; ++i) {
        // The middle row is plain, so rows of both kinds meet.
        const QString own = i == 1 ? QStringLiteral("plain") : text;
        products.append(oddProduct(i, own, i == 1 ? QStringLiteral("3") : figure));
        partners.append(oddPartnerProduct(i, own, figure));
    }

    PriceListDownloadFileParamsModel priceList;
    for (const auto &p : products)
        priceList.productList.append(convertPriceListProductModel(p, context));
    const QString priceListText = priceList.toMap().value(QStringLiteral("product_list"));
    QCOMPARE(priceListText, formerRows(priceList.productList));
    QCOMPARE(priceListText.toUtf8(), formerRows(priceList.productList).toUtf8());
    // Each row is also compared on its own, as toJson() can be called outside the request that
    // joins the rows.
    for (const auto &row : priceList.productList)
        QCOMPARE(row.toJson(), formerObject(row.toMap()));

    // The kind is given twice, to the request and to the conversion of each row; both have to be
    // the same, or the request would carry rows of the other kind.
    for (const auto kind : {DownloadPriceDownloadActionType::stock, DownloadPriceDownloadActionType::price}) {
        DownloadPriceDownloadFileParamsModel download;
        download.kind = kind;
        for (const auto &p : products)
            download.productList.append(convertDownloadPriceProductModel(p, kind, context));
        const QString downloadText = download.toMap().value(QStringLiteral("product_list"));
        QCOMPARE(downloadText, formerRows(download.productList));
        QCOMPARE(downloadText.toUtf8(), formerRows(download.productList).toUtf8());
    }

    MyPriceListDownloadFileParamsModel partner;
    for (const auto &p : partners)
        partner.productList.append(convertPriceListProductModel(p));
    const QString partnerText = partner.toMap().value(QStringLiteral("product_list"));
    // The partner request is measured against the writing of QJsonDocument and not against
    // formerRows(); the two differ for lone surrogates.
    QCOMPARE(partnerText, formerPartnerRows(partner.productList));
    QCOMPARE(partnerText.toUtf8(), formerPartnerRows(partner.productList).toUtf8());
}

void TestPriceExportRequestText::figuresAsTheFormerRule_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    // Besides signs, grouping commas and missing digits around the dot, the list covers the edge
    // of qlonglong: 9223372036854775807 is its largest value, and the next number up has to be
    // read as a double.
    const QStringList figures{"0",
                              "7",
                              "-12",
                              "007",
                              "00",
                              "-0",
                              "+5",
                              "- 5",
                              " 12 ",
                              "12 ",
                              "1,200",
                              ",5",
                              "1,234.75",
                              "12.50",
                              "3.0",
                              "12.",
                              ".5",
                              "-.5",
                              "1e3",
                              "1E-2",
                              "0x10",
                              "123456789012345678",
                              "-123456789012345678",
                              "1234567890123456789",
                              "9223372036854775807",
                              "9223372036854775808",
                              "99999999999999999999",
                              "١٢",
                              "１２",
                              "inf",
                              "nan",
                              "null",
                              "",
                              "  ",
                              "12a",
                              "٫5"};
    // The brackets make blanks visible in the row names and give the empty figure a name too: it
    // shows as "[]".
    for (const QString &figure : figures)
        QTest::newRow(qPrintable(QLatin1Char('[') + figure + QLatin1Char(']'))) << std::optional<QString>(figure);
    // An optional without a value is not the same input as an empty text, so it has a row of its
    // own.
    QTest::newRow("absent") << std::optional<QString>();
}

void TestPriceExportRequestText::figuresAsTheFormerRule()
{
    QFETCH(std::optional<QString>, stored);
    // The table holds no expected results: formerFigureText() works them out, so a change to that
    // function changes what this test demands.
    QCOMPARE(downloadPriceFigureText(stored), formerFigureText(stored));
}

void TestPriceExportRequestText::priceKeysAsTheFormerRule()
{
    // Names of any case, one beyond ASCII that lower-cases to ASCII (the Kelvin sign), and the
    // columns changing from one call to the next.
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel kelvin;
    kelvin.country = QStringLiteral("kw");
    kelvin.prices = {single(QStringLiteral("Kwd"), QStringLiteral("k2"), QStringLiteral("11"))};
    ProductLevelPriceLocalModel uae;
    uae.country = QStringLiteral("Uae");
    // Both entries answer to "usd" once the case is dropped. The first one wins, so the level 2
    // price is "u2" and not "second".
    uae.prices = {single(QStringLiteral("uSd"), QStringLiteral("u2"), QStringLiteral("12")),
                  single(QStringLiteral("usd"), QStringLiteral("second"), QStringLiteral("13"))};
    ProductLevelPriceLocalModel again;
    again.country = QStringLiteral("UAE");
    again.prices = {single(QStringLiteral("AED"), QStringLiteral("later"), QStringLiteral("14"))};
    price.levelPrice = {kelvin, uae, again};
    // The usual columns come first and again after two other sets, so anything remembered from an
    // earlier call would show up as wrong keys. The empty set leaves only v1 to v3, gpl and
    // discount.
    const QList<QList<ProductPriceV2ColumnFilterDataEntity>> columnSets{
        priceColumns(),
        {{QStringLiteral("\u212Aw"), QString(), {{QStringLiteral("\u212Awd"), QString()}}}},
        {},
        priceColumns(),
        {{QStringLiteral("Ünited"),
          QString(),
          {{QStringLiteral("ÜSD"), QString()}, {QStringLiteral("usd"), QString()}}}}};
    for (const auto &columns : columnSets) {
        for (const bool listPrice : {false, true}) {
            // -1 and 2 lie on either side of the two usual columns, and the currency index 5 is
            // beyond every list, so the out-of-range paths are taken as well. In all, 5 column
            // sets, 2 flags, 4 regions, 3 currencies and 2 prices make 240 comparisons.
            for (const int region : {-1, 0, 1, 2}) {
                for (const int currency : {0, 1, 5}) {
                    // Each combination runs once with the price and once without one; the second
                    // still has to give every key of the columns.
                    for (const std::optional<ProductPriceV2LocalModel> &of :
                         {std::optional<ProductPriceV2LocalModel>(price), std::optional<ProductPriceV2LocalModel>()}) {
                        QVERIFY(ProductPriceParams::getProductPriceV2GplDiscountParamsMap(of, columns, listPrice,
                                                                                          region, currency)
                                == formerPriceParams(of, columns, listPrice, region, currency));
                    }
                }
            }
        }
    }
}

void TestPriceExportRequestText::orderedObjectsAsTheFormerWriter()
{
    const QString odd = QStringLiteral("\"q\" \\ \n\t") + QChar(0x02) + QChar(0xd800) + QStringLiteral(" é");
    // One pair for each kind of value: text, fraction, whole number, boolean, null from a default
    // QJsonValue, an array, and an empty key with an empty text. The first pair uses the odd text
    // as key and value, since both need escaping.
    const OrderedJsonPairs pairs{{odd, odd},
                                 {QStringLiteral("n"), 1.5},
                                 {QStringLiteral("i"), 42},
                                 {QStringLiteral("b"), true},
                                 {QStringLiteral("z"), QJsonValue()},
                                 {QStringLiteral("a"), QJsonArray{1, QStringLiteral("x\"")}},
                                 {QString(), QString()}};
    const QString written = orderedJsonObject(pairs);
    // Only the odd text goes through formerEscaped(). The rest is spelt out, so the missing blanks
    // after colons and commas and the order of the members are fixed here.
    QCOMPARE(written, QStringLiteral("{") + formerEscaped(odd) + QLatin1Char(':') + formerEscaped(odd)
                          + QStringLiteral(R"(,"n":1.5,"i":42,"b":true,"z":null,"a":[1,"x\""],"":""})"));
    // No pairs still give a complete object and not an empty text.
    QCOMPARE(orderedJsonObject({}), QStringLiteral("{}"));
}

// Starts a QCoreApplication and no GUI, so this test runs without a display.
QTEST_GUILESS_MAIN(TestPriceExportRequestText)
#include "test_price_export_request_text.moc"

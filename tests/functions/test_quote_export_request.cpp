/*
 * Checks what is sent to the back-end to produce a quote document, and the file name the document
 * is saved under. quote() supplies a filled-in quote, and postData() combines it with a
 * QuoteExportContext into JSON text. Most checks parse that text, but key order and exact number
 * text are read from the raw string, because a parsed QJsonObject does not keep the order written.
 * rateText() and documentBaseName() are checked on their own with rows of edge cases.
 */
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/quote_tool/quote_export_request.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A new quote is returned on each call, so a test can change its copy, as the odd tax rate and the
// shipping rows do. The table positions matter: they yield exwork India, currency INR and GST at
// 18 percent in the checks below.
QuoteEntity quote()
{
    QuoteEntity q;
    q.quoteType = QuoteToolFixedTables::defaultQuoteType();
    q.exwork = QuoteToolFixedTables::exworksList().at(2);
    q.currency = QuoteToolFixedTables::currenciesList().at(2);
    q.tax = QuoteToolFixedTables::taxChoices().at(1);
    q.showLocalCurrency = false;
    // The quotes in the title make sure that text is escaped in the JSON and reads back unchanged.
    q.discountTitle = QStringLiteral("Launch \"special\"");
    q.quoteDate = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
    CustomerRemoteModel customer;
    customer.id = QStringLiteral("P-1");
    customer.type = QStringLiteral("reseller");
    customer.country = QStringLiteral("India");
    q.customer = customer;
    // The first line leaves list price, discount and price format unset to show what is sent for
    // absent values. The second has a unit price above its list price, which makes the discount
    // negative: 100 - 1234.567 / 120 * 100 is about -928.8.
    q.products = {{"m1", "VS-1", QStringLiteral("Switch"), 3, std::nullopt, 45.10, std::nullopt, true, std::nullopt},
                  {"m2", "VS-2", std::nullopt, 1, 120.0, 1234.567, -928.8, false, ProductPriceFormatEnum::volume}};
    return q;
}

// Scans the text by hand because QJsonObject sorts its keys. A string counts as a key only at
// depth 1, right after the opening brace or a comma, so {"a":"x","b":{"c":1}} gives a and b. The
// input must be well-formed JSON with an object at the top, since a string without its closing
// quote would run past the end.
QStringList keysInOrder(const QString &json)
{
    // Top-level keys in the order written.
    QStringList keys;
    int depth = 0;
    bool expectKey = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar ch = json.at(i);
        if (ch == QLatin1Char('"')) {
            qsizetype j = i + 1;
            QString text;
            // The string is consumed whole, so braces and commas inside it never reach the depth
            // counting below.
            for (; json.at(j) != QLatin1Char('"'); ++j) {
                // Steps over the backslash, so an escaped quote is taken as text and does not end
                // the string.
                if (json.at(j) == QLatin1Char('\\'))
                    ++j;
                text.append(json.at(j));
            }
            if (depth == 1 && expectKey)
                keys.append(text);
            // What follows a key is its value, so a string there is not collected until a comma at
            // depth 1 allows a key again.
            expectKey = false;
            // Continues from the closing quote; the loop's own increment then moves past it.
            i = j;
        } else if (ch == QLatin1Char('{') || ch == QLatin1Char('[')) {
            ++depth;
            // Inside a nested object or array the depth is above 1, so its strings are not taken
            // for top-level keys.
            expectKey = depth == 1;
        } else if (ch == QLatin1Char('}') || ch == QLatin1Char(']')) {
            --depth;
        } else if (ch == QLatin1Char(',')) {
            expectKey = depth == 1;
        }
    }
    return keys;
}

} // namespace

// The saved quote as the back-end receives it, and the names its documents are saved under.
class TestQuoteExportRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void postDataHoldsTheQuoteInWireOrder();
    void ratesAndShipping_data();
    void ratesAndShipping();
    void documentNames_data();
    void documentNames();
};

void TestQuoteExportRequest::postDataHoldsTheQuoteInWireOrder()
{
    // The other rates are left unset on purpose, so that the checks below cover an absent rate as
    // well.
    QuoteExportContext context;
    context.aedRate = 3.6725;
    context.userId = QStringLiteral("200");
    context.type = ExportQuoteType::pdf;
    context.taxAmountText = QStringLiteral("16.75");
    context.grandTotalText = QStringLiteral("351.75");
    context.quoteNumber = QStringLiteral("Q-9");
    const QString text = QuoteExportRequest::postData(quote(), context);
    // Compares the complete list, so a key that is added, missing, repeated or moved fails here.
    QCOMPARE(keysInOrder(text), QStringList({"rmb_rate",
                                             "aed_rate",
                                             "inr_rate",
                                             "exwork",
                                             "customer_type",
                                             "customer_id",
                                             "quote_type",
                                             "from_company_id",
                                             "country",
                                             "currency",
                                             "am_id",
                                             "role",
                                             "type",
                                             "local_currency",
                                             "local_rate",
                                             "tax_amount",
                                             "tax_type",
                                             "tax_percentage",
                                             "company_discount_amount",
                                             "quote_no",
                                             "shipment",
                                             "edit_mode",
                                             "total_price",
                                             "product_list",
                                             "discount_title",
                                             "customer_user_id",
                                             "quote_date",
                                             "price_type",
                                             "price_level"}));
    const QJsonObject post = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(post.value("aed_rate").toString(), QStringLiteral("3.6725"));
    // An unset rate is sent as empty text. toString() also gives an empty string for a missing
    // key, but the key list above has already shown that this one is there.
    QCOMPARE(post.value("rmb_rate").toString(), QString());
    QCOMPARE(post.value("exwork").toString(), QStringLiteral("India"));
    // The customer's type "reseller" goes out as "Partner".
    QCOMPARE(post.value("customer_type").toString(), QStringLiteral("Partner"));
    QCOMPARE(post.value("currency").toString(), QStringLiteral("INR"));
    QCOMPARE(post.value("role").toString(), QStringLiteral("user"));
    QCOMPARE(post.value("type").toString(), QStringLiteral("pdf"));
    QCOMPARE(post.value("local_currency").toString(), QStringLiteral("0"));
    QCOMPARE(post.value("local_rate").toString(), QString());
    QCOMPARE(post.value("tax_type").toString(), QStringLiteral("GST"));
    QCOMPARE(post.value("tax_percentage").toString(), QStringLiteral("18"));
    QCOMPARE(post.value("quote_no").toString(), QStringLiteral("Q-9"));
    QCOMPARE(post.value("edit_mode").toString(), QStringLiteral("1"));
    QCOMPARE(post.value("total_price").toString(), QStringLiteral("351.75"));
    QCOMPARE(post.value("discount_title").toString(), QStringLiteral("Launch \"special\""));
    // The day comes first: 4 March 2026.
    QCOMPARE(post.value("quote_date").toString(), QStringLiteral("04-03-2026"));
    // quote() sets no price format for the quote as a whole, and level L3 is what is sent then.
    QCOMPARE(post.value("price_type").toString(), QStringLiteral("level"));
    QCOMPARE(post.value("price_level").toString(), QStringLiteral("L3"));

    const QJsonArray lines = post.value("product_list").toArray();
    QCOMPARE(lines.size(), 2);
    // Only the number of fields is checked here, since going through QJsonObject has sorted them;
    // their order is covered by the raw text below.
    QCOMPARE(keysInOrder(QString::fromUtf8(QJsonDocument(lines.at(0).toObject()).toJson())).size(), 7);
    // Numbers are sent as strings: 45.10 loses its trailing zero, an absent discount or list price
    // becomes "0", and an absent price format becomes empty text.
    QVERIFY(text.contains(QStringLiteral(
        R"({"model_id":"m1","product_code":"VS-1","qty":"3","unit_price":"45.1","discount":"0","product_pl":"","list_price":"0"})")));
    // 1234.567 is rounded to two decimals.
    QCOMPARE(lines.at(1).toObject().value("unit_price").toString(), QStringLiteral("1234.57"));
    QCOMPARE(lines.at(1).toObject().value("discount").toString(), QStringLiteral("-928.8"));
    QCOMPARE(lines.at(1).toObject().value("product_pl").toString(), QStringLiteral("V"));

    // A tax rate that is not a whole percent in binary is rounded, not cut.
    QuoteEntity odd = quote();
    // 0.29 * 100 is 28.999999999999996 as a double, so cutting the fraction would send 28.
    odd.tax.rate = 0.29;
    QCOMPARE(QJsonDocument::fromJson(QuoteExportRequest::postData(odd, context).toUtf8())
                 .object()
                 .value("tax_percentage")
                 .toString(),
             QStringLiteral("29"));
}

// Gives the same value once as a rate and once as a shipping amount, since the two differ in one
// case.
void TestQuoteExportRequest::ratesAndShipping_data()
{
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("shipment");
    QTest::newRow("none") << std::optional<double>() << QString() << QString();
    // Zero is a real rate and is written "0.0", but a shipping amount of zero is sent empty, just
    // like none.
    QTest::newRow("zero") << std::optional<double>(0) << QStringLiteral("0.0") << QString();
    QTest::newRow("fraction") << std::optional<double>(25.5) << QStringLiteral("25.5") << QStringLiteral("25.5");
    // A whole number keeps one decimal, so 83 is written "83.0".
    QTest::newRow("whole real") << std::optional<double>(83) << QStringLiteral("83.0") << QStringLiteral("83.0");
    // The text has as many digits as are needed to read back the same double: 0.1 + 0.2 is not
    // exactly 0.3, and the difference must survive.
    QTest::newRow("shortest") << std::optional<double>(0.1 + 0.2) << QStringLiteral("0.30000000000000004")
                              << QStringLiteral("0.30000000000000004");
    QTest::newRow("round twenty") << std::optional<double>(20) << QStringLiteral("20.0") << QStringLiteral("20.0");
    QTest::newRow("round hundred") << std::optional<double>(100) << QStringLiteral("100.0") << QStringLiteral("100.0");
    // Round values stay in plain notation and do not turn into "1.5e+03"; the 1e-7 row shows that
    // a very small one does use an exponent.
    QTest::newRow("round thousands") << std::optional<double>(1500) << QStringLiteral("1500.0")
                                     << QStringLiteral("1500.0");
    QTest::newRow("a tenth") << std::optional<double>(0.1) << QStringLiteral("0.1") << QStringLiteral("0.1");
    QTest::newRow("tiny") << std::optional<double>(1e-7) << QStringLiteral("1e-07") << QStringLiteral("1e-07");
}

void TestQuoteExportRequest::ratesAndShipping()
{
    QFETCH(std::optional<double>, value);
    QFETCH(QString, rate);
    QFETCH(QString, shipment);
    QCOMPARE(QuoteExportRequest::rateText(value), rate);
    if (value)
        QCOMPARE(rate.toDouble(), *value); // reads back as the same value
    QuoteEntity q = quote();
    q.shippingAmount = value;
    // The empty context is enough, because only the shipment, which comes from the quote, is read
    // here.
    const QJsonObject post = QJsonDocument::fromJson(QuoteExportRequest::postData(q, {}).toUtf8()).object();
    QCOMPARE(post.value("shipment").toString(), shipment);
}

void TestQuoteExportRequest::documentNames_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("saved");
    QTest::newRow("as sent") << "Quote_Q-1.pdf" << int(ExportQuoteType::pdf) << "Quote_Q-1.pdf";
    // The extension follows the requested type and not the name in the reply, so ".exe" is
    // replaced by ".xlsx".
    QTest::newRow("the type's extension is forced")
        << "Quote_Q-1.exe" << int(ExportQuoteType::excel) << "Quote_Q-1.xlsx";
    // Only the last part of a path is kept, so the name in a reply cannot choose the folder; the
    // next row asks the same for backslashes.
    QTest::newRow("folders dropped") << "../../etc/Quote_Q-1.pdf" << int(ExportQuoteType::pdf) << "Quote_Q-1.pdf";
    QTest::newRow("backslash folders dropped") << "..\\..\\Quote.pdf" << int(ExportQuoteType::pdf) << "Quote.pdf";
    QTest::newRow("empty") << "" << int(ExportQuoteType::pdf) << "quote.pdf";
    // Nothing but a dot is left in front of the extension, so the name falls back to "quote", as
    // it does for an empty reply.
    QTest::newRow("only dots") << "..pdf" << int(ExportQuoteType::pdf) << "quote.pdf";
}

void TestQuoteExportRequest::documentNames()
{
    QFETCH(QString, reply);
    QFETCH(int, type);
    QFETCH(QString, saved);
    QCOMPARE(QuoteExportRequest::documentBaseName(reply, ExportQuoteType(type)), saved);
}

QTEST_GUILESS_MAIN(TestQuoteExportRequest)
#include "test_quote_export_request.moc"

/*
 * Checks how order amounts, quantities and captions turn into text, and how the lines of orders
 * and quotes are regrouped by product. The table tests come in pairs: the slot ending in _data
 * fills the rows, and the slot of the same name without it runs once per row and fetches the
 * columns by name. The grouping tests build JSON in the wire shape with logsOrder and logsQuote,
 * parse it through the models' fromMap and hand the result to CustomerProductLogs. The class has
 * no fields, so no test depends on what another one left behind.
 */
#include "functions/analysis/customer_order_figures.h"
#include "functions/analysis/customer_product_logs.h"

#include <QJsonArray>

#include <QtTest>

using namespace CustomerOrderFigures;

// The figures of the customer panels' order tiles: the currency's sign, two decimals cut to
// what the number needs, whole grouped quantities, and a dash or 0 for what is not a number.
class TestCustomerOrderFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amounts_data();
    void amounts();
    void quantitiesAndLines_data();
    void quantitiesAndLines();
    void captionsAndSelection();
    void logsGroupByProductCatalogFirst();
    void quoteLogsKeepOnlyCatalogProducts();
    void quoteLogTexts_data();
    void quoteLogTexts();
};

namespace {

// An order of the wire shape with lines (code, model id, quantity) on a day, or undated.
OrderMatrixOrderRemoteModel logsOrder(const QString &id, const QString &day, const QList<QStringList> &lines)
{
    QJsonArray products;
    // The line's own id joins the order id and the code, so "AA-1" in order 1 becomes "1AA-1" and
    // differs from the same product in order 2. A code repeated within one order would repeat the
    // id.
    for (const QStringList &line : lines)
        products.append(QJsonObject{{"order_product_id", id + line.at(0)},
                                    {"part_code", line.at(0)},
                                    {"model_id", line.at(1)},
                                    {"order_qty", line.at(2)},
                                    {"unit_price", "10"},
                                    {"pending_qty", "0"},
                                    {"product_status", "Open"}});
    QJsonObject detail{{"order_id", id},
                       {"order_no", "PO-" + id},
                       {"payment_status", "Pending"},
                       {"partner_id", "1"},
                       {"partner_type", "Admin"},
                       {"customer_id", "C-1"},
                       {"custom_type", "Customer"},
                       {"ex_work", "Dubai"},
                       {"currency", "AED"},
                       {"order_by", "7"},
                       {"vat", "5"},
                       {"grand_total", "10"},
                       {"total_quantity", "1"},
                       {"order_status", "Open"},
                       {"created_at", "2026-01-01 10:00:00"}};
    // An undated order has no order_date key at all, rather than a key with an empty text.
    if (!day.isEmpty())
        detail.insert("order_date", day);
    return OrderMatrixOrderRemoteModel::fromMap(
        QJsonObject{{"order_detail", detail}, {"order_product_list", products}, {"order_shipment_list", QJsonArray()}});
}

// A quote of the wire shape in a currency on a day (or undated), with lines (code, model id,
// quantity), or without a line list.
QuoteMatrixQuoteRemoteModel logsQuote(const QString &id, const QString &day,
                                      const std::optional<QList<QStringList>> &lines,
                                      const QString &currency = QStringLiteral("USD"))
{
    QJsonObject detail{{"quote_id", id}, {"quote_no", "Q-" + id}, {"currency", currency}};
    if (!day.isEmpty())
        detail.insert("quote_date", day);
    // Three cases stay apart here: no value when the quote carries no line list, an empty array
    // for an empty list, and otherwise one object per line.
    std::optional<QJsonArray> products;
    if (lines) {
        products = QJsonArray();
        for (const QStringList &line : *lines)
            products->append(QJsonObject{{"quote_product_id", id + line.at(0)},
                                         {"model_id", line.at(1)},
                                         {"product_code", line.at(0)},
                                         {"qty", line.at(2)},
                                         {"list_price", "100"},
                                         {"discount", "12.5"},
                                         {"unit_price", "87.5"}});
    }
    return QuoteMatrixQuoteRemoteModel::fromMap(detail, std::nullopt, std::nullopt, std::nullopt, products);
}

} // namespace

void TestCustomerOrderFigures::amounts_data()
{
    // The column type must match the type named in QFETCH exactly, so the optional is spelled out
    // both here and in amounts().
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<QString>>("currency");
    QTest::addColumn<QString>("orZero");
    QTest::addColumn<QString>("orDash");
    // Wraps a literal in the exact optional type of the first two columns. The expected columns
    // are plain QString, which Qt Test fills from a bare literal read as UTF-8, so the rupee and
    // yen signs need no wrapper.
    const auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
    QTest::newRow("usd, one decimal") << t("1250.5") << t("USD") << "$1,250.5"
                                      << "$1,250.5";
    QTest::newRow("aed has no sign") << t("1250.5") << t("AED") << "1,250.5"
                                     << "1,250.5";
    QTest::newRow("whole") << t("1250") << t("usd") << "$1,250"
                           << "$1,250";
    // 19.999 rounds to 20.00 at two decimals, and the zeros that say nothing are then dropped,
    // which leaves 20.
    QTest::newRow("rmb, rounded to two") << t("19.999") << t("RMB") << "¥20"
                                         << "¥20";
    // The input already has a thousands comma and outer spaces. Both must be accepted on reading,
    // or the text would count as not a number and give ₹0.
    QTest::newRow("inr, grouped input") << t(" 1,234.56 ") << t("INR") << "₹1,234.56"
                                        << "₹1,234.56";
    QTest::newRow("unknown currency reads as usd") << t("7.25") << t("EUR") << "$7.25"
                                                   << "$7.25";
    QTest::newRow("no currency") << t("3") << std::optional<QString>() << "$3"
                                 << "$3";
    // The two functions part ways here: the zero keeps the currency's sign, while the dash stands
    // alone.
    QTest::newRow("not a number") << t("abc") << t("USD") << "$0"
                                  << "–";
    QTest::newRow("blank") << t("  ") << t("USD") << "$0"
                           << "–";
    // A missing amount in AED gives a bare 0, since that currency has no sign to put before it.
    QTest::newRow("missing") << std::optional<QString>() << t("AED") << "0"
                             << "–";
    // 1e400 lies beyond the range of a double, which ends near 1.8e308, so it is handled like a
    // text that is no number.
    QTest::newRow("infinite") << t("1e400") << t("USD") << "$0"
                              << "–";
}

void TestCustomerOrderFigures::amounts()
{
    QFETCH(std::optional<QString>, text);
    QFETCH(std::optional<QString>, currency);
    QFETCH(QString, orZero);
    QFETCH(QString, orDash);
    QCOMPARE(amountOrZero(text, currency), orZero);
    QCOMPARE(amountOrDash(text, currency), orDash);
}

void TestCustomerOrderFigures::quantitiesAndLines_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("quantityText");
    QTest::addColumn<QString>("lineTotalText");
    // 3 × 19.999 is 59.997, which rounds to 60.00 and is shown as $60.
    QTest::newRow("three at 19.999") << "3"
                                     << "19.999"
                                     << "3"
                                     << "$60";
    // Quantities and money group differently. The quantity takes the last three digits and then
    // pairs, 12,34,567, while the dollar total goes by threes, 1,234,567.
    QTest::newRow("lakh grouping") << "1234567"
                                   << "1"
                                   << "12,34,567"
                                   << "$1,234,567";
    QTest::newRow("quantity not a number") << "x"
                                           << "5"
                                           << "0"
                                           << "$0";
    // An empty price brings the total down to zero but leaves the quantity as it is, so each text
    // depends on just the inputs it needs.
    QTest::newRow("price not a number") << "4"
                                        << ""
                                        << "4"
                                        << "$0";
}

void TestCustomerOrderFigures::quantitiesAndLines()
{
    QFETCH(QString, qty);
    QFETCH(QString, unitPrice);
    QFETCH(QString, quantityText);
    QFETCH(QString, lineTotalText);
    QCOMPARE(quantity(qty), quantityText);
    QCOMPARE(lineTotal(qty, unitPrice, QStringLiteral("USD")), lineTotalText);
}

void TestCustomerOrderFigures::captionsAndSelection()
{
    // The rate is trimmed before it goes between the brackets; a missing one reads as 0 in the
    // next check.
    QCOMPARE(vatCaption(QStringLiteral("VAT"), QStringLiteral(" 5 ")), QStringLiteral("VAT (5%)"));
    QCOMPARE(vatCaption(QStringLiteral("VAT"), QString()), QStringLiteral("VAT (0%)"));
    QCOMPARE(textOrDash(QStringLiteral("  Dubai  ")), QStringLiteral("Dubai"));
    QCOMPARE(textOrDash(QStringLiteral(" ")), QStringLiteral("–"));
    QCOMPARE(textOrDash(std::nullopt), QStringLiteral("–"));
    // The hosts store a header or a whole order.
    QCOMPARE(selectedOrderId(QJsonObject{{"order_id", "A-1"}}), QStringLiteral("A-1"));
    // Here the id sits one level down, under order_detail, as in the JSON that logsOrder builds.
    QCOMPARE(selectedOrderId(QJsonObject{{"order_detail", QJsonObject{{"order_id", "B-2"}}}}), QStringLiteral("B-2"));
    // An id that is a JSON number is not converted to "5"; the result is an empty text.
    QCOMPARE(selectedOrderId(QJsonObject{{"order_id", 5}}), QString());
}

void TestCustomerOrderFigures::logsGroupByProductCatalogFirst()
{
    const QList<OrderMatrixOrderRemoteModel> orders{
        logsOrder("1", "2026-03-01", {{"ZZ-9", "m-z1", "1"}, {"AA-1", "m-a1", "2"}}),
        logsOrder("2", "", {{"AA-1", "m-a2", "3"}}),
        logsOrder("3", "2026-05-01", {{"AA-1", "m-a3", "4"}, {"BB-2", "m-b", "5"}}),
    };
    // By priority the catalog puts BB-2 (2.9) before AA-1 (2.10), whatever its own order; ZZ-9 is
    // not in it.
    const CustomerProductLogs::OrderLogs logs =
        CustomerProductLogs::evalProducts(orders, {{"AA-1", "2.10"}, {"QQ-0", "1"}, {"BB-2", "2.9"}});
    // The logs are a list of pairs of code and group, so the order of the groups can be compared
    // through the codes alone.
    QStringList codes;
    for (const auto &[code, group] : logs)
        codes << code;
    // QQ-0 is in the catalog but on no order line, so it gets no group. ZZ-9 is on a line but not
    // in the catalog, and it comes after the catalog's products.
    QCOMPARE(codes, (QStringList{"BB-2", "AA-1", "ZZ-9"}));
    // Index 1 is AA-1 by this point, because a failed QCOMPARE above would have left the function.
    const CustomerProductLogs::OrderGroup &aa = logs.at(1).second;
    // Newest first, the undated one last; the model id of the last line met.
    QStringList quantities;
    // Each AA-1 line was given its own quantity, so the quantities show which order an entry came
    // from: 4 is order 3 of May, 2 is order 1 of March and 3 is the undated order 2.
    for (const CustomerProductLogs::OrderEntry &entry : aa.data)
        quantities << entry.product.orderQty;
    QCOMPARE(quantities, (QStringList{"4", "2", "3"}));
    QCOMPARE(aa.modelId, std::optional<QString>("m-a3"));
    // The texts are quantity, unit price and date. The price has no sign because logsOrder writes
    // AED.
    QCOMPARE(CustomerProductLogs::entryTexts(aa.data.at(0)), (QStringList{"4", "10", "May 01, 2026"}));
    // Entry 2 is the undated one, and its date, the last text, becomes a dash.
    QCOMPARE(CustomerProductLogs::entryTexts(aa.data.at(2)).last(), QStringLiteral("–"));
    // Without a catalog every code keeps the order first met; no lines give nothing.
    QCOMPARE(CustomerProductLogs::evalProducts(orders, {}).first().first, QStringLiteral("ZZ-9"));
    // The catalog alone makes no group: AA-1 is listed, but the one order given has no lines.
    QVERIFY(CustomerProductLogs::evalProducts({logsOrder("4", "2026-01-01", {})}, {{"AA-1", "1"}}).isEmpty());
    // The tiles keep an order's open state by its code.
    QCOMPARE(CustomerProductLogs::tiles(logs).at(1).expandKey, QStringLiteral("AA-1"));
}

void TestCustomerOrderFigures::quoteLogsKeepOnlyCatalogProducts()
{
    // Quote 2 has no line list, which must be passed over without stopping the others. Quote 3 has
    // a line but no date, so it sorts behind the dated quotes.
    const QList<QuoteMatrixQuoteRemoteModel> quotes{
        logsQuote("1", "2026-02-01T09:00:00", QList<QStringList>{{"ZZ-9", "m-z", "1"}, {"AA-1", "m-a1", "2"}}),
        logsQuote("2", "", std::nullopt),
        logsQuote("3", "", QList<QStringList>{{"AA-1", "m-a2", "3"}}),
        logsQuote("4", "2026-04-01T09:00:00", QList<QStringList>{{"BB-2", "m-b", "5"}, {"AA-1", "m-a3", "4"}}),
    };
    // Equal priorities keep the catalog's order; a code the catalog lacks is left out.
    const CustomerProductLogs::QuoteLogs logs =
        CustomerProductLogs::evalQuoteProducts(quotes, {{"BB-2", "3"}, {"AA-1", "3"}, {"QQ-0", "1"}});
    // Of the four codes in play, ZZ-9 goes because the catalog lacks it and QQ-0 because no quote
    // has a line for it, which leaves two groups.
    QCOMPARE(logs.size(), 2);
    QCOMPARE(logs.at(0).first, QStringLiteral("BB-2"));
    QCOMPARE(logs.at(1).first, QStringLiteral("AA-1"));
    QStringList quantities;
    // The quantities identify the quotes again: 4 from April, 2 from February, then 3 from the
    // undated one.
    for (const CustomerProductLogs::QuoteEntry &entry : logs.at(1).second.data)
        quantities << entry.product.qty.value_or(QString());
    QCOMPARE(quantities, (QStringList{"4", "2", "3"}));
    // The group's model id is its last line's, and its tile keeps its open state under it.
    QCOMPARE(logs.at(1).second.modelId, QStringLiteral("m-a3"));
    // The key differs from that of the order tiles, which is the product code: there AA-1, here
    // m-a3.
    QCOMPARE(CustomerProductLogs::tiles(logs).at(1).expandKey, QStringLiteral("m-a3"));
    // An empty catalog empties the quote logs, whereas the order logs then keep every code.
    QVERIFY(CustomerProductLogs::evalQuoteProducts(quotes, {}).isEmpty());
}

void TestCustomerOrderFigures::quoteLogTexts_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("discount");
    // The expected texts are, in order: quantity, list price, discount, unit price and date. The
    // prices and the date are fixed in quoteLogTexts(), so the rows vary just the currency, the
    // quantity and the discount.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("usd") << "USD"
                         << "1200"
                         << "12.5" << QStringList{"1,200", "$100", "12.5%", "$87.5", "Apr 01, 2026"};
    QTest::newRow("rmb") << "RMB"
                         << "2"
                         << "10" << QStringList{"2", "¥100", "10%", "¥87.5", "Apr 01, 2026"};
    // The discount loses its closing zero, 0.50 to 0.5, just as the unit price " 87.50 " becomes
    // 87.5.
    QTest::newRow("aed has no sign") << "AED"
                                     << "2"
                                     << "0.50" << QStringList{"2", "100", "0.5%", "87.5", "Apr 01, 2026"};
    // A blank quantity and an empty discount both give a plain dash, with no 0 and no percent sign
    // after it.
    QTest::newRow("unknown currency reads as usd") << "EUR"
                                                   << " "
                                                   << "" << QStringList{"–", "$100", "–", "$87.5", "Apr 01, 2026"};
}

void TestCustomerOrderFigures::quoteLogTexts()
{
    QFETCH(QString, currency);
    QFETCH(QString, qty);
    QFETCH(QString, discount);
    QFETCH(QStringList, texts);
    // The entry is filled by hand, without evalQuoteProducts, so a failure here points at the
    // texts and not at the grouping.
    CustomerProductLogs::QuoteEntry entry;
    entry.currency = currency;
    entry.quoteDate = QDateTime(QDate(2026, 4, 1), QTime(9, 0));
    entry.product.qty = qty;
    entry.product.listPrice = QStringLiteral("100");
    entry.product.discount = discount;
    entry.product.unitPrice = QStringLiteral(" 87.50 ");
    QCOMPARE(CustomerProductLogs::entryTexts(entry), texts);
    // The same entry without its date: the last text must turn into a dash instead of keeping the
    // day formatted before.
    entry.quoteDate.reset();
    QCOMPARE(CustomerProductLogs::entryTexts(entry).last(), QStringLiteral("–"));
}

// This main creates no application object, so code reached from these tests must not need one. The
// moc include below is required because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestCustomerOrderFigures)
#include "test_customer_order_figures.moc"

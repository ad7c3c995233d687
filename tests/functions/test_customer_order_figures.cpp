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
};

namespace {

// An order of the wire shape with lines (code, model id, quantity) on a day, or undated.
OrderMatrixOrderRemoteModel logsOrder(const QString &id, const QString &day, const QList<QStringList> &lines)
{
    QJsonArray products;
    for (const QStringList &line : lines)
        products.append(QJsonObject{{"order_product_id", id + line.at(0)}, {"part_code", line.at(0)}, {"model_id", line.at(1)},
                                    {"order_qty", line.at(2)}, {"unit_price", "10"}, {"pending_qty", "0"}, {"product_status", "Open"}});
    QJsonObject detail{{"order_id", id},          {"order_no", "PO-" + id},   {"payment_status", "Pending"}, {"partner_id", "1"},
                       {"partner_type", "Admin"}, {"customer_id", "C-1"},     {"custom_type", "Customer"},   {"ex_work", "Dubai"},
                       {"currency", "AED"},       {"order_by", "7"},          {"vat", "5"},                  {"grand_total", "10"},
                       {"total_quantity", "1"},   {"order_status", "Open"},   {"created_at", "2026-01-01 10:00:00"}};
    if (!day.isEmpty())
        detail.insert("order_date", day);
    return OrderMatrixOrderRemoteModel::fromMap(
        QJsonObject{{"order_detail", detail}, {"order_product_list", products}, {"order_shipment_list", QJsonArray()}});
}

} // namespace

void TestCustomerOrderFigures::amounts_data()
{
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<QString>>("currency");
    QTest::addColumn<QString>("orZero");
    QTest::addColumn<QString>("orDash");
    const auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
    QTest::newRow("usd, one decimal") << t("1250.5") << t("USD") << "$1,250.5" << "$1,250.5";
    QTest::newRow("aed has no sign") << t("1250.5") << t("AED") << "1,250.5" << "1,250.5";
    QTest::newRow("whole") << t("1250") << t("usd") << "$1,250" << "$1,250";
    QTest::newRow("rmb, rounded to two") << t("19.999") << t("RMB") << "¥20" << "¥20";
    QTest::newRow("inr, grouped input") << t(" 1,234.56 ") << t("INR") << "₹1,234.56" << "₹1,234.56";
    QTest::newRow("unknown currency reads as usd") << t("7.25") << t("EUR") << "$7.25" << "$7.25";
    QTest::newRow("no currency") << t("3") << std::optional<QString>() << "$3" << "$3";
    QTest::newRow("not a number") << t("abc") << t("USD") << "$0" << "–";
    QTest::newRow("blank") << t("  ") << t("USD") << "$0" << "–";
    QTest::newRow("missing") << std::optional<QString>() << t("AED") << "0" << "–";
    QTest::newRow("infinite") << t("1e400") << t("USD") << "$0" << "–";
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
    QTest::newRow("three at 19.999") << "3" << "19.999" << "3" << "$60";
    QTest::newRow("lakh grouping") << "1234567" << "1" << "12,34,567" << "$1,234,567";
    QTest::newRow("quantity not a number") << "x" << "5" << "0" << "$0";
    QTest::newRow("price not a number") << "4" << "" << "4" << "$0";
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
    QCOMPARE(vatCaption(QStringLiteral("VAT"), QStringLiteral(" 5 ")), QStringLiteral("VAT (5%)"));
    QCOMPARE(vatCaption(QStringLiteral("VAT"), QString()), QStringLiteral("VAT (0%)"));
    QCOMPARE(textOrDash(QStringLiteral("  Dubai  ")), QStringLiteral("Dubai"));
    QCOMPARE(textOrDash(QStringLiteral(" ")), QStringLiteral("–"));
    QCOMPARE(textOrDash(std::nullopt), QStringLiteral("–"));
    // The hosts store a header or a whole order.
    QCOMPARE(selectedOrderId(QJsonObject{{"order_id", "A-1"}}), QStringLiteral("A-1"));
    QCOMPARE(selectedOrderId(QJsonObject{{"order_detail", QJsonObject{{"order_id", "B-2"}}}}), QStringLiteral("B-2"));
    QCOMPARE(selectedOrderId(QJsonObject{{"order_id", 5}}), QString());
}

void TestCustomerOrderFigures::logsGroupByProductCatalogFirst()
{
    const QList<OrderMatrixOrderRemoteModel> orders{
        logsOrder("1", "2026-03-01", {{"ZZ-9", "m-z1", "1"}, {"AA-1", "m-a1", "2"}}),
        logsOrder("2", "", {{"AA-1", "m-a2", "3"}}),
        logsOrder("3", "2026-05-01", {{"AA-1", "m-a3", "4"}, {"BB-2", "m-b", "5"}}),
    };
    // The catalog knows BB-2 before AA-1; ZZ-9 is not in it.
    const CustomerProductLogs::OrderLogs logs = CustomerProductLogs::evalProducts(orders, {"QQ-0", "BB-2", "AA-1"});
    QStringList codes;
    for (const auto &[code, group] : logs)
        codes << code;
    QCOMPARE(codes, (QStringList{"BB-2", "AA-1", "ZZ-9"}));
    const CustomerProductLogs::OrderGroup &aa = logs.at(1).second;
    // Newest first, the undated one last; the model id of the last line met.
    QStringList quantities;
    for (const CustomerProductLogs::OrderEntry &entry : aa.data)
        quantities << entry.product.orderQty;
    QCOMPARE(quantities, (QStringList{"4", "2", "3"}));
    QCOMPARE(aa.modelId, std::optional<QString>("m-a3"));
    QCOMPARE(CustomerProductLogs::entryTexts(aa.data.at(0)), (QStringList{"4", "10", "May 01, 2026"}));
    QCOMPARE(CustomerProductLogs::entryTexts(aa.data.at(2)).last(), QStringLiteral("–"));
    // Without a catalog every code keeps the order first met; no lines give nothing.
    QCOMPARE(CustomerProductLogs::evalProducts(orders, {}).first().first, QStringLiteral("ZZ-9"));
    QVERIFY(CustomerProductLogs::evalProducts({logsOrder("4", "2026-01-01", {})}, {"AA-1"}).isEmpty());
}

QTEST_APPLESS_MAIN(TestCustomerOrderFigures)
#include "test_customer_order_figures.moc"

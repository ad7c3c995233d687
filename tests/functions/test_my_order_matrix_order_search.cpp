/*
 * Runs the text and search functions of MyOrderMatrixOrderSearch over data tables, each filling
 * the test of the same name row by row. The search test copies its order into the order matrix's
 * own model and expects both searches to agree on each row. Manager names are looked up in an
 * id-to-name list that the caller passes in, so an order itself carries only the id.
 */
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "functions/quote_matrix/order_matrix_order_search.h"

#include <QtTest>

// The partner's order texts (amounts, quantities) and the search of its list, with the order
// matrix's search beside it.
class TestMyOrderMatrixOrderSearch : public QObject {
    Q_OBJECT
private slots:
    void prices_data();
    void prices();
    void quantities_data();
    void quantities();
    void search_data();
    void search();
    void managerName_data();
    void managerName();
};

void TestMyOrderMatrixOrderSearch::prices_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("usd whole") << "USD"
                               << "1500.00"
                               << "$1,500";
    QTest::newRow("inr one decimal") << "INR"
                                     << "99.9"
                                     << "₹99.9";
    // An empty amount reads as 0, and the expected AED text has no currency sign in front.
    QTest::newRow("aed empty is 0") << "AED"
                                    << ""
                                    << "0";
    QTest::newRow("rmb") << "RMB"
                         << "12.3"
                         << "¥12.3";
    QTest::newRow("rounded to two") << "USD"
                                    << "1234.567"
                                    << "$1,234.57";
    // A text that is no number still gives a full price text, sign included, instead of an empty
    // cell.
    QTest::newRow("unreadable is 0") << "USD"
                                     << "n/a"
                                     << "$0";
    QTest::newRow("unknown currency is usd") << "EUR"
                                             << "2500"
                                             << "$2,500";
}

void TestMyOrderMatrixOrderSearch::prices()
{
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QCOMPARE(MyOrderMatrixOrderSearch::priceText(currency, amount), shown);
}

void TestMyOrderMatrixOrderSearch::quantities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The last three digits form one group and the rest go in pairs, so 1200000 becomes 12,00,000
    // and not 1,200,000.
    QTest::newRow("lakh grouping") << "1200000"
                                   << "12,00,000";
    QTest::newRow("empty is 0") << ""
                                << "0";
    // The fraction is dropped, not rounded: 7.9 gives 7, not 8.
    QTest::newRow("fraction cut") << "7.9"
                                  << "7";
    QTest::newRow("not a number") << "abc"
                                  << "0";
}

void TestMyOrderMatrixOrderSearch::quantities()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(MyOrderMatrixOrderSearch::quantityText(MyOrderMatrixOrderSearch::quantityValue(text)), shown);
}

void TestMyOrderMatrixOrderSearch::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::newRow("company by word start") << "acme" << true;
    QTest::newRow("company accent-insensitive") << "ACMÉ" << true;
    // "cme" does occur in "Acme", so a plain substring search would wrongly pass it.
    QTest::newRow("inside a word is no hit") << "cme" << false;
    // The stored total is "12345.50"; this query and the next must find it although neither equals
    // the stored text.
    QTest::newRow("total digits") << "12345" << true;
    QTest::newRow("total with decimal") << "12345.5" << true;
    // The comma is not stripped from the query, so the grouped form of a total finds nothing.
    QTest::newRow("thousands comma is not a number") << "12,345" << false;
    QTest::newRow("order number") << "PO-77" << true;
    // The order holds only the id 7; "Noor" can match only through the managers list.
    QTest::newRow("account manager") << "Noor" << true;
    // The discount title is exactly this word, so a hit would show that the field had been
    // searched.
    QTest::newRow("discount title 'discount' not searched") << "discount" << false;
    QTest::newRow("billing address") << "Dubai" << true;
    QTest::newRow("empty query matches every order") << "" << true;
}

void TestMyOrderMatrixOrderSearch::search()
{
    QFETCH(QString, query);
    QFETCH(bool, found);
    MyOrderMatrixOrderDetailsRemoteModel order;
    order.orderNo = QStringLiteral("PO-77");
    order.companyName = QStringLiteral("Acme Trading");
    order.grandTotal = QStringLiteral("12345.50");
    order.discountTitle = QStringLiteral("discount");
    order.billingAddress = QStringLiteral("Sheikh Zayed Road, Dubai");
    order.orderBy = QStringLiteral("7");
    const QList<QPair<QString, QString>> managers{{QStringLiteral("7"), QStringLiteral("Noor Haddad")}};
    QCOMPARE(MyOrderMatrixOrderSearch::matches(order, query, managers), found);

    // The order matrix's search keeps the same rules, also when another query, a number one or
    // not, was matched just before.
    OrderMatrixOrderDetailsRemoteModel matrixOrder;
    matrixOrder.orderNo = order.orderNo;
    matrixOrder.companyName = order.companyName;
    matrixOrder.grandTotal = order.grandTotal;
    matrixOrder.discountTitle = order.discountTitle;
    matrixOrder.billingAddress = order.billingAddress;
    matrixOrder.orderBy = order.orderBy;
    QCOMPARE(OrderMatrixOrderSearch::matches(matrixOrder, query, managers), found);
    // For the row "acme" the calls run acme, 12345, acme, zzz, acme; the answer for acme has to be
    // the same each time, whatever query came before.
    for (const QString &between : {QStringLiteral("12345"), QStringLiteral("zzz")}) {
        (void)OrderMatrixOrderSearch::matches(matrixOrder, between, managers);
        QCOMPARE(OrderMatrixOrderSearch::matches(matrixOrder, query, managers), found);
    }
}

void TestMyOrderMatrixOrderSearch::managerName_data()
{
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("shown");
    // What the row and the details write in the account-manager cell.
    QTest::newRow("known id") << "7"
                              << "Noor Haddad";
    QTest::newRow("id not in the map") << "8"
                                       << "\u2013";
    QTest::newRow("no id") << ""
                           << "\u2013";
    // Id 9 is in the list, but its name is two spaces, which must give no name instead of an
    // empty-looking cell.
    QTest::newRow("blank name counts as none") << "9"
                                               << "\u2013";
}

void TestMyOrderMatrixOrderSearch::managerName()
{
    QFETCH(QString, orderBy);
    QFETCH(QString, shown);
    const QList<QPair<QString, QString>> managers{{QStringLiteral("7"), QStringLiteral("Noor Haddad")},
                                                  {QStringLiteral("9"), QStringLiteral("  ")}};
    // The function returns no value when it has no name; the dash comes from value_or here, so the
    // caller chooses the placeholder.
    QCOMPARE(MyOrderMatrixOrderSearch::managerName(managers, orderBy).value_or(QStringLiteral("\u2013")), shown);
    // A partner's session holds no account-manager names: every order shows the dash.
    QVERIFY(!MyOrderMatrixOrderSearch::managerName({}, orderBy));
}

QTEST_MAIN(TestMyOrderMatrixOrderSearch)
#include "test_my_order_matrix_order_search.moc"

/*
 * Checks the arithmetic behind a purchase order's totals and how its results become text. Line
 * figures are summed to a subtotal, which is then combined with discount, shipping and VAT, and
 * the outcome is written back without padding zeros. Further cases convert a discount between
 * percent and amount, and run the same sum in a worker.
 */
#include "functions/order_matrix/order_matrix_po_totals.h"

#include "test_support.h"

#include <QtTest>

class TestOrderMatrixPOTotals : public QObject {
    Q_OBJECT
private slots:
    void evaluates_data();
    void evaluates();
    void writesBack_data();
    void writesBack();
    void convertsDiscount_data();
    void convertsDiscount();
    void sumsInAWorker();
};

void TestOrderMatrixPOTotals::evaluates_data()
{
    QTest::addColumn<QList<OrderMatrixLineFigures>>("lines");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shipping");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("vatAmount");
    QTest::addColumn<QString>("grandTotal");
    const QList<OrderMatrixLineFigures> two{{"2", "100"}, {"3", "50"}};
    // Discount comes off first, then shipping is added, and VAT is taken on the result: 350 − 35 +
    // 20 = 335, 5 % is 16.75, total 351.75. VAT before shipping would give 15.75.
    QTest::newRow("percent") << two << "10" << 0 << "20"
                             << "5"
                             << "16.75"
                             << "351.75";
    QTest::newRow("amount") << two << "10" << 1 << "20"
                            << "5"
                            << "18"
                            << "378";
    // "1,000" is read as 1000 and the total is allowed to go negative, 350 − 1000 = −650. Stopping
    // such an order is left to the save check.
    QTest::newRow("grouped discount") << two << "1,000" << 1 << ""
                                      << ""
                                      << "0"
                                      << "-650";
    // A line with one unreadable or empty figure adds 0 and does not spoil the rest, so 2 × 2.5 =
    // 5 is what remains.
    QTest::newRow("unreadable figures add 0")
        << QList<OrderMatrixLineFigures>{{"", "10"}, {"x", "5"}, {"4", ""}, {"2", "2.5"}} << "" << 1 << ""
        << ""
        << "0"
        << "5";
    // An amount is subtracted even from an empty order: 0 − 5 + 20 = 15, plus 10 % VAT gives 16.5.
    QTest::newRow("no lines, amount") << QList<OrderMatrixLineFigures>{} << "5" << 1 << "20"
                                      << "10"
                                      << "1.5"
                                      << "16.5";
    QTest::newRow("no lines, percent") << QList<OrderMatrixLineFigures>{} << "50" << 0 << "20"
                                       << ""
                                       << "0"
                                       << "20";
    // The percent is not limited to 100 here: 200 % of 350 is 700, which leaves −350.
    QTest::newRow("percent above 100") << two << "200" << 0 << ""
                                       << ""
                                       << "0"
                                       << "-350";
    QTest::newRow("thirds") << QList<OrderMatrixLineFigures>{{"1", "33.3"}} << "" << 1 << ""
                            << ""
                            << "0"
                            << "33.3";
}

void TestOrderMatrixPOTotals::evaluates()
{
    QFETCH(QList<OrderMatrixLineFigures>, lines);
    QFETCH(QString, discount);
    QFETCH(int, type);
    QFETCH(QString, shipping);
    QFETCH(QString, vat);
    const OrderMatrixTotals totals =
        OrderMatrixPOTotals::evaluate(OrderMatrixPOTotals::subtotal(lines), {discount, type, shipping, vat});
    QFETCH(QString, vatAmount);
    QCOMPARE(OrderMatrixPOTotals::writtenBack(totals.vatAmount), vatAmount);
    QFETCH(QString, grandTotal);
    QCOMPARE(OrderMatrixPOTotals::writtenBack(totals.grandTotal), grandTotal);
}

void TestOrderMatrixPOTotals::writesBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("back");
    QTest::newRow("tie away from zero") << 0.125 << 2 << "0.13"
                                        << "0.13";
    QTest::newRow("negative tie") << -0.125 << 2 << "-0.13"
                                  << "-0.13";
    // The double nearest to 1.005 is slightly smaller than it, so it rounds down, while 0.125 is
    // stored exactly and is a true tie.
    QTest::newRow("stored below the tie") << 1.005 << 2 << "1.00"
                                          << "1";
    QTest::newRow("whole") << 18.0 << 2 << "18.00"
                           << "18";
    QTest::newRow("one decimal") << 33.3 << 2 << "33.30"
                                 << "33.3";
    QTest::newRow("negative") << -12.5 << 2 << "-12.50"
                              << "-12.5";
    QTest::newRow("no grouping") << 1234.5 << 2 << "1234.50"
                                 << "1234.5";
    // The value rounds to zero, and the minus sign has to go with it, or the field would show
    // "-0.00".
    QTest::newRow("negative zero") << -0.001 << 2 << "0.00"
                                   << "0";
}

void TestOrderMatrixPOTotals::writesBack()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, fixed);
    QCOMPARE(OrderMatrixPOTotals::fixed(value, decimals), fixed);
    QFETCH(QString, back);
    QCOMPARE(OrderMatrixPOTotals::writtenBack(value), back);
}

void TestOrderMatrixPOTotals::convertsDiscount_data()
{
    QTest::addColumn<QString>("text");
    // This is the type being switched to, so the text is still in the other one: with 0 the text
    // is an amount, with 1 a percent.
    QTest::addColumn<int>("newType");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount to percent") << "100" << 0 << 1000.0 << "10";
    QTest::newRow("percent to amount") << "10" << 1 << 1000.0 << "100";
    // Unlike written-back totals, a converted discount is grouped: half of 2469 gives "1,234.5".
    // The next row shows such text can be read again, 1,000 of 4,000 being 25 %.
    QTest::newRow("grouped result") << "50" << 1 << 2469.0 << "1,234.5";
    QTest::newRow("grouped input") << "1,000" << 0 << 4000.0 << "25";
    // No percent can be formed from a subtotal of 0, so the field is cleared instead of dividing
    // by it.
    QTest::newRow("zero subtotal to percent") << "100" << 0 << 0.0 << "";
    // Here 10 % of 0 could be written as "0", but the field is cleared as in the other direction.
    QTest::newRow("zero subtotal to amount") << "10" << 1 << 0.0 << "";
    QTest::newRow("empty to percent") << "" << 0 << 500.0 << "";
    QTest::newRow("unreadable") << "abc" << 1 << 500.0 << "";
}

void TestOrderMatrixPOTotals::convertsDiscount()
{
    QFETCH(QString, text);
    QFETCH(int, newType);
    QFETCH(double, subtotal);
    QFETCH(QString, expected);
    QCOMPARE(OrderMatrixPOTotals::convertDiscount(text, newType, subtotal), expected);
}

void TestOrderMatrixPOTotals::sumsInAWorker()
{
    QList<OrderMatrixLineFigures> lines;
    for (int i = 0; i < 100; ++i)
        lines.append({QString::number(i), QStringLiteral("1.5")});
    // The quantities 0 to 99 add up to 4950, each priced 1.5, so the worker must return 7425. The
    // test waits for it because the sum arrives asynchronously.
    QCOMPARE(TestSupport::await(OrderMatrixPOTotals::subtotalInWorker(lines)), 4950 * 1.5);
}

QTEST_MAIN(TestOrderMatrixPOTotals)
#include "test_order_matrix_po_totals.moc"

/*
 * Pins down which texts finiteOrZero reads as a number. Anything that is not wholly one finite
 * number gives 0, so a caller cannot tell a bad text from a real zero.
 */
#include "functions/order_matrix/order_matrix_number.h"

#include "test_support.h"

#include <QtTest>

class TestOrderMatrixNumber : public QObject {
    Q_OBJECT
private slots:
    void readsAFiniteNumberElseZero_data();
    void readsAFiniteNumberElseZero();
};

void TestOrderMatrixNumber::readsAFiniteNumberElseZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blank") << QStringLiteral("   ") << 0.0;
    QTest::newRow("spaces around") << QStringLiteral(" \t12.5\n") << 12.5;
    // Unicode spaces are trimmed like ordinary ones.
    QTest::newRow("no-break and em spaces") << QStringLiteral("\u00A07\u2003") << 7.0;
    QTest::newRow("plus sign") << QStringLiteral("+5") << 5.0;
    QTest::newRow("minus sign") << QStringLiteral("-2.5e1") << -25.0;
    QTest::newRow("two signs") << QStringLiteral("--1") << 0.0;
    QTest::newRow("capital exponent") << QStringLiteral("1E3") << 1000.0;
    QTest::newRow("bare fraction") << QStringLiteral(".5") << 0.5;
    QTest::newRow("decimal comma") << QStringLiteral("1,5") << 0.0;
    // A comma is neither a decimal sign nor a group separator here, so grouped text has to be made
    // plain before it is read.
    QTest::newRow("grouped") << QStringLiteral("1,000") << 0.0;
    QTest::newRow("nan") << QStringLiteral("NaN") << 0.0;
    QTest::newRow("infinity") << QStringLiteral("-INF") << 0.0;
    // The largest double is about 1.8e308, so this value would be infinite.
    QTest::newRow("overflow") << QStringLiteral("1e400") << 0.0;
    QTest::newRow("hex") << QStringLiteral("0x10") << 0.0;
    // The readable start, 1.5, is not taken; the whole text must parse.
    QTest::newRow("two points") << QStringLiteral("1.5.") << 0.0;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << 0.0;
    QTest::newRow("words") << QStringLiteral("n/a") << 0.0;
}

void TestOrderMatrixNumber::readsAFiniteNumberElseZero()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(OrderMatrixNumber::finiteOrZero(text), number);
}

QTEST_MAIN(TestOrderMatrixNumber)
#include "test_order_matrix_number.moc"

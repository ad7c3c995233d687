/*
 * Tests the stock tooltip helpers from text to widget: splitting ETA notes into lines, turning
 * stock figures into label and value rows, attaching a hover tooltip to a widget, and sizing the
 * finished cards. The first two tests are table driven, with an invalid QVariant in a row standing
 * for an absent optional. The widget tests build real labels and cards, so they need the
 * application object that QTEST_MAIN creates.
 */
#include "widgets/shared/hover_tooltip.h"
#include "widgets/shared/stock_tooltips.h"

#include <QLabel>
#include <QtTest>

class TestStockTooltips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void etaLines_data();
    void etaLines();
    void openOrderRows_data();
    void openOrderRows();
    void tooltipsWrapOnlyWhenAsked();
    void cardsRender();
};

void TestStockTooltips::etaLines_data()
{
    QTest::addColumn<QVariant>("notes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("absent") << QVariant() << QStringList();
    QTest::newRow("one") << QVariant(" 120 pcs on 12 Jan ") << QStringList{"120 pcs on 12 Jan"};
    // The bar splits the notes and the pieces are trimmed. The bar at the end leaves an empty
    // third piece, which is kept.
    QTest::newRow("several") << QVariant("50 pcs 3 Feb| 20 pcs 9 Mar |")
                             << QStringList{"50 pcs 3 Feb", "20 pcs 9 Mar", ""};
}

void TestStockTooltips::etaLines()
{
    QFETCH(QVariant, notes);
    QFETCH(QStringList, lines);
    const std::optional<QString> text = notes.isValid() ? std::optional<QString>(notes.toString()) : std::nullopt;
    QCOMPARE(StockTooltips::incomingEtaLines(text), lines);
}

void TestStockTooltips::openOrderRows_data()
{
    QTest::addColumn<bool>("showOpenOrder");
    QTest::addColumn<QVariant>("allocated");
    QTest::addColumn<double>("stock");
    QTest::addColumn<QVariant>("incoming");
    QTest::addColumn<bool>("showIncoming");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("allocation of 5 from 12")
        << true << QVariant(5.0) << 12.0 << QVariant() << false << QStringList{"Allocated", "5", "Available", "7"};
    // Without an allocation the available figure is a dash too, not the full stock of 12.
    QTest::newRow("no allocation") << true << QVariant() << 12.0 << QVariant() << false
                                   << QStringList{"Allocated", "\u2013", "Available", "\u2013"};
    // The allocation of 1 is given but its rows are switched off. 1234567.4 loses its fraction and
    // is grouped by three digits, then by two.
    QTest::newRow("incoming only, grouped")
        << false << QVariant(1.0) << 0.0 << QVariant(1234567.4) << true << QStringList{"Incoming", "12,34,567"};
    // Available is 1 - 2 = -1: an allocation above the stock shows as negative and is not cut to
    // zero.
    QTest::newRow("incoming absent") << true << QVariant(2.0) << 1.0 << QVariant() << true
                                     << QStringList{"Allocated", "2", "Available", "-1", "Incoming", "\u2013"};
}

void TestStockTooltips::openOrderRows()
{
    QFETCH(bool, showOpenOrder);
    QFETCH(QVariant, allocated);
    QFETCH(double, stock);
    QFETCH(QVariant, incoming);
    QFETCH(bool, showIncoming);
    QFETCH(QStringList, cells);
    const auto optional = [](const QVariant &v) {
        return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
    };
    const auto rows =
        StockTooltips::openOrderRows(showOpenOrder, optional(allocated), stock, optional(incoming), showIncoming);
    QStringList flat;
    for (const auto &row : rows)
        flat << row.first << row.second;
    QCOMPARE(flat, cells);
}

void TestStockTooltips::tooltipsWrapOnlyWhenAsked()
{
    QLabel plain("12");
    // With the flag off the same widget must come back without a HoverTooltip child.
    QCOMPARE(StockTooltips::buildOpenOrderTooltip(&plain, false, 5.0, 12.0), &plain);
    QVERIFY(!plain.findChild<HoverTooltip *>());
    QCOMPARE(StockTooltips::buildIncomingETATooltip(&plain, QStringLiteral("x"), false), &plain);
    QVERIFY(!plain.findChild<HoverTooltip *>());

    QLabel stock("12");
    stock.show();
    QCOMPARE(StockTooltips::buildOpenOrderTooltip(&stock, true, 5.0, 12.0), &stock);
    auto *tooltip = stock.findChild<HoverTooltip *>();
    QVERIFY(tooltip);
    tooltip->showNow();
    QVERIFY(tooltip->popup());
    const QStringList texts = [&] {
        QStringList all;
        for (auto *label : tooltip->popup()->findChildren<QLabel *>())
            all << label->text();
        return all;
    }();
    QCOMPARE(texts, (QStringList{"Allocated", "5", "Available", "7"}));
    // sendEvent delivers at once, so popup() must already be null when it returns.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&stock, &leave);
    QVERIFY(!tooltip->popup());
}

void TestStockTooltips::cardsRender()
{
    // The cards are made without a parent here, so the test owns and deletes them.
    std::unique_ptr<QWidget> eta(
        StockTooltips::createIncomingEtaCard({"120 pcs on 12 Jan 2027", "40 pcs on 2 Feb 2027"}));
    std::unique_ptr<QWidget> orders(
        StockTooltips::createOpenOrderCard(StockTooltips::openOrderRows(true, 5.0, 12.0, 300.0, true)));
    for (QWidget *w : {eta.get(), orders.get()}) {
        w->adjustSize();
        QVERIFY(w->width() > 0 && w->height() > 0);
        // Pictures are written just when this variable is set. The widget address serves as file
        // name, so the two live cards get different files.
        const QString out = qEnvironmentVariable("VTX_TOOLTIP_PNG_DIR");
        if (!out.isEmpty())
            w->grab().save(out + "/" + QString::number(quintptr(w)) + ".png");
    }
    QVERIFY(eta->width() <= 300 + 24);
}

QTEST_MAIN(TestStockTooltips)
#include "test_stock_tooltips.moc"

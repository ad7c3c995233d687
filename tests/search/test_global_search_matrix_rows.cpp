/*
 * Checks how order and quote records become search rows and hover-card contents. Most cases fill a
 * remote model, often a changed copy of one sample order, pass it to ofOrder or ofQuote, and
 * compare the resulting texts or the answer of matches. A slot ending in _data builds the table
 * for the slot of the same name, which Qt Test then runs once per row. The expected English dates
 * need the interface language to be English, so the case that switches it must switch it back.
 */
#include "functions/global_search/global_search_info_content.h"
#include "functions/global_search/global_search_matrix_rows.h"
#include "l10n/app_localizations.h"

#include <QtTest>

namespace {

// Returned by value, so a case can change its copy without touching the others. Several
// expectations rest on these literals: the total 12500.00, the three CC addresses and the discount
// title.
OrderMatrixOrderDetailsRemoteModel sampleOrder()
{
    OrderMatrixOrderDetailsRemoteModel order;
    order.orderId = QStringLiteral("41");
    order.orderNo = QStringLiteral("PO-2025-0041");
    order.companyName = QStringLiteral("Café Net");
    order.country = QStringLiteral("Kenya");
    order.emailTo = QStringLiteral("buyer@cafenet.test");
    // Mixes both separators on purpose; orderCard expects three addresses from this text.
    order.emailCc = QStringLiteral("a@cafenet.test; b@cafenet.test, c@cafenet.test");
    order.billingAddress = QStringLiteral("12 Moi Avenue, Nairobi");
    order.orderRemark = QStringLiteral("Urgent delivery");
    // Exactly the title that matching leaves out for orders; any other title is searched.
    order.discountTitle = QStringLiteral("discount");
    order.currency = QStringLiteral("usd");
    order.grandTotal = QStringLiteral("12500.00");
    // A one-digit day, so the expected "Mar 07, 2025" also shows the zero padding.
    order.createdAt = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    return order;
}

} // namespace

// The rows of the matrix areas of the app-wide search: what they are found by, how their amounts
// read, and the texts of their hover cards.
class TestGlobalSearchMatrixRows final : public QObject {
    Q_OBJECT
private slots:
    void orderMatches_data()
    {
        // Column names and types must agree with the QFETCH calls in orderMatches, or the fetch
        // fails at run time.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("hit");
        QTest::newRow("company without its accent") << "cafe" << true;
        QTest::newRow("company in capitals") << "CAFÉ NET" << true;
        // "afe" lies within "cafe" once the accent is gone, but a hit has to begin where a word
        // begins.
        QTest::newRow("never inside a word") << "afe" << false;
        QTest::newRow("the default discount title never matches") << "discount" << false;
        QTest::newRow("country") << "ken" << true;
        // The second of the three CC addresses, so a hit need not start at the beginning of the
        // field.
        QTest::newRow("e-mail CC") << "b@cafenet" << true;
        QTest::newRow("remark") << "urgent" << true;
        QTest::newRow("billing address") << "nairobi" << true;
        QTest::newRow("order number") << "po-2025" << true;
        // The name is not part of the order; it reaches the row as the second argument of ofOrder.
        QTest::newRow("account manager") << "amara" << true;
        QTest::newRow("the whole amount") << "12500" << true;
        // The amount reads "12,500", and the group after the comma counts as a place where a hit
        // may begin.
        QTest::newRow("the amount after its group comma") << "500" << true;
        // Compared as a number: 1.25 × 10^4 is 12500, though the typed text appears nowhere in the
        // row.
        QTest::newRow("the amount with an exponent") << "1.25e4" << true;
        QTest::newRow("an exponent in capitals") << "125E2" << true;
        // 1.3 × 10^4 is 13000, so an exponent has to give the row's own amount.
        QTest::newRow("an exponent of another amount") << "1.3e4" << false;
        // "2500" is found in 12500 only after its first digit, which starts neither the number nor
        // a group.
        QTest::newRow("inside a group") << "2500" << false;
        // "12,5" does begin the shown "12,500", but the x after it fits neither that text nor a
        // number.
        QTest::newRow("a typed group comma is no number") << "12,5x" << false;
    }
    void orderMatches()
    {
        QFETCH(QString, query);
        QFETCH(bool, hit);
        const GlobalSearchMatrixRow row =
            GlobalSearchMatrixRows::ofOrder(sampleOrder(), QStringLiteral("Amara Diallo"));
        // The typed text has to pass through query() first; matches takes the prepared query, not
        // the raw string.
        QCOMPARE(GlobalSearchMatrixRows::matches(row, GlobalSearchMatrixRows::query(query)), hit);
    }

    void otherDiscountTitlesMatch()
    {
        OrderMatrixOrderDetailsRemoteModel order = sampleOrder();
        // Only the exact default title is left out for orders, so this longer one is found by its
        // second word.
        order.discountTitle = QStringLiteral("Special discount");
        QVERIFY(GlobalSearchMatrixRows::matches(GlobalSearchMatrixRows::ofOrder(order, {}),
                                                GlobalSearchMatrixRows::query("discount")));
        // The quotes skip their own default title and match "discount".
        QuoteMatrixQuoteRemoteModel quote;
        quote.quoteNo = QStringLiteral("Q-7");
        quote.discountTitle = QStringLiteral("Special Discount");
        QVERIFY(!GlobalSearchMatrixRows::matches(GlobalSearchMatrixRows::ofQuote(quote),
                                                 GlobalSearchMatrixRows::query("special")));
        // The default title of the orders is an ordinary one for a quote: each kind leaves out its
        // own and searches the other's.
        quote.discountTitle = QStringLiteral("discount");
        QVERIFY(GlobalSearchMatrixRows::matches(GlobalSearchMatrixRows::ofQuote(quote),
                                                GlobalSearchMatrixRows::query("discount")));
    }

    void rowTexts_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("amount");
        // Decimals that are all zero are dropped and thousands are grouped: 12500.00 becomes
        // 12,500.
        QTest::newRow("usd, whole") << "usd"
                                    << "12500.00"
                                    << "$12,500";
        // Without a symbol the number stands alone, and a single decimal is not padded to 980.50.
        QTest::newRow("aed without symbol") << "aed"
                                            << "980.5"
                                            << "980.5";
        QTest::newRow("rmb") << "rmb"
                             << "99.99"
                             << "¥99.99";
        QTest::newRow("inr") << "inr"
                             << "1250.50"
                             << "₹1,250.5";
        // Only the symbol falls back to the dollar; the figure stays 10 and is not converted.
        QTest::newRow("unknown currency reads as usd") << "eur"
                                                       << "10"
                                                       << "$10";
    }
    void rowTexts()
    {
        QFETCH(QString, currency);
        QFETCH(QString, total);
        QFETCH(QString, amount);
        OrderMatrixOrderDetailsRemoteModel order = sampleOrder();
        order.currency = currency;
        order.grandTotal = total;
        const GlobalSearchMatrixRow row = GlobalSearchMatrixRows::ofOrder(order, {});
        QCOMPARE(row.amount, amount);
        // Date and key must come out the same for every currency in the table.
        QCOMPARE(row.date, QStringLiteral("Mar 07, 2025"));
        QCOMPARE(row.key, QStringLiteral("41"));
    }

    // The one rule for dates: the interface language names the month; the amount stays en_US.
    void datesFollowTheInterfaceLanguage()
    {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
        OrderMatrixOrderDetailsRemoteModel order = sampleOrder();
        order.currency = QStringLiteral("usd");
        order.grandTotal = QStringLiteral("12500.00");
        // The row has to be built while Arabic is set, since its date text is compared after the
        // language is back to English.
        const GlobalSearchMatrixRow row = GlobalSearchMatrixRows::ofOrder(order, {});
        const QString arabicDate =
            QLocale(QStringLiteral("ar")).toString(QDate(2025, 3, 7), QStringLiteral("MMM dd, yyyy"));
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // would pass Arabic on to the later cases.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QCOMPARE(row.date, arabicDate);
        // Guards the comparison above: it would prove nothing if the Arabic locale also gave the
        // English month.
        QVERIFY(!row.date.contains(QStringLiteral("Mar")));
        QCOMPARE(row.amount, QStringLiteral("$12,500"));
    }

    void rowsWithoutOptionalFields()
    {
        OrderMatrixOrderDetailsRemoteModel order;
        order.orderId = QStringLiteral("7");
        order.orderNo = QStringLiteral("PO-7");
        order.grandTotal = QStringLiteral("10");
        const GlobalSearchMatrixRow row = GlobalSearchMatrixRows::ofOrder(order, {});
        // Missing texts read as a dash, so the row has no blank cells.
        QCOMPARE(row.title, QStringLiteral("–"));
        QCOMPARE(row.country, QStringLiteral("–"));
        QVERIFY(GlobalSearchMatrixRows::matches(row, GlobalSearchMatrixRows::query("po-7")));

        QuoteMatrixQuoteRemoteModel quote;
        quote.quoteNo = QStringLiteral("Q-9");
        quote.createdAt = QDateTime(QDate(2024, 12, 1), QTime(9, 0));
        const GlobalSearchMatrixRow quoteRow = GlobalSearchMatrixRows::ofQuote(quote);
        // With neither total nor currency set, the amount falls back to zero in dollars.
        QCOMPARE(quoteRow.amount, QStringLiteral("$0"));
        QCOMPARE(quoteRow.manager, QStringLiteral("–"));
        QCOMPARE(quoteRow.date, QStringLiteral("Dec 01, 2024"));
        // Neither the filled-in $0 nor the "01" of the shown date may be found by typing 0.
        QVERIFY(!GlobalSearchMatrixRows::matches(quoteRow, GlobalSearchMatrixRows::query("0")));
    }

    void ccAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("semicolons and commas")
            << "a@x.test; b@x.test, c@x.test" << QStringList{"a@x.test", "b@x.test", "c@x.test"};
        QTest::newRow("one") << " a@x.test " << QStringList{"a@x.test"};
        // Pieces that are blank after trimming are dropped, so the result is an empty list and not
        // a list of empty strings.
        QTest::newRow("only separators") << " ; , ;" << QStringList{};
    }
    void ccAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        QCOMPARE(GlobalSearchInfoContents::splitAddresses(text), addresses);
    }

    void orderCard()
    {
        OrderMatrixOrderRemoteModel order;
        // The details sit behind a shared pointer, so they must be created before the next lines
        // set fields through it.
        order.orderDetail = std::make_shared<OrderMatrixOrderDetailsRemoteModel>(sampleOrder());
        order.orderDetail->orderStatus = OrderStatus::partial;
        // Spaces only, not an empty string: the card has to treat both as no value.
        order.orderDetail->vatAmount = QStringLiteral("  ");
        order.orderDetail->shippingPrice = QStringLiteral("45");
        OrderMatrixOrderProductRemoteModel line;
        line.partCode = QStringLiteral("VS-M24");
        line.orderQty = QStringLiteral("120000");
        line.unitPrice = QStringLiteral("1250.50");
        order.orderProductList = {line};
        const GlobalSearchInfoContent content = GlobalSearchInfoContents::ofOrder(order);
        QCOMPARE(content.ccAddresses.size(), 3);
        QCOMPARE(content.lines.size(), 1);
        // Quantities group the last three digits and then pairs, so 120000 reads 1,20,000.
        QCOMPARE(content.lines.first().quantity, QStringLiteral("x1,20,000"));
        QCOMPARE(content.lines.first().price, QStringLiteral("$1,250.5"));
        QCOMPARE(content.lines.first().statusColor, QStringLiteral("#FFCA00"));
        QCOMPARE(content.lines.first().statusTooltip, QStringLiteral("Partial"));
        // A blank VAT shows no row; shipping does.
        QCOMPARE(content.amounts.size(), 1);
        QCOMPARE(content.amounts.first().second, QStringLiteral("$45"));
        QCOMPARE(content.closingFields.size(), 2);
    }

    void quoteCardTax_data()
    {
        QTest::addColumn<QString>("taxType");
        QTest::addColumn<QString>("taxAmount");
        QTest::addColumn<QString>("label");
        // The tax amount is a rate: 18 is shown as a percentage inside the label.
        QTest::newRow("gst") << "GST"
                             << "18"
                             << "GST (18%) :";
        QTest::newRow("vat") << "VAT"
                             << "5"
                             << "VAT (5%) :";
        // The type is compared with its letter case, so "gst" is not taken for "GST" and falls
        // back to VAT.
        QTest::newRow("unknown reads as vat") << "gst"
                                              << "5"
                                              << "VAT (5%) :";
        // "0.00" is judged by its numeric value; the empty label stands for a card with no
        // amounts.
        QTest::newRow("zero tax shows no row") << "VAT"
                                               << "0.00"
                                               << "";
    }
    void quoteCardTax()
    {
        QFETCH(QString, taxType);
        QFETCH(QString, taxAmount);
        QFETCH(QString, label);
        QuoteMatrixQuoteRemoteModel quote;
        quote.quoteNo = QStringLiteral("Q-1");
        quote.taxType = taxType;
        quote.taxAmount = taxAmount;
        const GlobalSearchInfoContent content = GlobalSearchInfoContents::ofQuote(quote);
        // first() must not be called on an empty list, so the case without a tax row is turned
        // into an empty label beforehand.
        QCOMPARE(content.amounts.isEmpty() ? QString() : content.amounts.first().first, label);
    }
};

// Supplies main(). The .moc include below is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestGlobalSearchMatrixRows)
#include "test_global_search_matrix_rows.moc"

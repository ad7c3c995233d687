/*
 * Follows PO form input on its way to a save request: address lists, partner types, currencies,
 * table lines and amounts. The rules are first tested one by one, then a whole form goes through
 * OrderMatrixPOSaveChecker and the posted JSON is read back. Lines are shared pointers told apart
 * by their key, which is how the tests know the line that was reported or kept. The data tables
 * feed the test of the same name row by row.
 */
#include "functions/order_matrix/order_matrix_po_line_tools.h"
#include "functions/order_matrix/order_matrix_po_save_check.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"

#include <QtTest>

namespace {
// Builds a line with only the given fields set. An absent field stays std::nullopt, which the gap
// check treats differently from a "0". The id marks a line as already saved; without one, removing
// the line leaves nothing to record.
std::shared_ptr<OrderMatrixPOProductDataEntity> poLine(std::optional<QString> code, std::optional<QString> qty,
                                                       std::optional<QString> price, std::optional<QString> id = {})
{
    auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
    line->partcode = std::move(code);
    line->quantity = std::move(qty);
    line->price = std::move(price);
    line->orderProductId = std::move(id);
    return line;
}
} // namespace

class TestOrderMatrixPOSaveRules : public QObject {
    Q_OBJECT
private slots:
    void emails_data();
    void emails();
    void types_data();
    void types();
    void currencies_data();
    void currencies();
    void lineGaps();
    void amounts_data();
    void amounts();
    void lineTools();
    void figuresGoOutPlain_data();
    void figuresGoOutPlain();
};

void TestOrderMatrixPOSaveRules::emails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("emails");
    QTest::addColumn<QString>("invalid");
    QTest::newRow("one") << " a@b.co " << QStringList{"a@b.co"} << "";
    // Each address stands on its own line; the empty line and the one with only spaces are skipped
    // without being reported as invalid.
    QTest::newRow("blank lines dropped") << "a@b.co\n\n  \nc.d@e-f.org" << QStringList{"a@b.co", "c.d@e-f.org"} << "";
    QTest::newRow("invalid named") << "a@b.co\nnot an address\nx@y.io" << QStringList{"a@b.co", "x@y.io"}
                                   << "not an address";
    QTest::newRow("ip domain and quoted local") << "\"j d\"@[10.0.0.1]" << QStringList{"\"j d\"@[10.0.0.1]"} << "";
    QTest::newRow("one-letter ending") << "a@b.c" << QStringList{} << "a@b.c";
    QTest::newRow("double dot") << "a..b@c.de" << QStringList{} << "a..b@c.de";
}

void TestOrderMatrixPOSaveRules::emails()
{
    QFETCH(QString, text);
    const OrderMatrixPOEmails result = OrderMatrixPOSaveRules::emailList(text);
    QFETCH(QStringList, emails);
    QCOMPARE(result.emails, emails);
    QFETCH(QString, invalid);
    // An absent invalid entry is compared as an empty text, so "" in the table means that nothing
    // was refused.
    QCOMPARE(result.invalid.value_or(QString()), invalid);
}

void TestOrderMatrixPOSaveRules::types_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("partner");
    QTest::newRow("reseller") << "Reseller"
                              << "Partner"
                              << "Partner";
    QTest::newRow("distributor") << "DISTRIBUTOR"
                                 << "Partner"
                                 << "Partner";
    QTest::newRow("admin") << "admin"
                           << "Partner"
                           << "Partner";
    QTest::newRow("customer") << "Customer"
                              << "Customer"
                              << "Customer";
    // This is the row where the two functions part: customTypeText lower-cases a type it does not
    // know, while partnerTypeText keeps it as written.
    QTest::newRow("other") << "Vendor"
                           << "vendor"
                           << "Vendor";
    QTest::newRow("absent") << ""
                            << ""
                            << "";
}

void TestOrderMatrixPOSaveRules::types()
{
    QFETCH(QString, type);
    // An empty cell stands for an absent type, so these rows do not exercise a present but empty
    // one.
    const std::optional<QString> value = type.isEmpty() ? std::nullopt : std::optional<QString>(type);
    QFETCH(QString, custom);
    QCOMPARE(OrderMatrixPOSaveRules::customTypeText(value), custom);
    QFETCH(QString, partner);
    QCOMPARE(OrderMatrixPOSaveRules::partnerTypeText(value), partner);
}

void TestOrderMatrixPOSaveRules::currencies_data()
{
    QTest::addColumn<QString>("text");
    // The numbers are the enum's values: 0 dollar, 1 AED, 2 yuan, 3 rupee. Changing the enum's
    // order breaks this table.
    QTest::addColumn<int>("expected");
    QTest::newRow("sign") << "$" << 0;
    QTest::newRow("aed any case") << " aed " << 1;
    QTest::newRow("yuan sign") << "¥" << 2;
    QTest::newRow("rupee sign") << "₹" << 3;
    QTest::newRow("usd code") << "usd" << 0;
    QTest::newRow("rmb code") << "RMB" << 2;
    QTest::newRow("cny code") << "Cny" << 2;
    QTest::newRow("inr code") << "inr" << 3;
    // The code is also found inside a longer label, not just when it is the whole text.
    QTest::newRow("label") << "uae (aed)" << 1;
    QTest::newRow("inr label") << "INR (₹)" << 3;
    QTest::newRow("empty") << "" << 0;
}

void TestOrderMatrixPOSaveRules::currencies()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const auto currency = OrderMatrixPOSaveRules::currencyFromText(text);
    QCOMPARE(static_cast<int>(currency), expected);
    // A text the rules read is no unknown currency.
    QCOMPARE(OrderMatrixPOSaveRules::unknownCurrencyText(text), std::nullopt);
    // What is read back is what is sent.
    QCOMPARE(OrderMatrixPOSaveRules::currencyFromText(OrderMatrixRequestWire::_getOrderCurrency(currency)), currency);
}

// Gap columns count from 0: code, quantity, price. The check reports the first gap only, going
// line by line and, within a line, from left to right.
void TestOrderMatrixPOSaveRules::lineGaps()
{
    // A currency none of the four names is kept as stored; an absent one is the dollar.
    QCOMPARE(OrderMatrixPOSaveRules::unknownCurrencyText(QStringLiteral(" EUR ")), std::optional<QString>("EUR"));
    QCOMPARE(OrderMatrixPOSaveRules::unknownCurrencyText(std::nullopt), std::nullopt);
    QCOMPARE(OrderMatrixPOSaveRules::unknownCurrencyText(QStringLiteral("  ")), std::nullopt);

    // Only blank lines: the first line's code.
    const OrderMatrixPOLines blank{poLine({}, {}, {}), poLine({}, {}, {})};
    // A table with nothing filled in still has a gap, so an order without lines does not pass the
    // check.
    auto gap = OrderMatrixPOSaveRules::firstLineGap(blank);
    QVERIFY(gap);
    QCOMPARE(gap->key, blank.first()->key);
    QCOMPARE(gap->column, 0);
    // A code with neither quantity nor price is checked, not dropped.
    const OrderMatrixPOLines codeOnly{poLine({}, {}, {}), poLine("AB-1", {}, {})};
    gap = OrderMatrixPOSaveRules::firstLineGap(codeOnly);
    // The blank line in front is passed over because another line has content; the gap is the
    // missing quantity of the second line.
    QCOMPARE(gap->key, codeOnly.last()->key);
    QCOMPARE(gap->column, 1);
    // Code, then quantity, then price, line by line.
    const OrderMatrixPOLines two{poLine("X1", "2", {}), poLine({}, "1", "3")};
    // The first line lacks its price, column 2, and the second its code, column 0. The first line
    // is reported although its column is further right, and its code comes along in the result.
    gap = OrderMatrixPOSaveRules::firstLineGap(two);
    QCOMPARE(gap->key, two.first()->key);
    QCOMPARE(gap->column, 2);
    QCOMPARE(gap->partcode, QStringLiteral("X1"));
    // A "0" counts as filled in; only the absent fields are gaps. The blank second line neither
    // blocks the save nor is sent, so one of the two lines is left.
    const OrderMatrixPOLines good{poLine("X1", "0", "0"), poLine({}, {}, {})};
    QVERIFY(!OrderMatrixPOSaveRules::firstLineGap(good));
    QCOMPARE(OrderMatrixPOSaveRules::linesToSend(good).size(), 1);
}

void TestOrderMatrixPOSaveRules::amounts_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");
    QTest::newRow("decimal") << "3"
                             << "10.5"
                             << "31.5";
    QTest::newRow("whole") << "2"
                           << "10"
                           << "20";
    // The quantity is cut to a whole number before multiplying: 2 times 10 is 20, where 2.7 times
    // 10 would be 27.
    QTest::newRow("cut quantity") << "2.7"
                                  << "10"
                                  << "20";
    QTest::newRow("grouping lost") << "1"
                                   << "1234.50"
                                   << "1234.5";
    // An unreadable quantity counts as 0 and makes the line total 0 instead of failing.
    QTest::newRow("unreadable") << "x"
                                << "5"
                                << "0";
}

void TestOrderMatrixPOSaveRules::amounts()
{
    QFETCH(QString, qty);
    QFETCH(QString, price);
    const auto line = poLine("A", qty, price);
    QFETCH(QString, total);
    QCOMPARE(OrderMatrixPOSaveRules::amountText(OrderMatrixPOSaveRules::lineTotal(*line)), total);
    // With 0 as the second argument the discount is a percentage of the last one: 10 percent of
    // 1234.5 is 123.45. These three checks do not depend on the row.
    QCOMPARE(OrderMatrixPOSaveRules::discountToSend(" 10 ", 0, 1234.5), QStringLiteral("123.45"));
    // A discount of zero gives an empty text, not "0".
    QCOMPARE(OrderMatrixPOSaveRules::discountToSend("0", 0, 1234.5), QString());
    // With 1 the text is an amount and is only trimmed, so its comma survives this step; the
    // request checked in figuresGoOutPlain carries 1000 for "1,000".
    QCOMPARE(OrderMatrixPOSaveRules::discountToSend(" 1,000 ", 1, 1234.5), QStringLiteral("1,000"));
}

void TestOrderMatrixPOSaveRules::lineTools()
{
    // Lines A and C have been saved before; B and the blank line have not.
    const OrderMatrixPOLines lines{poLine("A", "1", "2", "op-1"), poLine("B", "1", {}), poLine({}, {}, {}),
                                   poLine("C", {}, "4", "op-3")};
    // An empty key list makes addLine return nothing, while no list at all lets it add: the four
    // lines become five in the returned list.
    QVERIFY(!OrderMatrixPOLineTools::addLine(lines, QList<quint64>{}));
    QCOMPARE(OrderMatrixPOLineTools::addLine(lines, std::nullopt)->size(), 5);

    // The list starts with op-1 already in it, so removing line A again shows that an id is not
    // recorded twice. removeChosen adds to this list in place.
    QStringList deleted{"op-1"};
    const OrderMatrixPOLines left =
        OrderMatrixPOLineTools::removeChosen(lines, {lines[0]->key, lines[1]->key}, deleted);
    QCOMPARE(left.size(), 1); // the blank line went too
    QCOMPARE(left.first()->key, lines[3]->key);
    QCOMPARE(deleted, QStringList{"op-1"}); // recorded once; an unsaved line records nothing

    // Removing the last line leaves one empty line instead of an empty table, and its id is
    // appended after the earlier one.
    const OrderMatrixPOLines none = OrderMatrixPOLineTools::removeChosen(left, {left.first()->key}, deleted);
    QCOMPARE(none.size(), 1);
    QVERIFY(none.first()->isEmpty());
    QCOMPARE(deleted, (QStringList{"op-1", "op-3"}));

    // A saved line whose figures (and code) were cleared is neither dropped nor sent silently:
    // it stays in the table and the save check points at it.
    const OrderMatrixPOLines emptied{poLine("A", "1", "2", "op-1"), poLine({}, {}, {}, "op-2"), poLine({}, {}, {})};
    QStringList removed;
    const OrderMatrixPOLines kept = OrderMatrixPOLineTools::removeChosen(emptied, {emptied[0]->key}, removed);
    QCOMPARE(removed, QStringList{"op-1"});
    // Three lines went in: the chosen one and the unsaved blank are gone, while op-2, just as
    // blank, stays because it has an id.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first()->key, emptied[1]->key);
    const auto gap = OrderMatrixPOSaveRules::firstLineGap(kept);
    QVERIFY(gap);
    QCOMPARE(gap->key, emptied[1]->key);
    QCOMPARE(gap->column, 0);
}

void TestOrderMatrixPOSaveRules::figuresGoOutPlain_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("shipping");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("unknownCurrency");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("sent"); // discount|shipping_price|vat|currency as posted
    // The enum is carried as an int in the table and cast back when the form is filled.
    const int usd = int(OrderMatrixPOCurrencyEnum::usd);
    // The separators must be gone from the posted figures, so the text shown in the field is not
    // what is sent.
    QTest::newRow("grouped figures go out plain") << "1,000"
                                                  << "1,500"
                                                  << "5"
                                                  << "" << usd << "1000|1500|5|$";
    // "ten" is expected as an empty text and not as 0, which would be a real figure.
    QTest::newRow("an unreadable figure is not sent") << ""
                                                      << "ten"
                                                      << ""
                                                      << "" << usd << "|||$";
    // The dollar is also what an unknown currency is read as, so a dollar choice here does not
    // override the stored EUR.
    QTest::newRow("a stored currency the tabs do not name") << ""
                                                            << ""
                                                            << ""
                                                            << "EUR" << usd << "|||EUR";
    // Any of the other three can only come from a choice, so it replaces the stored text.
    QTest::newRow("another currency chosen over it") << ""
                                                     << ""
                                                     << ""
                                                     << "EUR" << int(OrderMatrixPOCurrencyEnum::inr) << "|||₹";
}

// The PO editor sends its totals block under the rule the shipment editor uses.
void TestOrderMatrixPOSaveRules::figuresGoOutPlain()
{
    QFETCH(QString, discount);
    QFETCH(QString, shipping);
    QFETCH(QString, vat);
    QFETCH(QString, unknownCurrency);
    QFETCH(int, chosen);
    QFETCH(QString, sent);
    // The date, partner, manager and one complete line are filled in so that the check finds no
    // gap; only the totals block changes from row to row.
    OrderMatrixPOFormValues form;
    form.orderNo = QStringLiteral("PO-1");
    form.orderDate = QDate(2025, 6, 1);
    form.amId = QStringLiteral("7");
    form.partner = ChangeGroupPartnerRemoteModel{"P-9", "Partner", "P-9", "distributor", "Kenya"};
    form.customer = CustomerRemoteModel();
    form.lines = {poLine("A", "3", "1000")};
    form.discount = discount;
    form.shipping = shipping;
    form.vat = vat;
    form.currency = static_cast<OrderMatrixPOCurrencyEnum>(chosen);
    form.currencyText = OrderMatrixPOSaveRules::currencyTextToSend(
        unknownCurrency.isEmpty() ? std::nullopt : std::optional<QString>(unknownCurrency), form.currency);
    const OrderMatrixPOSaveCheck check = OrderMatrixPOSaveChecker::check(form);
    // The request is read only after the check has reported no gap, so a form refused for another
    // reason fails here and not in the comparison below.
    QVERIFY(!check.gap);
    const QJsonObject post = QJsonDocument::fromJson(check.request.postData().toUtf8()).object();
    // toString gives an empty text for a missing key and for a value that is not a string, so an
    // empty part in the expected text covers a figure left out as well as one sent empty.
    QCOMPARE(QStringList({post.value("discount").toString(), post.value("shipping_price").toString(),
                          post.value("vat").toString(), post.value("currency").toString()})
                 .join(QLatin1Char('|')),
             sent);
}

// No widgets are used, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestOrderMatrixPOSaveRules)
#include "test_order_matrix_po_save_rules.moc"

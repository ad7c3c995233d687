// The bulk customer import's reading of pasted text into rows, and the widths its table gives
// the columns.
#include "presentations/menu/quote_tool/widgets/add_multi_customers_reading.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"

#include <QFontMetricsF>
#include <QtTest>

namespace {

// Fills only the three members the reading tests depend on: the name, the phone code and the
// currency. Every other member keeps its default, so a test that needs more of a country has to
// set it itself.
CountryRemoteModel bulkCountry(const QString &name, const QString &code, const QString &currency)
{
    CountryRemoteModel c;
    c.countryName = name;
    c.phonecode = code;
    c.currency = currency;
    return c;
}

// In list order: the first country with a phone code wins.
const QList<CountryRemoteModel> &bulkCountries()
{
    // Built on the first call and shared by every row after that, so the list stays constant for
    // the whole run. Its order decides the three-phone case below: the pasted text starts with a
    // +91 number, yet the result is United Arab Emirates, because +971 stands before +91 here and
    // the second number matches it. Moving India to the front would change that expectation.
    static const QList<CountryRemoteModel> list{bulkCountry("United Arab Emirates", "+971", "AED"),
                                                bulkCountry("India", "+91", "INR"), bulkCountry("China", "+86", "¥"),
                                                bulkCountry("Kenya", "+254", "KES")};
    return list;
}

// company, primary, secondary, currency, website, country, person, telephone, mobile, whatsapp,
// designation, address
QStringList fieldsOf(const CustomerInfoEntity &row)
{
    // Walks the column numbers from 0 up to kCustomerColumnCount, so the expected lists below must
    // hold one entry for each column in the enum's order. A column added to or moved in the enum
    // shifts every one of those lists.
    QStringList fields;
    for (int c = 0; c < kCustomerColumnCount; ++c)
        fields.append(row.text(CustomerColumnEnum(c)));
    return fields;
}

// Puts a text into one column and leaves the rest of the row empty, so that column alone has a
// value to measure. Just the three columns the width tests use are handled.
CustomerInfoEntity rowWith(CustomerColumnEnum column, const QString &text)
{
    CustomerInfoEntity row;
    switch (column) {
    case CustomerColumnEnum::companyName: row.companyName = text; break;
    case CustomerColumnEnum::telephone: row.telephone = text; break;
    case CustomerColumnEnum::address: row.address = text; break;
    // qFail records the failure but does not leave this function, so the caller still gets an
    // empty row and runs on. A test that needs another column must add a case for it here.
    default: QTest::qFail("column not used here", __FILE__, __LINE__);
    }
    return row;
}

} // namespace

// Each _data slot fills the table for the slot of the same name, which then runs once per row. The
// class has no members, so no row depends on what an earlier one did.
class TestAddMultiCustomersReading final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsOneBlock_data();
    void readsOneBlock();
    void splitsTheTextIntoBlocks_data();
    void splitsTheTextIntoBlocks();
    void columnWidths_data();
    void columnWidths();
    void longestTextAndTies();
};

void TestAddMultiCustomersReading::readsOneBlock_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("fields");
    // With no country in the block the currency is still filled, with the default "USD - $", while
    // the country and address stay empty.
    QTest::newRow("company only") << "Acme Trading"
                                  << QStringList{"Acme Trading", "", "", "USD - $", "", "", "", "", "", "", "", ""};
    // The match ignores case, and the field takes the list's spelling, not the pasted one. The
    // blanks around the company name are trimmed, and the list's AED becomes the label "UAE -
    // AED".
    QTest::newRow("country in any case, person, title, address")
        << "  Acme Trading \nunited ARAB emirates\nRavi Kumar\nBuyer\nStreet 1, Dubai"
        << QStringList{"Acme Trading", "", "", "UAE - AED", "",      "United Arab Emirates",
                       "Ravi Kumar",   "", "", "",          "Buyer", "Street 1, Dubai"};
    // The address falls back to the country's name in capitals, so "India" gives "INDIA" when no
    // line was read as an address.
    QTest::newRow("no address line: the country in capitals")
        << "Acme Trading\nIndia\nAsha\nOwner"
        << QStringList{"Acme Trading", "", "", "INR - ₹", "", "India", "Asha", "", "", "", "Owner", "INDIA"};
    // Two lines name listed countries. The first, Kenya, becomes the country, and China lands in
    // the person field. Kenya's KES does not reach the currency, which stays at the default "USD -
    // $".
    QTest::newRow("a person line that names a country is the country")
        << "Acme Trading\nKenya\nChina\nBuyer"
        << QStringList{"Acme Trading", "", "", "USD - $", "", "Kenya", "China", "", "", "", "Buyer", "KENYA"};
    // The country comes from the first listed country whose code one of the numbers starts with.
    QTest::newRow("three phones, a fourth dropped, country by code")
        << "Acme Trading\n+91 98765 43210\n+971 4 333 4444\n+86 138 0013 8000\n+254 700 123456"
        << QStringList{"Acme Trading",
                       "",
                       "",
                       "UAE - AED",
                       "",
                       "United Arab Emirates",
                       "",
                       "+97143334444",
                       "+8613800138000",
                       "+919876543210",
                       "",
                       "UNITED ARAB EMIRATES"};
    // A single number goes to both WhatsApp and mobile, and telephone stays empty. Its spaces are
    // dropped, and as it starts with none of the listed codes, no country is derived from it.
    QTest::newRow("one phone fills WhatsApp and mobile")
        << "Acme Trading\n98765 43210"
        << QStringList{"Acme Trading", "", "", "USD - $", "", "", "", "", "9876543210", "9876543210", "", ""};
    // 12345678 is taken as a phone and fills mobile and WhatsApp. 123-4567 has seven digits and
    // falls through to the first free text field, the person.
    QTest::newRow("eight digits are a phone, a short hyphenated number is text")
        << "Acme Trading\n12345678\n123-4567"
        << QStringList{"Acme Trading", "", "", "USD - $", "", "", "123-4567", "", "12345678", "12345678", "", ""};
    // An @ alone does not make an e-mail: the line with spaces in it becomes the person. It stands
    // between the two addresses and does not disturb their order.
    QTest::newRow("e-mails: two kept in order, a third dropped")
        << "Acme Trading\nsales@acme.test\nNot an e-mail @ all\naccounts@acme.test\nceo@acme.test"
        << QStringList{"Acme Trading",
                       "sales@acme.test",
                       "accounts@acme.test",
                       "USD - $",
                       "",
                       "",
                       "Not an e-mail @ all",
                       "",
                       "",
                       "",
                       "",
                       ""};
    QTest::newRow("https:// is removed from the website")
        << "Acme Trading\nhttps://www.acme.test/https://x"
        << QStringList{"Acme Trading", "", "", "USD - $", "www.acme.test/x", "", "", "", "", "", "", ""};
    QTest::newRow("a line with a colon is text, not an address")
        << "Acme Trading\nNote: call after 5"
        << QStringList{"Acme Trading", "", "", "USD - $", "", "", "Note: call after 5", "", "", "", "", ""};
    QTest::newRow("http:// stays")
        << "Acme Trading\nhttp://acme.test"
        << QStringList{"Acme Trading", "", "", "USD - $", "http://acme.test", "", "", "", "", "", "", ""};
}

void TestAddMultiCustomersReading::readsOneBlock()
{
    QFETCH(QString, block);
    QFETCH(QStringList, fields);
    // Comparing the whole row also catches a value that lands in a second column or in the wrong
    // one, not just a missing value.
    QCOMPARE(fieldsOf(AddMultiCustomersReading::getCustomerInfo(block, bulkCountries())), fields);
}

void TestAddMultiCustomersReading::splitsTheTextIntoBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("companies");
    // The e-mail line follows A without a blank line, so it belongs to A's block and does not
    // start a customer of its own.
    QTest::newRow("single blank lines") << "A\na@x.test\n\nB\n\nC" << QStringList{"A", "B", "C"};
    QTest::newRow("several blank lines and blanks around") << "\n\n  A\n\n\n\nB\n\n\n C \n\n"
                                                           << QStringList{"A", "B", "C"};
    // A line holding nothing but spaces or tabs separates blocks just as an empty line does.
    QTest::newRow("lines of spaces and tabs") << "A\n   \nB\n \t \n\nC" << QStringList{"A", "B", "C"};
    QTest::newRow("repeated customers stay apart") << "A\n\nA" << QStringList{"A", "A"};
    QTest::newRow("empty") << "" << QStringList{};
    // No block may come out of blank input, otherwise the table would get an empty customer.
    QTest::newRow("white space only") << " \n\t\n  " << QStringList{};
}

void TestAddMultiCustomersReading::splitsTheTextIntoBlocks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, companies);
    // Company names are enough here: their number shows how many blocks were cut and their order
    // shows that the rows follow the text.
    QStringList read;
    for (const CustomerInfoEntity &row : AddMultiCustomersReading::read(text, bulkCountries()))
        read.append(row.companyName);
    QCOMPARE(read, companies);
}

void TestAddMultiCustomersReading::columnWidths_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");     // the longest value in the column
    QTest::addColumn<QString>("expected"); // "min", "phone", "max", "fit" (text + extra), "header"
    using C = CustomerColumnEnum;
    QTest::newRow("short company name: the least width") << int(C::companyName) << "Ab"
                                                         << "min";
    // The phone column has its own least width, 250 in place of 200.
    QTest::newRow("short phone: the phones' least width") << int(C::telephone) << "+9715"
                                                          << "phone";
    // The 250 applies only when the fitted width is under 200. A phone that needs, say, 220 gets
    // 220 and is not widened to 250.
    QTest::newRow("phone between 200 and 250 keeps it") << int(C::telephone) << "+971 50 111 22"
                                                        << "fit";
    QTest::newRow("a very long address: the most") << int(C::address) << QString(200, QLatin1Char('W')) << "max";
    // The value is empty, so the header is the longest text and sets the width.
    QTest::newRow("a header longer than every value") << int(C::address) << ""
                                                      << "header";
}

void TestAddMultiCustomersReading::columnWidths()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The expected widths are measured with the same font that is passed to evalTable. With
    // another font the exact comparisons below would not hold.
    const QFont font = AddMultiCustomersTableWidths::valueFont();
    const QFontMetricsF metrics(font);
    QStringList headers = AddMultiCustomersTableWidths::headers();
    QCOMPARE(headers.size(), kCustomerColumnCount);
    // Replaces the header of the tested column alone, with a text long enough to win over the
    // empty value.
    if (expected == QLatin1String("header"))
        headers[column] = QString(30, QLatin1Char('H'));
    const QList<qreal> widths =
        AddMultiCustomersTableWidths::evalTable({rowWith(CustomerColumnEnum(column), text)}, headers, font);
    QCOMPARE(widths.size(), kCustomerColumnCount);
    // The room added to the text's own width: 98 for telephone and 36 for the other columns tested
    // here.
    const qreal extra = column == int(CustomerColumnEnum::telephone) ? 98 : 36;
    const qreal width = widths.at(column);
    if (expected == QLatin1String("min"))
        QCOMPARE(width, 200.0);
    else if (expected == QLatin1String("phone"))
        QCOMPARE(width, 250.0);
    else if (expected == QLatin1String("max"))
        QCOMPARE(width, 320.0);
    else if (expected == QLatin1String("header"))
        QCOMPARE(width, std::min(320.0, std::max(200.0, metrics.horizontalAdvance(headers.at(column)) + extra)));
    else {
        // The measured width depends on the fonts of the machine. The check makes sure the sample
        // really falls between the two least widths; outside that range the row would be testing a
        // different rule.
        const qreal fit = metrics.horizontalAdvance(text) + extra;
        QVERIFY2(fit > 200 && fit < 250, qPrintable(QString::number(fit)));
        QCOMPARE(width, fit);
    }
}

void TestAddMultiCustomersReading::longestTextAndTies()
{
    // Texts are trimmed and measured by length; an equal length goes to the later row.
    const QStringList headers = AddMultiCustomersTableWidths::headers();
    // Trimmed, the first two names have 16 characters each, so the later one wins the tie.
    // Untrimmed, the first would have 22 and win, so this one expectation covers both rules.
    // "Short" comes last to show that being later is not enough.
    QList<CustomerInfoEntity> rows{rowWith(CustomerColumnEnum::companyName, "   Company Name One   "),
                                   rowWith(CustomerColumnEnum::companyName, "Company Name Two"),
                                   rowWith(CustomerColumnEnum::companyName, "Short")};
    // This row has a country and no company name. It shows that the country column is measured by
    // the country's name.
    CustomerInfoEntity withCountry;
    withCountry.country = bulkCountries().first();
    rows.append(withCountry);
    const QStringList longest = AddMultiCustomersTableWidths::candidates(rows, headers);
    QCOMPARE(longest.at(int(CustomerColumnEnum::companyName)), QStringLiteral("Company Name Two"));
    QCOMPARE(longest.at(int(CustomerColumnEnum::country)), QStringLiteral("United Arab Emirates"));
    // No row has a designation, so the header itself is the candidate.
    QCOMPARE(longest.at(int(CustomerColumnEnum::designation)), headers.at(int(CustomerColumnEnum::designation)));
    // The worker gives what the interface thread would.
    const QFont font = AddMultiCustomersTableWidths::valueFont();
    // waitForFinished blocks this thread without running its event loop, so the worker's
    // calculation must not wait for anything delivered through that loop.
    QFuture<QList<qreal>> future = AddMultiCustomersTableWidths::evalTableInWorker(rows, headers, font);
    future.waitForFinished();
    QCOMPARE(future.result(), AddMultiCustomersTableWidths::evalTable(rows, headers, font));
}

// Creates the application object before the tests run, which Qt needs for fonts and their metrics.
// The moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAddMultiCustomersReading)
#include "test_add_multi_customers_reading.moc"

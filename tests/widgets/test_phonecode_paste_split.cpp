/*
 * Checks how a pasted phone number is divided into a country code and the remaining digits, given
 * a list of countries. The rows of split_data name the pasted text and the two expected parts, and
 * split runs them against one fixed list.
 */
#include "widgets/base/phonecode_paste_split.h"

#include <QtTest>

namespace {
CountryRemoteModel country(const QString &name, const QString &code)
{
    CountryRemoteModel c;
    c.countryName = name;
    c.phonecode = code;
    return c;
}

// The mix of codes is what the rows rely on: +1 is a prefix of +1868, two countries have +7, and
// one code is stored without its plus.
const QList<CountryRemoteModel> kCountries{
    country("United States", "+1"), country("Trinidad and Tobago", "+1868"),
    country("Germany", "+49"),      country("Russia", "+7"),
    country("Kazakhstan", "+7"),    country("United Arab Emirates", "971"),
};
} // namespace

class TestPhonecodePasteSplit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
};

void TestPhonecodePasteSplit::split_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("code"); // empty: none
    QTest::addColumn<QString>("number");
    QTest::newRow("plus code with spaces") << "+49 151 2345 6789"
                                           << "+49"
                                           << "15123456789";
    QTest::newRow("longest code wins over a shorter prefix") << "+1 868 555 0100"
                                                             << "+1868"
                                                             << "5550100";
    QTest::newRow("short code when the long one does not match") << "+1 212 555 0100"
                                                                 << "+1"
                                                                 << "2125550100";
    // A leading 00 counts as a plus, so 0049 finds +49.
    QTest::newRow("00 prefix") << "0049 151 23456789"
                               << "+49"
                               << "15123456789";
    // The code comes back as the country stores it, 971, although the pasted text had a plus.
    QTest::newRow("code stored without plus") << "+971 50 123 4567"
                                              << "971"
                                              << "501234567";
    QTest::newRow("shared code takes the first country") << "+7 912 345 6789"
                                                         << "+7"
                                                         << "9123456789";
    QTest::newRow("no prefix is never split") << "49 151 23456789"
                                              << ""
                                              << "4915123456789";
    QTest::newRow("local number with leading zero") << "0151 23456789"
                                                    << ""
                                                    << "015123456789";
    // With no matching code the whole text stays in the number: the spaces go and the plus
    // remains.
    QTest::newRow("unknown code") << "+999 1234567"
                                  << ""
                                  << "+9991234567";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestPhonecodePasteSplit::split()
{
    QFETCH(QString, pasted);
    QFETCH(QString, code);
    QFETCH(QString, number);
    const auto result = PhonecodePasteSplit::split(pasted, kCountries);
    // An absent code reads as an empty string here, so the next check is needed to tell it from a
    // code that is present but empty.
    QCOMPARE(result.phoneCode.value_or(QString()), code);
    QCOMPARE(result.phoneCode.has_value(), !code.isEmpty());
    QCOMPARE(result.number, number);
}

QTEST_MAIN(TestPhonecodePasteSplit)
#include "test_phonecode_paste_split.moc"

/*
 * Runs Qt Test cases that feed small JSON literals to the static fromMap readers of the search
 * entry, contact person and details records, then compare the resulting fields. The table-driven
 * tests come in pairs: a _data slot fills rows, and the slot of the same name runs once per row,
 * fetching its cells by column name. Input that must be rejected is expected to throw
 * ReplyFormatError, while tolerated oddities are expected to leave a field empty or false. The
 * tests share no state, so they can run singly and in any order.
 */
#include "data/models/remote/customer/customer_details_remote_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/customer/customer_user_remote_model.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>
#include <QtTest>

using OptText = std::optional<QString>;
using OptDate = std::optional<QDateTime>;
// Test table cells are stored by meta type, so these declarations let the optional types serve as
// column types in addColumn and QFETCH.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(OptDate)

namespace {
// Text that does not parse yields a null document, whose object() is empty. A typo in a literal
// therefore reaches the reader as {} and not as a parse error.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Builds the expected value in local time, matching the JSON dates here, which carry no zone
// offset. With the time left out it gives midnight: localAt(2026, 3, 4) is 2026-03-04 00:00. The
// optional is always filled, which is why rows may dereference it directly.
OptDate localAt(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}
} // namespace

// The three customer records read from the back-end's replies and written back to it.
class TestCustomerRecords final : public QObject {
    Q_OBJECT

private slots:
    void customerEntryFields_data();
    void customerEntryFields();
    void customerEntryRefusals_data();
    void customerEntryRefusals();
    void existingAccountForm();
    void contactPersonFields_data();
    void contactPersonFields();
    void contactPersonWireForm();
    void contactPersonIdentity();
    void detailsRecord();
    void detailsDatesAndLists_data();
    void detailsDatesAndLists();
};

// Each row: one search entry and what one field reads from it.
void TestCustomerRecords::customerEntryFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    // QVariant lets one column hold text, booleans and dates. An invalid QVariant() stands for an
    // optional that must be empty.
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("email1 before email") << QByteArray(R"({"email1":"a@x.test","email":"b@x.test"})") << "email"
                                         << QVariant("a@x.test");
    // A null counts as absent, so the second key is consulted.
    QTest::newRow("null email1 falls back")
        << QByteArray(R"({"email1":null,"email":"b@x.test"})") << "email" << QVariant("b@x.test");
    // A wrong type in this field is dropped quietly and the entry still reads, unlike a numeric
    // company name, which must refuse the whole entry.
    QTest::newRow("am number dropped") << QByteArray(R"({"email":"e","am":17})") << "am" << QVariant();
    QTest::newRow("am text kept") << QByteArray(R"({"email":"e","am":"17"})") << "am" << QVariant("17");
    QTest::newRow("status number dropped")
        << QByteArray(R"({"email":"e","cus_status":3})") << "cusStatus" << QVariant();
    // Only the number 1 and the text "1" are expected to mean true in these rows; "0", the word
    // "true" and a missing key all read as false.
    QTest::newRow("expired number 1") << QByteArray(R"({"email":"e","expired":1})") << "expired" << QVariant(true);
    QTest::newRow("expired text 1") << QByteArray(R"({"email":"e","expired":"1"})") << "expired" << QVariant(true);
    QTest::newRow("expired 0") << QByteArray(R"({"email":"e","expired":"0"})") << "expired" << QVariant(false);
    QTest::newRow("expired true") << QByteArray(R"({"email":"e","expired":"true"})") << "expired" << QVariant(false);
    QTest::newRow("expired absent") << QByteArray(R"({"email":"e"})") << "expired" << QVariant(false);
    // Presence decides, not truth: isLocked "0" is used although is_locked says "1".
    QTest::newRow("isLocked wins") << QByteArray(R"({"email":"e","isLocked":"0","is_locked":"1"})") << "isLocked"
                                   << QVariant(false);
    QTest::newRow("is_locked alone") << QByteArray(R"({"email":"e","is_locked":"1"})") << "isLocked" << QVariant(true);
    QTest::newRow("null isLocked falls back")
        << QByteArray(R"({"email":"e","isLocked":null,"is_locked":"1"})") << "isLocked" << QVariant(true);
    // Text that is no date leaves the field empty, whereas a number under the same key is listed
    // among the refusals.
    QTest::newRow("expiry not a date") << QByteArray(R"({"email":"e","expiry_date":"soon"})") << "expiryDate"
                                       << QVariant();
    QTest::newRow("expiry calendar date")
        << QByteArray(R"({"email":"e","expiry_date":"2026-03-04"})") << "expiryDate" << QVariant(*localAt(2026, 3, 4));
    QTest::newRow("expiry date-time") << QByteArray(R"({"email":"e","expiry_date":"2026-03-04T10:30:00"})")
                                      << "expiryDate" << QVariant(*localAt(2026, 3, 4, 10, 30));
    QTest::newRow("expiry date and time with a space")
        << QByteArray(R"({"email":"e","expiry_date":"2026-03-04 10:30:00"})") << "expiryDate"
        << QVariant(*localAt(2026, 3, 4, 10, 30));
    // lock_date is more lenient than expiry_date: a number here gives an empty field instead of an
    // exception.
    QTest::newRow("lock date number") << QByteArray(R"({"email":"e","lock_date":20260304})") << "lockDate"
                                      << QVariant();
    QTest::newRow("release date text") << QByteArray(R"({"email":"e","lock_release_date":"2026-05-01"})")
                                       << "lockReleaseDate" << QVariant(*localAt(2026, 5, 1));
    QTest::newRow("company from text") << QByteArray(R"({"email":"e","text":"Acme"})") << "companyName"
                                       << QVariant("Acme");
}

void TestCustomerRecords::customerEntryFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const CustomerRemoteModel c = CustomerRemoteModel::fromMap(QJsonDocument::fromJson(json).object());
    // These two helpers turn an empty optional into an invalid QVariant, so it compares equal to
    // the QVariant() in the rows.
    const auto text = [](const OptText &t) { return t ? QVariant(*t) : QVariant(); };
    const auto date = [](const OptDate &d) { return d ? QVariant(*d) : QVariant(); };
    // Every row reads all of these fields and then picks one by name. A new row's field name must
    // be a key here, because value() returns an invalid QVariant for an unknown key, the same
    // result as an empty field.
    const QHash<QString, QVariant> read{
        {"email", text(c.email)},
        {"am", text(c.am)},
        {"cusStatus", text(c.cusStatus)},
        {"expired", c.expired},
        {"isLocked", c.isLocked},
        {"expiryDate", date(c.expiryDate)},
        {"lockDate", date(c.lockDate)},
        {"lockReleaseDate", date(c.lockReleaseDate)},
        {"companyName", text(c.companyName)},
    };
    QCOMPARE(read.value(field), expected);
}

void TestCustomerRecords::customerEntryRefusals_data()
{
    QTest::addColumn<QByteArray>("json");
    // An entry must carry an e-mail; the id and company name do not make up for it.
    QTest::newRow("no e-mail at all") << QByteArray(R"({"id":"C-1","text":"Acme"})");
    QTest::newRow("e-mail a number") << QByteArray(R"({"email":5})");
    QTest::newRow("company a number") << QByteArray(R"({"email":"e","text":12})");
    QTest::newRow("id a list") << QByteArray(R"({"email":"e","id":[1]})");
    // The number 1 is refused for this flag, though expired accepts it.
    QTest::newRow("isLocked a number") << QByteArray(R"({"email":"e","isLocked":1})");
    QTest::newRow("expiry a number") << QByteArray(R"({"email":"e","expiry_date":1})");
}

void TestCustomerRecords::customerEntryRefusals()
{
    QFETCH(QByteArray, json);
    // Passes only when the call throws this exception type; returning normally fails the row.
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, CustomerRemoteModel::fromMap(QJsonDocument::fromJson(json).object()));
}

void TestCustomerRecords::existingAccountForm()
{
    // This second reader uses other keys: customer_id fills id and country_code fills value. The
    // contact person is joined from name and lname and trimmed, so " Ann " with "" gives "Ann".
    // The "1" under expired must not carry over, as the check below expects false.
    const CustomerRemoteModel a = CustomerRemoteModel::fromExistingAccountMap(
        objectOf(R"({"customer_id":"C-9","country_code":"+91","company_name":"Acme","email":"a@acme.test",
                     "name":" Ann ","lname":"","am":"U-2","am_name":"Omar","expired":"1"})"));
    QCOMPARE(a.id, OptText("C-9"));
    QCOMPARE(a.value, OptText("+91"));
    QCOMPARE(a.companyName, OptText("Acme"));
    QCOMPARE(a.contactPerson, OptText("Ann"));
    QCOMPARE(a.am, OptText("U-2"));
    QVERIFY(!a.expired);
    // Without lname no contact person is formed, even though name is present. The same call shows
    // that this form, unlike fromMap, accepts a map with no e-mail.
    QCOMPARE(CustomerRemoteModel::fromExistingAccountMap(objectOf(R"({"name":"Ann"})")).contactPerson, OptText());
}

void TestCustomerRecords::contactPersonFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<OptText>("id");
    QTest::addColumn<bool>("active");
    QTest::newRow("default number 1") << QByteArray(R"({"id":"U-1","default":1})") << OptText("U-1") << true;
    // As with expired above, the word "true" does not switch the flag on.
    QTest::newRow("default true text") << QByteArray(R"({"id":"U-1","default":"true"})") << OptText("U-1") << false;
    QTest::newRow("no default") << QByteArray(R"({"id":"U-1"})") << OptText("U-1") << false;
    QTest::newRow("cust_user_id alone") << QByteArray(R"({"cust_user_id":"U-7","default":"1"})") << OptText("U-7")
                                        << true;
    QTest::newRow("null id falls back") << QByteArray(R"({"id":null,"cust_user_id":"U-8"})") << OptText("U-8") << false;
}

void TestCustomerRecords::contactPersonFields()
{
    QFETCH(QByteArray, json);
    QFETCH(OptText, id);
    QFETCH(bool, active);
    const CustomerUserRemoteModel u = CustomerUserRemoteModel::fromMap(QJsonDocument::fromJson(json).object());
    QCOMPARE(u.id, id);
    QCOMPARE(u.isActive, active);
    // A person read from a reply never gets a temporary id, whichever key supplied the real one.
    QCOMPARE(u.tmpId, OptText());
}

void TestCustomerRecords::contactPersonWireForm()
{
    CustomerUserRemoteModel blank;
    blank.tmpId = QStringLiteral("1700000000000000");
    // The whole string is compared, so key order matters. Unset fields go out as empty text, the
    // flag as "0", and an unsaved person has neither an id key nor any trace of its tmpId.
    QCOMPARE(blank.toJson(),
             QStringLiteral(
                 R"({"fname":"","lname":"","email":"","whatsapp":"","mobile":"","designation":"","default":"0"})"));
    CustomerUserRemoteModel saved = blank.copy();
    saved.id = QStringLiteral("U-3");
    saved.fname = QStringLiteral("Ravi");
    saved.isActive = true;
    // Once an id is set it is written first, ahead of fname, and the flag stays last.
    QVERIFY(saved.toJson().startsWith(QStringLiteral(R"({"id":"U-3","fname":"Ravi",)")));
    QVERIFY(saved.toJson().endsWith(QStringLiteral(R"("default":"1"})")));
    QCOMPARE(blank.id, OptText()); // the copy is a record of its own
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, CustomerUserRemoteModel::fromMap(objectOf(R"({"fname":3})")));
}

void TestCustomerRecords::contactPersonIdentity()
{
    CustomerUserRemoteModel a;
    a.tmpId = QStringLiteral("1");
    CustomerUserRemoteModel b = a.copy();
    // Neither person has a server id yet, so the temporary ids decide: "1" against "1" matches,
    // and after the change "1" against "2" does not.
    QVERIFY(a.isSamePerson(b));
    b.tmpId = QStringLiteral("2");
    QVERIFY(!a.isSamePerson(b));
    a.id = QStringLiteral("U-1");
    b.id = QStringLiteral("U-1");
    QVERIFY(a.isSamePerson(b)); // saved persons by their server ids alone
    CustomerUserRemoteModel none;
    // Two persons lacking both ids must not match; comparing the empty optionals directly would
    // call them equal.
    QVERIFY(!none.isSamePerson(CustomerUserRemoteModel{}));
}

void TestCustomerRecords::detailsRecord()
{
    const CustomerDetailsRemoteModel d = CustomerDetailsRemoteModel::fromMap(objectOf(R"({"status":"1",
        "customer_info":{"customer_id":"C-1","company_name":"Acme","country":"India","state":"Kerala",
                         "city":"Kochi","website":"acme.test","added_date":"2025-01-15T10:00:00"},
        "cus_user_list":[{"id":"U-1","fname":"Ann","default":"0"},{"id":"U-2","fname":"Ben","default":"1"}]})"));
    QCOMPARE(d.customerId, OptText("C-1"));
    QCOMPARE(d.city, OptText("Kochi"));
    QCOMPARE(d.addedDate, localAt(2025, 1, 15, 10));
    QCOMPARE(d.cusUserList.size(), 2);
    // List order follows the reply, so index 1 is Ben, the one whose default is "1".
    QCOMPARE(d.cusUserList.at(1).fname, OptText("Ben"));
    QVERIFY(d.cusUserList.at(1).isActive);
}

// Each row: a details reply, whether it reads, and the added date and person count it gives.
void TestCustomerRecords::detailsDatesAndLists_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<OptDate>("added");
    QTest::addColumn<int>("persons");
    // Either half of the reply may be missing: the persons are still read without customer_info,
    // and the reverse holds in the next row.
    QTest::newRow("no customer_info") << QByteArray(R"({"cus_user_list":[{"id":"U-1"}]})") << true << OptDate() << 1;
    QTest::newRow("no cus_user_list") << QByteArray(R"({"customer_info":{"customer_id":"C-1"}})") << true << OptDate()
                                      << 0;
    QTest::newRow("null cus_user_list") << QByteArray(R"({"cus_user_list":null})") << true << OptDate() << 0;
    QTest::newRow("empty added date") << QByteArray(R"({"customer_info":{"customer_id":"C-1","added_date":""}})")
                                      << true << OptDate() << 0;
    QTest::newRow("bad added date") << QByteArray(R"({"customer_info":{"added_date":"yesterday"}})") << true
                                    << OptDate() << 0;
    // A wrong container type refuses the whole reply, whereas a missing or null list simply reads
    // as empty. In rows that do not read, the last two cells are fillers and are never compared.
    QTest::newRow("info a list") << QByteArray(R"({"customer_info":[]})") << false << OptDate() << 0;
    QTest::newRow("persons not a list") << QByteArray(R"({"cus_user_list":{"id":"U-1"}})") << false << OptDate() << 0;
    // One bad element is enough to refuse the reply; it is not skipped.
    QTest::newRow("person not an object") << QByteArray(R"({"cus_user_list":["U-1"]})") << false << OptDate() << 0;
    QTest::newRow("company a number") << QByteArray(R"({"customer_info":{"company_name":1}})") << false << OptDate()
                                      << 0;
}

void TestCustomerRecords::detailsDatesAndLists()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(OptDate, added);
    QFETCH(int, persons);
    const QJsonObject reply = QJsonDocument::fromJson(json).object();
    // The early return keeps refused rows away from the unguarded read below, where the same
    // exception would escape the test.
    if (!reads) {
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, CustomerDetailsRemoteModel::fromMap(reply));
        return;
    }
    // Not const, because the last step appends to its list.
    CustomerDetailsRemoteModel d = CustomerDetailsRemoteModel::fromMap(reply);
    QCOMPARE(d.addedDate, added);
    QCOMPARE(d.cusUserList.size(), persons);
    if (!reply.contains(QLatin1String("customer_info")))
        QCOMPARE(d.customerId, OptText());
    d.cusUserList.append(CustomerUserRemoteModel{}); // always a list that can grow
    QCOMPARE(d.cusUserList.size(), persons + 1);
}

// Supplies main() with a core application only, so no display is needed. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCustomerRecords)
#include "test_customer_records.moc"

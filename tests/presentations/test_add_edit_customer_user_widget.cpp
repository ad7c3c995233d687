/*
 * Exercises AddEditCustomerUserWidget first through its static helpers, fed with plain values, and
 * then as a whole dialog built from Params, filled through its fields and saved. save() hands back
 * an optional record that is empty when a check refuses the input, so one dialog can be corrected
 * and saved again within a test. Refusals are also read from a notification recorder. The two
 * builders at the top supply the country and the people these tests start from.
 */
#include "notification_recorder.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_user_widget.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QDir>
#include <QtTest>

using OptText = std::optional<QString>;
// Lets the data tables carry an optional text in a QVariant, so a row can tell an absent value
// from an empty one.
Q_DECLARE_METATYPE(OptText)

namespace {
CountryRemoteModel india()
{
    CountryRemoteModel c;
    c.countryName = QStringLiteral("India");
    c.iso2 = QStringLiteral("IN");
    c.phonecode = QStringLiteral("+91");
    return c;
}

// A null id or tmpId leaves that optional unset, which is how the tests describe a person without
// a saved or a temporary identity.
CustomerUserRemoteModel person(const char *id, const char *tmpId, bool active)
{
    CustomerUserRemoteModel u;
    if (id)
        u.id = QString::fromLatin1(id);
    if (tmpId)
        u.tmpId = QString::fromLatin1(tmpId);
    u.fname = QStringLiteral("P");
    u.isActive = active;
    return u;
}
} // namespace

// The contact person dialog: name split, the customer's number without its code, where a saved
// person goes in the list, the checks at save and the record it makes.
class TestAddEditCustomerUserWidget final : public QObject {
    Q_OBJECT

private slots:
    void splitName_data();
    void splitName();
    void numberFromTelephone_data();
    void numberFromTelephone();
    void savedPersonInTheList();
    void saveChecksAndBuildsTheRecord();
    void editKeepsIdentityAndSplitsStoredNumbers();
};

// The last word becomes the last name and the words before it the first name, so "Mary Ann Smith"
// gives "Mary Ann" and "Smith". A single word leaves the last name unset, not empty, and surplus
// spaces vanish.
void TestAddEditCustomerUserWidget::splitName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<OptText>("last");
    QTest::newRow("three words") << "Mary Ann Smith"
                                 << "Mary Ann" << OptText("Smith");
    QTest::newRow("one word") << "Madonna"
                              << "Madonna" << OptText();
    QTest::newRow("extra spaces") << "  Mary   Ann  "
                                  << "Mary" << OptText("Ann");
}

void TestAddEditCustomerUserWidget::splitName()
{
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(OptText, last);
    const auto [f, l] = AddEditCustomerUserWidget::splitName(name);
    QCOMPARE(f, first);
    QCOMPARE(l, last);
}

// With code "+91", the office number "+91-9876543210" loses both code and dash, while "044 2345"
// passes unchanged. "9191" ends as an empty but present text, whereas a missing code or telephone
// gives no value at all.
void TestAddEditCustomerUserWidget::numberFromTelephone_data()
{
    QTest::addColumn<OptText>("code");
    QTest::addColumn<OptText>("office");
    QTest::addColumn<OptText>("number");
    QTest::newRow("code first") << OptText("+91") << OptText("+91-9876543210") << OptText("9876543210");
    QTest::newRow("no code in it") << OptText("+91") << OptText("044 2345") << OptText("044 2345");
    QTest::newRow("code twice") << OptText("+91") << OptText("9191") << OptText("");
    QTest::newRow("no country") << OptText() << OptText("12345") << OptText();
    QTest::newRow("no telephone") << OptText("+91") << OptText() << OptText();
}

void TestAddEditCustomerUserWidget::numberFromTelephone()
{
    QFETCH(OptText, code);
    QFETCH(OptText, office);
    QFETCH(OptText, number);
    QCOMPARE(AddEditCustomerUserWidget::numberFromTelephone(code, office), number);
}

void TestAddEditCustomerUserWidget::savedPersonInTheList()
{
    QList<CustomerUserRemoteModel> list{person("U-1", nullptr, true), person(nullptr, "7", false)};
    // The false marks an addition: person 9 goes to the top and, being active, switches U-1 off.
    // Person 7 moves from index 1 to index 2.
    AddEditCustomerUserWidget::applyToList(list, person(nullptr, "9", true), false);
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).tmpId, OptText("9"));
    QVERIFY(list.at(0).isActive && !list.at(1).isActive && !list.at(2).isActive);

    // Has no id, so the temporary id "7" is what ties it to the entry at index 2.
    CustomerUserRemoteModel edited = person(nullptr, "7", false);
    edited.fname = QStringLiteral("Edited");
    AddEditCustomerUserWidget::applyToList(list, edited, true);
    QCOMPARE(list.size(), 3); // replaced by its temporary id, nothing added
    QCOMPARE(list.at(2).fname, OptText("Edited"));
}

void TestAddEditCustomerUserWidget::saveChecksAndBuildsTheRecord()
{
    NotificationRecorder notifications;
    AddEditCustomerUserWidget::Params params;
    params.country = india();
    params.email = QStringLiteral("desk@acme.test");
    // Written without a separator after the code, yet the phone fields must still show 9876543210.
    params.office = QStringLiteral("+919876543210");
    AddEditCustomerUserWidget dialog(params);
    // A new person starts with the customer's e-mail, code and number in both phone fields.
    QCOMPARE(dialog.emailField()->text(), QStringLiteral("desk@acme.test"));
    QCOMPARE(dialog.whatsappField()->field()->text(), QStringLiteral("9876543210"));
    QCOMPARE(dialog.mobileField()->field()->text(), QStringLiteral("9876543210"));

    // Trimmed, this is one letter and is refused. "Ra" below gets past the name check, as the next
    // complaint is about the e-mail.
    dialog.nameField()->setText(QStringLiteral(" R "));
    QVERIFY(!dialog.save());
    // Retried for a while because the notification may arrive after save() has returned.
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Please provide the valid name"));
    dialog.nameField()->setText(QStringLiteral("Ra"));
    dialog.emailField()->setText(QStringLiteral("not an address"));
    QVERIFY(!dialog.save());
    QTRY_COMPARE(notifications.lastBody(NotificationType::error),
                 QStringLiteral("Please provide the valid Email Address"));

    dialog.nameField()->setText(QStringLiteral("Ravi  Kumar"));
    dialog.emailField()->setText(QStringLiteral(" ravi@acme.test "));
    // Only the mobile is emptied. The WhatsApp field keeps the number taken from the office
    // telephone, so the record shows both outcomes.
    dialog.mobileField()->field()->setText(QString());
    const std::optional<CustomerUserRemoteModel> saved = dialog.save();
    QVERIFY(saved);
    QCOMPARE(saved->fname, OptText("Ravi"));
    QCOMPARE(saved->lname, OptText("Kumar"));
    QCOMPARE(saved->email, OptText("ravi@acme.test"));
    // Code and number are joined with one space.
    QCOMPARE(saved->whatsapp, OptText("+91 9876543210"));
    QCOMPARE(saved->mobile, OptText()); // an empty number sends no mobile, code or not
    QVERIFY(saved->isActive);
    // A new person gets a temporary id to be found by in the list, and no id of its own yet.
    QVERIFY(saved->tmpId && !saved->id);

    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    // QPixmap::save() does not create folders, so the target has to exist first.
    QDir().mkpath(dir);
    dialog.resize(dialog.sizeHint());
    QVERIFY(dialog.grab().save(dir + QStringLiteral("/contact_person_dialog_en.png")));
}

void TestAddEditCustomerUserWidget::editKeepsIdentityAndSplitsStoredNumbers()
{
    // Carries both kinds of id and is inactive, so a save that made a new identity or switched the
    // person on would be noticed.
    CustomerUserRemoteModel stored = person("U-4", "55", false);
    stored.fname = QStringLiteral("Asha");
    stored.lname = QStringLiteral("Rao");
    stored.mobile = QStringLiteral("+91 9876500000");
    stored.whatsapp = QStringLiteral("12345");
    AddEditCustomerUserWidget::Params params;
    params.country = india();
    params.email = QStringLiteral("desk@acme.test");
    params.user = stored;
    // The stored mobile "+91 9876500000" matches the second code, which leaves 9876500000 for the
    // field.
    params.phoneCodes = {QStringLiteral("+971"), QStringLiteral("+91")};
    AddEditCustomerUserWidget dialog(params);
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("Asha Rao"));
    QCOMPARE(dialog.emailField()->text(), QStringLiteral("desk@acme.test")); // the person has none
    QCOMPARE(dialog.mobileField()->field()->text(), QStringLiteral("9876500000"));
    QCOMPARE(dialog.whatsappField()->field()->text(), QStringLiteral("12345")); // too short to split
    const std::optional<CustomerUserRemoteModel> saved = dialog.save();
    QVERIFY(saved);
    QCOMPARE(saved->id, OptText("U-4"));
    QCOMPARE(saved->tmpId, OptText("55"));
    QVERIFY(!saved->isActive);
    QCOMPARE(saved->mobile, OptText("+91 9876500000"));
    // The number that could not be split still goes out with the country's code in front: "+91"
    // and "12345" become "+91 12345".
    QCOMPARE(saved->whatsapp, OptText("+91 12345"));
}

QTEST_MAIN(TestAddEditCustomerUserWidget)
#include "test_add_edit_customer_user_widget.moc"

/*
 * Checks the customer validation card at three levels: the static row builder that turns a
 * customer into label and value pairs, the factory that returns either a card or an empty widget,
 * and the edit button's visibility, click and corner. Two small builders supply a signed-in
 * profile and a filled account, which the tests pass in or adjust. Row values and button
 * visibility are table-driven, so a new rule there is usually one more data row.
 */
#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/shared/customer_validation_card.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

using OptText = std::optional<QString>;
// Qt Test stores column values as QVariant, so addColumn and QFETCH need this type registered.
// Optional columns let a row tell an absent value from a blank one.
Q_DECLARE_METATYPE(OptText)

namespace {
// Expected text for a field with nothing to show.
const QString dash = QStringLiteral("\u2013");

LoginProfileLocalModel profileOf(const QString &role, const QString &userId)
{
    LoginProfileGeneralLocalModel general;
    general.role = role;
    general.userId = userId;
    LoginProfileLocalModel profile;
    profile.general = general;
    profile.loggedIn = true;
    return profile;
}

// The company name is padded on purpose so that messageAndDetails can prove trimming. The manager
// id u-5 differs from the u-1 used for the admin profiles, so those admins never count as the
// account's manager.
CustomerRemoteModel account()
{
    CustomerRemoteModel c;
    c.id = QStringLiteral("c-17");
    c.type = QStringLiteral("reseller");
    c.companyName = QStringLiteral(" Falcon Networks LLC ");
    c.email = QStringLiteral("sales@falcon.example");
    c.contactPerson = QStringLiteral("Rana Haddad");
    c.amName = QStringLiteral("Omar");
    c.am = QStringLiteral("u-5");
    c.whatsapp = QStringLiteral("+971 501234567");
    c.country = QStringLiteral("United Arab Emirates");
    return c;
}
} // namespace

// Qt Test runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, once per row. Renaming one of a pair means renaming both.
class TestCustomerValidationCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowValues_data();
    void rowValues();
    void noCustomerShowsNothing();
    void messageAndDetails();
    void editButton_data();
    void editButton();
    void editButtonCornerFollowsDirection();
};

void TestCustomerValidationCard::rowValues_data()
{
    QTest::addColumn<OptText>("email");
    QTest::addColumn<OptText>("email2");
    QTest::addColumn<OptText>("company");
    QTest::addColumn<OptText>("accountManager");
    QTest::addColumn<QStringList>("values"); // company, e-mail, contact, AM, WhatsApp, country
    QTest::newRow("first e-mail, trimmed")
        << OptText(" a@x.io ") << OptText("b@x.io") << OptText(" Falcon ") << OptText(" Omar ")
        << QStringList{"Falcon", "a@x.io", dash, "Omar", dash, dash};
    QTest::newRow("second e-mail when the first is absent")
        << OptText() << OptText(" b@x.io ") << OptText() << OptText()
        << QStringList{dash, "b@x.io", dash, dash, dash, dash};
    QTest::newRow("blank first e-mail is not replaced") << OptText("  ") << OptText("b@x.io") << OptText("  ")
                                                        << OptText() << QStringList{dash, dash, dash, dash, dash, dash};
    // The manager differs from the other fields: an absent one becomes a dash, but a blank one
    // trims to an empty string and stays so.
    QTest::newRow("blank account manager stays blank") << OptText() << OptText() << OptText("Falcon") << OptText("  ")
                                                       << QStringList{"Falcon", dash, dash, "", dash, dash};
}

void TestCustomerValidationCard::rowValues()
{
    QFETCH(OptText, email);
    QFETCH(OptText, email2);
    QFETCH(OptText, company);
    QFETCH(OptText, accountManager);
    QFETCH(QStringList, values);
    CustomerRemoteModel c;
    c.email = email;
    c.email2 = email2;
    c.companyName = company;
    c.amName = accountManager;
    const auto rows = CustomerValidationCard::accountRows(c);
    QStringList labels;
    QStringList shown;
    for (const auto &[label, value] : rows) {
        labels << label;
        shown << value;
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // Labels are compared in order, so reordering the rows breaks this test.
    QCOMPARE(labels, (QStringList{"Company Name", "Email", "Contact Person", "AM", "WhatsApp", "Country"}));
    QCOMPARE(shown, values);
}

void TestCustomerValidationCard::noCustomerShowsNothing()
{
    // A message alone must not produce a card: without a customer the factory still returns a
    // widget, just not a CustomerValidationCard.
    std::unique_ptr<QWidget> nothing(CustomerValidationCard::buildCustomerValidationTooltip(
        std::nullopt, QStringLiteral("Exists"), false, {}, nullptr));
    QVERIFY(nothing);
    QVERIFY(!qobject_cast<CustomerValidationCard *>(nothing.get()));
    // expandedTo takes the larger width and height, so both the hint and the actual size must be
    // no bigger than zero. A plain top-level QWidget starts at 640 by 480, so it has to be shrunk
    // explicitly to pass.
    QCOMPARE(nothing->sizeHint().expandedTo(nothing->size()), QSize(0, 0));
}

void TestCustomerValidationCard::messageAndDetails()
{
    const LoginProfileLocalModel admin = profileOf(QStringLiteral("admin"), QStringLiteral("u-1"));
    // No parent is passed, so the unique_ptr is the owner.
    std::unique_ptr<QWidget> built(CustomerValidationCard::buildCustomerValidationTooltip(
        account(), QStringLiteral("This e-mail is already registered"), false, {}, &admin));
    auto *card = qobject_cast<CustomerValidationCard *>(built.get());
    QVERIFY(card);
    QVERIFY(card->messageLabel());
    QCOMPARE(card->messageLabel()->text(), QStringLiteral("This e-mail is already registered"));
    QVERIFY(card->card()->maximumWidth() <= 460);
    QCOMPARE(card->table()->cellRows().size(), 6);

    QStringList texts;
    // findChildren searches recursively, so labels nested inside the table cells are collected
    // too.
    for (QLabel *label : card->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Existing Account Details")));
    QVERIFY(texts.contains(QStringLiteral("Falcon Networks LLC")));
    QVERIFY(texts.contains(QStringLiteral("sales@falcon.example")));

    // Without a message the card is still built, but its message label is null.
    std::unique_ptr<QWidget> quiet(
        CustomerValidationCard::buildCustomerValidationTooltip(account(), std::nullopt, false, {}, &admin));
    QVERIFY(!qobject_cast<CustomerValidationCard *>(quiet.get())->messageLabel());

    // The card is never shown here, so it is sized to its contents before being painted into a
    // pixmap.
    card->adjustSize();
    QVERIFY(!card->grab().isNull());
    // Setting the variable to a directory keeps a picture for viewing by eye; the test result
    // doesn't depend on it.
    if (qEnvironmentVariableIsSet("VTX_RENDER_DIR"))
        card->grab().save(qEnvironmentVariable("VTX_RENDER_DIR") + QStringLiteral("/customer_validation_card.png"));
}

void TestCustomerValidationCard::editButton_data()
{
    QTest::addColumn<OptText>("customerId");
    QTest::addColumn<OptText>("accountManager");
    QTest::addColumn<QString>("role"); // empty: nobody signed in
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("shown");
    QTest::newRow("admin, someone else's account") << OptText("c") << OptText("u-5") << "admin"
                                                   << "u-1" << true;
    QTest::newRow("partner, no account manager") << OptText("c") << OptText() << "partner"
                                                 << "u-1" << true;
    // A partner gets no button once a manager is set, even when that manager is the partner: both
    // ids are u-1 here.
    QTest::newRow("partner, managed account") << OptText("c") << OptText("u-1") << "partner"
                                              << "u-1" << false;
    // For the user role the ids decide: u-5 against u-5 shows the button, u-6 against u-5 in the
    // next row hides it.
    QTest::newRow("user who manages it") << OptText("c") << OptText("u-5") << "user"
                                         << "u-5" << true;
    QTest::newRow("user, another manager") << OptText("c") << OptText("u-6") << "user"
                                           << "u-5" << false;
    QTest::newRow("signed out, managed account") << OptText("c") << OptText("") << ""
                                                 << "" << false;
    // A missing customer id hides the button even from an admin.
    QTest::newRow("account without id") << OptText() << OptText() << "admin"
                                        << "u-1" << false;
}

void TestCustomerValidationCard::editButton()
{
    QFETCH(OptText, customerId);
    QFETCH(OptText, accountManager);
    QFETCH(QString, role);
    QFETCH(QString, userId);
    QFETCH(bool, shown);
    CustomerRemoteModel c = account();
    c.id = customerId;
    c.am = accountManager;
    const LoginProfileLocalModel profile = profileOf(role, userId);
    // Declared before the card because the callback holds a reference to it, so it outlives the
    // card.
    int edits = 0;
    CustomerValidationCard card(
        c, std::nullopt, false, [&edits] { ++edits; }, role.isEmpty() ? nullptr : &profile);
    // The static rule and the built widget are checked separately, so they cannot drift apart. An
    // empty role is passed as a null profile in both places.
    QCOMPARE(CustomerValidationCard::showsEditButton(c, role.isEmpty() ? nullptr : &profile), shown);
    QCOMPARE(card.editButton() != nullptr, shown);
    if (shown) {
        QTest::mouseClick(card.editButton(), Qt::LeftButton);
        // mouseClick delivers its events synchronously, so the count is ready at once; exactly 1
        // also rules out a double connection.
        QCOMPARE(edits, 1);
    }
}

void TestCustomerValidationCard::editButtonCornerFollowsDirection()
{
    const LoginProfileLocalModel admin = profileOf(QStringLiteral("admin"), QStringLiteral("u-1"));
    for (const bool rtl : {false, true}) {
        CustomerValidationCard card(account(), std::nullopt, rtl, {}, &admin);
        card.resize(card.sizeHint());
        // Showing the card makes its layouts run; before that the button's geometry would not be
        // meaningful.
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // geometry() is relative to the button's parent, so comparing it with the frame's own
        // rectangle relies on the button sitting directly in that frame.
        const QRect button = card.editButton()->geometry();
        const QRect frame = card.card()->rect();
        QVERIFY2(button.top() <= 12, "in the top row, inside the padding");
        // The limits scale with the frame: at 400 pixels wide, the left edge must be below 100
        // right to left, and the right edge above 300 left to right.
        if (rtl)
            QVERIFY2(button.left() < frame.width() / 4, "top-left right to left");
        else
            QVERIFY2(button.right() > frame.width() * 3 / 4, "top-right left to right");
    }
}

// Supplies main() with an application object, which widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCustomerValidationCard)
#include "test_customer_validation_card.moc"

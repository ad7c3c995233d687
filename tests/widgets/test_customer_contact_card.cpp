/*
 * Checks what a customer's contact card lists and copies, and where it is placed beside the button
 * that opens it. The first test splits address lists, builds cards from one contact and copies a
 * text to the clipboard. The second is driven by a table and needs no card, since the placement is
 * worked out from plain rectangles and flags.
 */
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "widgets/shared/widgets/customer_analysis_shared_global_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

// A customer's contact card: its rows, copying, the edit button's rule and its placement.
class TestCustomerContactCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // English is set because the copy notification is compared with an English text.
    void initTestCase() { AppLocalizations::setCurrentLanguage(QStringLiteral("en")); }
    void rowsAndCopying();
    void placement_data();
    void placement();
};

void TestCustomerContactCard::rowsAndCopying()
{
    // Commas and semicolons both separate, each part is trimmed, and the blank part between the
    // two semicolons is dropped.
    QCOMPARE(CustomerContactCardWidget::secondaryEmails(QStringLiteral(" a@x.test, b@x.test ;  ; c@x.test ")),
             QStringList({"a@x.test", "b@x.test", "c@x.test"}));
    QCOMPARE(CustomerContactCardWidget::secondaryEmails(QStringLiteral("solo@x.test")), QStringList({"solo@x.test"}));

    CustomerContactDetailsModel contact;
    contact.email1 = QStringLiteral("  sales@acme.test ");
    // The trailing comma must not yield an empty second address.
    contact.email2 = QStringLiteral("ops@acme.test,  ");
    contact.amsList = {
        {QStringLiteral("Ann"), std::nullopt, std::nullopt, QStringLiteral("+1 5")},
        {std::nullopt, QStringLiteral("bo@v.test"), QStringLiteral("+971 50"), QStringLiteral(" +971 4 ")}};
    QWidget window;
    window.resize(900, 700);
    CustomerContactCardWidget card(contact, false, {}, {}, &window);
    // Primary, the one secondary, Ann's mobile, then Bo's e-mail, mobile and WhatsApp in that order.
    QCOMPARE(card.copyableTexts(),
             QStringList({"sales@acme.test", "ops@acme.test", "+1 5", "bo@v.test", "+971 4", "+971 50"}));
    QVERIFY(!card.hasEditButton());
    window.show();
    const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        card.grab().save(folder + QStringLiteral("/contact_card.png"));

    // The recorder exists before the copy, so it is there when the notification is sent.
    NotificationRecorder notifications;
    CustomerContactCardWidget::copy(QStringLiteral("  bo@v.test "));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bo@v.test"));
    QTRY_COMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Copied"));

    CustomerContactCardWidget editable(
        contact, true, [] {}, {}, &window);
    QVERIFY(editable.hasEditButton());
}

void TestCustomerContactCard::placement_data()
{
    QTest::addColumn<bool>("quoteTool");
    QTest::addColumn<bool>("rtl");
    // The button's right edge is 500 + 100 = 600, so a card 360 wide that ends there starts at
    // 240. Where left edges meet, the card starts at 500. Right-to-left swaps the two cases.
    QTest::addColumn<int>("left");
    // The button at x 500, 100 wide, in a window 1200 wide.
    QTest::newRow("elsewhere: right edges meet") << false << false << 600 - 360;
    QTest::newRow("quote tool: left edges meet") << true << false << 500;
    QTest::newRow("elsewhere, Arabic") << false << true << 500;
    QTest::newRow("quote tool, Arabic") << true << true << 600 - 360;
}

void TestCustomerContactCard::placement()
{
    QFETCH(bool, quoteTool);
    QFETCH(bool, rtl);
    QFETCH(int, left);
    const QRect card = CustomerAnalysisSharedGlobalModel::placement(QRect(500, 40, 100, 30), 1200, 800, quoteTool, rtl);
    QCOMPARE(card.left(), left);
    // The card starts 8 below the button's bottom edge: 40 + 30 + 8 = 78.
    QCOMPARE(card.top(), 40 + 30 + 8);
    QCOMPARE(card.height(), 500);
}

QTEST_MAIN(TestCustomerContactCard)
#include "test_customer_contact_card.moc"

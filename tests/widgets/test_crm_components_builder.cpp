/*
 * Checks the colour looked up for a customer status and the card that tells when a lock is
 * released. The status rows compare colour names. The lock rows put one release date through the
 * nearness check, the text lines and the built tooltip, which must agree on whether the card
 * pulses.
 */
#include "constants/app_styles.h"
#include "controllers/crm/crm_controller.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/crm_components_builder.h"

#include <QLabel>
#include <QtTest>

using OptDate = std::optional<QDateTime>;
Q_DECLARE_METATYPE(OptDate)

namespace {
// Serves as the present moment in the lock rows, so the results do not depend on the day the test
// runs.
const QDateTime kCrmNow(QDate(2026, 6, 1), QTime(9, 0));
}

// The CRM pieces the customer selector shows: the status colours and the lock card.
class TestCrmComponentsBuilder final : public QObject {
    Q_OBJECT

private slots:
    void statusColours_data();
    void statusColours();
    void lockCard_data();
    void lockCard();
};

void TestCrmComponentsBuilder::statusColours_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour"); // empty: none
    // The palette's 500 shades, as written, not the app's own colour constants.
    QTest::newRow("Open") << "Open"
                          << "#2196f3";
    QTest::newRow("DNC") << "DNC"
                         << "#f44336";
    QTest::newRow("PO") << "PO"
                        << "#ff9800";
    QTest::newRow("Quoted") << "Quoted"
                            << "#ffc107";
    QTest::newRow("Prospect") << "Prospect"
                              << "#4caf50";
    QTest::newRow("whole text only") << "Open "
                                     << "";
    QTest::newRow("letter case counts") << "open"
                                        << "";
}

void TestCrmComponentsBuilder::statusColours()
{
    QFETCH(QString, status);
    QFETCH(QString, colour);
    const std::optional<QColor> got = CRMController::getCustomerStatusColor(status);
    // A missing colour becomes an empty text to match the table. QColor::name() writes lower-case
    // #rrggbb, so the table must too.
    QCOMPARE(got ? got->name() : QString(), colour);
    QVERIFY(!CRMController::getCustomerStatusColor(std::nullopt));
}

void TestCrmComponentsBuilder::lockCard_data()
{
    QTest::addColumn<OptDate>("release");
    QTest::addColumn<bool>("pulses");
    QTest::addColumn<QString>("releaseLine");
    QTest::newRow("11 days away: calm") << OptDate(kCrmNow.addDays(11)) << false << "Release Date: Jun 12, 2026";
    // This is June 12 at 8:00, an hour short of 11 days. Only 10 whole days remain, which counts
    // as near, while the printed date stays the same.
    QTest::newRow("10 days 23 hours: pulses")
        << OptDate(kCrmNow.addDays(11).addSecs(-3600)) << true << "Release Date: Jun 12, 2026";
    // A date already past counts as near: June 1 less 3 days is May 29.
    QTest::newRow("past: pulses") << OptDate(kCrmNow.addDays(-3)) << true << "Release Date: May 29, 2026";
    QTest::newRow("no date") << OptDate() << false << "Release Date: N/A";
}

void TestCrmComponentsBuilder::lockCard()
{
    QFETCH(OptDate, release);
    QFETCH(bool, pulses);
    QFETCH(QString, releaseLine);
    QCOMPARE(CrmComponentsBuilder::isReleaseNear(release, kCrmNow), pulses);
    const QStringList lines = CrmComponentsBuilder::lockDataLines(QStringLiteral("PO Lock"), std::nullopt, release);
    QCOMPARE(lines, (QStringList{QStringLiteral("PO Lock"), QStringLiteral("Lock Date: N/A"), releaseLine}));
    // The clock is passed as a function, here one that returns the fixed moment. A WidgetGlow
    // among the holder's descendants is the sign that the card pulses.
    std::unique_ptr<QWidget> holder(CrmComponentsBuilder::buildLockDataTooltip(
        new QLabel, std::nullopt, std::nullopt, release, nullptr, [] { return kCrmNow; }));
    QCOMPARE(holder->findChild<WidgetGlow *>() != nullptr, pulses);
}

QTEST_MAIN(TestCrmComponentsBuilder)
#include "test_crm_components_builder.moc"

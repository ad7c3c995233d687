/*
 * Pins a partner's expiry badge to a fixed clock: for a given distance to the expiry date it
 * checks the state, the days left, the glow's rings and pulse, and the start of the tooltip. A row
 * of states_data becomes one customer and one badge, and states returns early where a state has
 * less to show. Two further tests cover a customer without a date and compare images drawn with
 * and without the highlight.
 */
#include "constants/app_styles.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/partner_expired_icon_widget.h"

#include <QtTest>

using Kind = PartnerExpiryLook::Kind;
Q_DECLARE_METATYPE(PartnerExpiryLook::Kind)

namespace {
// Handed to the badge as its clock, so days and tooltip dates do not shift with the day of the
// run.
const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0));

// Negative seconds put the expiry in the past.
CustomerRemoteModel partnerExpiringIn(qint64 seconds)
{
    CustomerRemoteModel c;
    c.type = QStringLiteral("reseller");
    c.expiryDate = kNow.addSecs(seconds);
    return c;
}

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;
} // namespace

// The expiry badge: which state a date gives, how its glow pulses, and what its tooltip says.
class TestPartnerExpiredIconWidget final : public QObject {
    Q_OBJECT

private slots:
    void states_data();
    void states();
    void noDateTakesNoRoom();
    void highlightChangesOnlyTheAlarmCircle();
};

// Days are cut toward zero: 12 hours ago gives 0 and 25 hours ago gives -1, where rounding down
// would give -1 and -2. The tooltip follows the calendar instead: noon on June 1 plus 30 days 23
// hours is 11:00 on July 2.
void TestPartnerExpiredIconWidget::states_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("rings");
    QTest::addColumn<int>("pulseMs");
    QTest::addColumn<bool>("animate");
    QTest::addColumn<QString>("tooltipStart");

    QTest::newRow("31 days: nothing") << 31 * kDay << Kind::hidden << 31 << 0 << 0 << false << "";
    QTest::newRow("30 days 23 hours: notice")
        << 30 * kDay + 23 * kHour << Kind::notice << 30 << 0 << 0 << false << "Expires on Jul 02, 2026";
    QTest::newRow("11 days: notice") << 11 * kDay << Kind::notice << 11 << 0 << 0 << false << "Expires on";
    QTest::newRow("10 days 23 hours: no rings")
        << 10 * kDay + 23 * kHour << Kind::alarm << 10 << 0 << 2000 << true << "Expires on";
    QTest::newRow("5 days: one ring") << 5 * kDay << Kind::alarm << 5 << 1 << 2000 << true << "Expires on";
    QTest::newRow("3 days: one ring") << 3 * kDay << Kind::alarm << 3 << 1 << 2000 << true << "Expires on";
    QTest::newRow("2 days: two fast rings") << 2 * kDay << Kind::alarm << 2 << 2 << 1000 << true << "Expires on";
    QTest::newRow("12 hours ago: still day 0")
        << -12 * kHour << Kind::alarm << 0 << 2 << 1000 << true << "Expires on Jun 01, 2026";
    QTest::newRow("25 hours ago: expired") << -25 * kHour << Kind::alarm << -1 << 2 << 1000 << false << "Expired on";
    QTest::newRow("3 days ago: still") << -3 * kDay << Kind::alarm << -3 << 2 << 1000 << false
                                       << "Expired on May 29, 2026";
    QTest::newRow("400 days ago: shown") << -400 * kDay << Kind::alarm << -400 << 2 << 1000 << false << "Expired on";
}

void TestPartnerExpiredIconWidget::states()
{
    QFETCH(qint64, seconds);
    QFETCH(Kind, kind);
    QFETCH(int, days);
    QFETCH(int, rings);
    QFETCH(int, pulseMs);
    QFETCH(bool, animate);
    QFETCH(QString, tooltipStart);

    PartnerExpiredIconWidget badge(partnerExpiringIn(seconds), std::nullopt, std::nullopt, 0, nullptr,
                                   [] { return kNow; });
    QCOMPARE(badge.look().kind, kind);
    // For a hidden badge the row's day, ring and pulse columns are not compared.
    if (kind == Kind::hidden) {
        QCOMPARE(badge.sizeHint(), QSize(0, 0));
        QVERIFY(badge.tooltipText().isEmpty());
        return;
    }
    QCOMPARE(badge.look().daysLeft, days);
    QVERIFY2(badge.tooltipText().startsWith(tooltipStart), qPrintable(badge.tooltipText()));
    // A notice has no glow object, so the params below must not be read for it.
    if (kind == Kind::notice) {
        QVERIFY(!badge.glow());
        return;
    }
    QVERIFY(badge.glow());
    QCOMPARE(badge.glow()->params().glowCount, rings);
    QCOMPARE(badge.glow()->params().durationMs, pulseMs);
    QCOMPARE(badge.glow()->params().animate, animate);
    // Once past, the rings take the background's colour: nothing red pulses.
    QCOMPARE(badge.glow()->params().glowColor == styles().colors().errorColor, days >= 0);
}

void TestPartnerExpiredIconWidget::noDateTakesNoRoom()
{
    CustomerRemoteModel c;
    c.type = QStringLiteral("distributor");
    // Even highlighted, a badge without a date takes no space; no clock is passed because there is
    // no date to measure.
    PartnerExpiredIconWidget badge(c, 24, true, 4);
    QCOMPARE(badge.look().kind, Kind::hidden);
    QCOMPARE(badge.sizeHint(), QSize(0, 0));
}

void TestPartnerExpiredIconWidget::highlightChangesOnlyTheAlarmCircle()
{
    const auto grabOf = [](qint64 seconds, bool highlighted) {
        PartnerExpiredIconWidget badge(partnerExpiringIn(seconds), std::nullopt, highlighted, 4, nullptr,
                                       [] { return kNow; });
        badge.resize(badge.sizeHint());
        // Two grabs taken at different moments of a pulse would differ by themselves, so the glow
        // is stopped first.
        if (badge.glow())
            badge.glow()->setAnimate(false);
        return badge.grab().toImage();
    };
    // Twenty days ahead is a notice and five days past is an alarm.
    QCOMPARE(grabOf(20 * kDay, true), grabOf(20 * kDay, false));
    QVERIFY(grabOf(-5 * kDay, true) != grabOf(-5 * kDay, false));
}

QTEST_MAIN(TestPartnerExpiredIconWidget)
#include "test_partner_expired_icon_widget.moc"

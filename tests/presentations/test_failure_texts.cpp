// The failure views that offer a connection tip say it only for a lost connection: a refusal
// shows the back-end's own text, anything else "Something went wrong". And a failure passed on
// to a caller that shows it reaches the global handler only when it is no family member.
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "core/report_unless_shown.h"
#include "functions/global_search/global_search_info_content.h"
#include "presentations/menu/my_order_matrix/my_order_matrix_orders_page.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_frame.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_from_company_selector_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_to_customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"
#include "presentations/partners_locator/partner_locator_filters_widget.h"
#include "presentations/partners_locator/partners_locator_home_page.h"
#include "presentations/profile/profile_user_access_level_settings_root_widget.h"
#include "widgets/base/phonecode_countries_suggestions_widget.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"

#include <QtTest>

#include <stdexcept>

namespace {

using FailureText = QString (*)(const std::exception_ptr &);

// The expected text depends on this alone: connection must bring the tip, refusal the back-end's
// own words, unexpected the general sentence.
enum class Kind { connection, refusal, unexpected };

// Builds the failure without throwing it. The unexpected case leaves the switch for the last
// return, so every path gives a non-null pointer, and with no default label a compiler can warn
// when a new kind is not handled.
std::exception_ptr failureOfKind(Kind kind)
{
    switch (kind) {
    case Kind::connection:
        // The address in this text is bait: the test looks for it in what the view shows. This
        // failure and the refusal below both carry 404, so a view cannot tell the two apart by
        // that number.
        return std::make_exception_ptr(
            AppHttpException(QStringLiteral("Connection refused by 127.0.0.1"), 404, QStringLiteral("detail")));
    case Kind::refusal:
        return std::make_exception_ptr(AppUnknownException(QStringLiteral("Quota reached"), 404, QString()));
    case Kind::unexpected: break;
    }
    return std::make_exception_ptr(std::runtime_error("a reply of the wrong shape"));
}

// Fits a function with an extra leading argument to the FailureText signature, so that the search
// cards can stand in the same table as the other views. The argument is fixed to true.
QString searchCardText(const std::exception_ptr &error)
{
    return GlobalSearchInfoContents::failureText(true, error);
}

} // namespace

// Test columns carry their values through Qt's meta-type system, which has to know both types. The
// macros specialise a Qt template, so they stay outside the anonymous namespace and ahead of the
// first use.
Q_DECLARE_METATYPE(FailureText)
Q_DECLARE_METATYPE(Kind)

class TestFailureTexts final : public QObject {
    Q_OBJECT
private slots:
    void connectionTipOnlyForAConnection_data();
    void connectionTipOnlyForAConnection();
    void aFamilyMemberPassedOnIsNotRaisedAgain();
};

void TestFailureTexts::connectionTipOnlyForAConnection_data()
{
    QTest::addColumn<FailureText>("text");
    QTest::addColumn<Kind>("kind");
    // Plain function pointers, so no widget is built to ask for its text. A view added here is
    // checked against all three kinds without further code.
    const QList<std::pair<const char *, FailureText>> screens{
        {"quote tool From selector", &FromCompanySelectorWidget::failureText},
        {"PO customer selector", &OrderMatrixPOToCustomerSelectorWidget::failureText},
        {"PO partner selector", &OrderMatrixPOFromCompanySelectorWidget::failureText},
        {"PO and shipment order details", &OrderMatrixEditorFrame::failureText},
        {"customer dialog", &AddEditCustomerWidget::failureText},
        {"dialling-code selector", &PhonecodeCountriesSuggestionsWidget::failureText},
        {"country selector", &VDCountryStateCitySelectorWidget::failureText},
        {"access-level editor", &ProfileUserAccessLevelSettingsRootWidget::failureText},
        {"partner locator", &PartnersLocatorHomePage::loadFailureText},
        {"search cards", &searchCardText},
        {"My Order Matrix list", &MyOrderMatrixOrdersPage::failureText},
        {"My Order Matrix order details", &MyOrderMatrixOrderDetailsWidget::failureMessage},
    };
    const QList<std::pair<const char *, Kind>> kinds{
        {"connection", Kind::connection}, {"refusal", Kind::refusal}, {"unexpected", Kind::unexpected}};
    // Crosses 12 views with 3 kinds into 36 rows, named for example "search cards, refusal", so a
    // failing row names both the view and the kind.
    for (const auto &[screen, text] : screens)
        for (const auto &[kindName, kind] : kinds)
            QTest::addRow("%s, %s", screen, kindName) << text << kind;
}

void TestFailureTexts::connectionTipOnlyForAConnection()
{
    QFETCH(FailureText, text);
    QFETCH(Kind, kind);
    const QString shown = text(failureOfKind(kind));
    const bool tip = shown.contains(QStringLiteral("internet connection"), Qt::CaseInsensitive);
    // Compares two truth values, so it fails both when the tip is missing for a connection and
    // when it turns up for another kind.
    QCOMPARE(tip, kind == Kind::connection);
    QCOMPARE(shown.contains(QStringLiteral("Quota reached")), kind == Kind::refusal);
    // Some connection sentences begin "Something went wrong"; the other two kinds tell apart.
    if (kind != Kind::connection)
        QCOMPARE(shown.contains(QStringLiteral("Something went wrong"), Qt::CaseInsensitive), kind == Kind::unexpected);
    // Technical texts never reach the view.
    QVERIFY(!shown.contains(QStringLiteral("127.0.0.1")));
    // Part of the runtime_error's text from failureOfKind, the counterpart of the address in the
    // connection failure.
    QVERIFY(!shown.contains(QStringLiteral("wrong shape")));
}

void TestFailureTexts::aFamilyMemberPassedOnIsNotRaisedAgain()
{
    int reports = 0;
    // The handler counts into a local variable by reference, so it may be called only while this
    // function runs.
    FailureReport::setHandler(
        [&reports](std::exception_ptr, const QString &, const QString &, const QString &) { ++reports; });
    reportUnlessShown(failureOfKind(Kind::refusal));
    reportUnlessShown(failureOfKind(Kind::connection));
    // A null pointer stands for no failure and must not be counted either.
    reportUnlessShown(nullptr);
    QCOMPARE(reports, 0);
    // The same handler now has to count one, which shows that the zero above was not due to a
    // handler that is never called. The count is read at once, so the report has to arrive within
    // the call.
    reportUnlessShown(failureOfKind(Kind::unexpected));
    QCOMPARE(reports, 1);
    FailureReport::setHandler({});
}

QTEST_MAIN(TestFailureTexts)
#include "test_failure_texts.moc"

/*
 * Loads the CRM's two customer lists with forty made-up leads and counts the fonts Qt has to match
 * while they load and paint. Counting works by switching on Qt's font matching debug log and
 * catching its lines in a message handler. The order matters: fonts are prepared, an empty window
 * is shown and painted, and only then does counting begin, so that what is counted belongs to the
 * list. The rows come from memory, through the fetch function handed to each list.
 */
#include "data/models/remote/params/crm_params_models.h"
#include "l10n/app_localizations.h"
#include "presentations/menu/crm/home/crm_customer_list_list_view_widget.h"
#include "presentations/menu/crm/labels/build_label_customers_list_view_widget.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/vantorix_desk_app.h"
#include "temporary_database.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The fonts the font database was asked to match (each a font opened for the first time), while
// one is held.
class FontsOpened final {
public:
    // Only one may live at a time, as the count and the former handler are static: a second would
    // store handle() as its own former handler, and passing a message on would then call itself
    // without end.
    FontsOpened()
    {
        s_opened = 0;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        s_former = qInstallMessageHandler(&FontsOpened::handle);
    }
    ~FontsOpened()
    {
        // Also reached when a failed check returns early from the test, so later messages go to
        // the former handler again.
        qInstallMessageHandler(s_former);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=false"));
    }
    FontsOpened(const FontsOpened &) = delete;
    FontsOpened &operator=(const FontsOpened &) = delete;

    [[nodiscard]] int count() const { return s_opened; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Lines of this category stop here, counted or not, which keeps the debug log out of the
        // test's output. Everything else goes on to the former handler.
        if (context.category && qstrcmp(context.category, "qt.text.font.match") == 0) {
            if (message.startsWith(QLatin1String("QFontDatabasePrivate::match")))
                ++s_opened;
            return;
        }
        s_former(type, context, message);
    }

    static inline int s_opened = 0;
    static inline QtMessageHandler s_former = nullptr;
};

// Leads take the five statuses in turn and go back a day each: lead 7 is L-7, status Quoted (7 % 5
// = 2), last interacted with on 27 April 2026.
QList<CrmLeadRemoteModel> fontsReadyLeads()
{
    static const QStringList statuses{"Open", "PO", "Quoted", "Prospect", "DNC"};
    QList<CrmLeadRemoteModel> leads;
    for (int i = 0; i < 40; ++i) {
        CrmLeadRemoteModel lead;
        lead.customerId = QStringLiteral("L-%1").arg(i);
        lead.customerName = QStringLiteral("Harbour Goods %1").arg(i);
        lead.customerType = QStringLiteral("lead");
        lead.country = QStringLiteral("Kenya");
        lead.amName = QStringLiteral("Daniel Okafor");
        lead.cusStatus = statuses.at(i % statuses.size());
        lead.lastStatus = lead.cusStatus;
        CrmFollowupRemoteModel followup;
        followup.followupStatus = QStringLiteral("Scheduled");
        lead.lastFollowup = followup;
        lead.lastInteractedDate = QDateTime(QDate(2026, 5, 4), QTime(10, 0)).addDays(-i);
        leads.append(lead);
    }
    return leads;
}

// Skip 30 with limit 20 gives leads 30 to 39 and a total of 40; a skip of 40 or more gives no
// leads. Nothing is awaited, so the task has finished when the call returns.
QCoro::Task<CrmCustomerListResult> fontsReadyPage(CrmCustomerListApiParamsModel params)
{
    CrmCustomerListResult result;
    const QList<CrmLeadRemoteModel> all = fontsReadyLeads();
    result.total = int(all.size());
    for (int i = params.skip; i < qMin(int(all.size()), params.skip + params.limit); ++i)
        result.leads.append(all.at(i));
    co_return result;
}

CrmCustomerListSource::Fetching fontsReadyFetching()
{
    CrmCustomerListSource::Fetching fetching;
    fetching.fetch = &fontsReadyPage;
    fetching.firstWait = std::chrono::milliseconds(0);
    fetching.debounce = std::chrono::milliseconds(0);
    return fetching;
}

} // namespace

// The fonts the app's start makes ready, the first window's during its pause and the later
// screens' once it has painted, are every font the CRM's customer lists paint their first page
// with, in English and in Arabic: opening the customer list or the label customers list opens no
// font of its own.
class TestCrmListFontsReady final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aListOpensNoFontOfItsOwn_data();
    void aListOpensNoFontOfItsOwn();

private:
    TemporaryDatabase m_data;
};

// Runs once, before any row sets its language; each row then prepares the later fonts again in its
// own.
void TestCrmListFontsReady::initTestCase()
{
    m_data.open();
    AppTheme::apply(*qApp);
    AppTheme::prepareFonts(VantorixDeskApp::firstWindowFonts());
    for (const QFont &font : AppTheme::laterFonts())
        AppTheme::prepareFont(font);
}

void TestCrmListFontsReady::aListOpensNoFontOfItsOwn_data()
{
    QTest::addColumn<bool>("labelCustomers");
    QTest::addColumn<QString>("language");
    QTest::newRow("customer list") << false << QStringLiteral("en");
    QTest::newRow("label customers") << true << QStringLiteral("en");
    // The start prepares the first window's fonts before the language is set, the later screens'
    // in the session's language: its letters' fallback fonts among them.
    QTest::newRow("customer list, Arabic") << false << QStringLiteral("ar");
    QTest::newRow("label customers, Arabic") << true << QStringLiteral("ar");
}

void TestCrmListFontsReady::aListOpensNoFontOfItsOwn()
{
    QFETCH(bool, labelCustomers);
    QFETCH(QString, language);
    AppLocalizations::setCurrentLanguage(language);
    // Declared before the window, so it runs after the window and its list are gone, and also when
    // a check fails midway.
    const auto english = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("en")); });
    for (const QFont &font : AppTheme::laterFonts())
        AppTheme::prepareFont(font);
    QWidget window;
    window.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    window.resize(1300, 900);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    (void)window.grab();

    // Starts only after grab() has painted the empty window, so fonts the window itself opens are
    // not charged to the list.
    const FontsOpened opened;
    bool shown = false;
    CrmCustomerRowsPage *list = nullptr;
    if (labelCustomers) {
        BuildLabelCustomersListViewWidget::Inputs inputs;
        inputs.labelId = QStringLiteral("42");
        inputs.view = LabelCustomersViewEnum::all;
        list = new BuildLabelCustomersListViewWidget(
            inputs, {}, [&shown](double) { shown = true; }, fontsReadyFetching(), &window);
    } else {
        CrmCustomerListInputs inputs;
        inputs.tabValue = QStringLiteral("All");
        inputs.subTab = {QStringLiteral("All"), QStringLiteral("All"), false};
        list = new CrmCustomerListInnerList(inputs, fontsReadyFetching(), &window);
        // Connected after construction: a page loaded inside the constructor would be missed and
        // the wait below would time out.
        connect(list, &CrmCustomerRowsPage::pageLoaded, this, [&shown] { shown = true; });
    }
    column->addWidget(list);
    // The loaded page and its row widgets are waited for separately; the grab() after them paints
    // the rows before the count is read.
    QTRY_VERIFY_WITH_TIMEOUT(shown, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->rowWidgets().isEmpty(), 20000);
    (void)window.grab();
    QCOMPARE(opened.count(), 0);
}

QTEST_MAIN(TestCrmListFontsReady)
#include "test_crm_list_fonts_ready.moc"

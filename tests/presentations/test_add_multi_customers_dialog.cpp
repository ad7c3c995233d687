// The bulk customer import dialog against a loopback server: reading pasted text into the
// table, the checks with the back-end's answer codes on their cells, the upload and its limits,
// the table's editing rules, Submit with its request and its failures (a save that happened
// closes the dialog and a failed look-up is reported alone), and screenshots of both views.
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_cell_delegate.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_files.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_view_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_textfield_widget.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_dialog.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "functions/file_operations.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_phone_cells.h"
#include "widgets/shared/countries_load_source.h"
#include "widgets/shared/customer_validation_card.h"
#include "widgets/shared/hover_tooltip.h"
#include "xlsx_test_writer.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// The order matters: flagsAndPhoneCodes takes the first country of the model as India. The phone
// codes are the ones that the phone cells split off or add, and a name must be in this list for a
// country cell to accept it.
const QByteArray kBulkCountries = R"([
 {"country_name":"India","iso2":"IN","continent_code":"AS","phonecode":"+91","capital":"-","currency":"INR","symbol":"-","country_id":"IN","state_list":[]},
 {"country_name":"United Arab Emirates","iso2":"AE","continent_code":"AS","phonecode":"+971","capital":"-","currency":"AED","symbol":"-","country_id":"AE","state_list":[]},
 {"country_name":"Kenya","iso2":"KE","continent_code":"AF","phonecode":"+254","capital":"-","currency":"KES","symbol":"-","country_id":"KE","state_list":[]}])";

// Three customers: two complete ones and one without country or contact person.
const QString kThreeCustomers = QStringLiteral("Mumbai Traders\nbuy@mumbai-traders.test\nIndia\nRavi Kumar\nBuyer\n\n"
                                               "  \n"
                                               "Gulf Office\npo@gulf.test\nUnited Arab Emirates\nOmar Saleh\n\n\n"
                                               "Nairobi Net\nnet@nairobi.test\n");

// Has three answers, the first with an empty code and the others with none, so the rows show only
// what the local rules find. Tests with fewer or more than three rows use it too.
const QByteArray kNoCodes = R"({"status":"1","customer_data":[
 {"company_name":"a","email":"a@a.test","err_code":""},{"company_name":"b","email":"b@b.test"},{"company_name":"c","email":"c@c.test"}]})";

// The answer for one row whose e-mail belongs to an existing account.
QByteArray emailTakenReply(const QString &manager)
{
    // The manager's fields are left out altogether when there is none. The fragment brings its own
    // trailing comma, so the JSON around it stays valid both with it and without it.
    const QString am =
        manager.isEmpty() ? QString() : QStringLiteral(R"("am":"%1","am_name":"Sara Lee",)").arg(manager);
    return QStringLiteral(R"({"status":"1","customer_data":[
        {"company_name":"Gulf Office","email":"po@gulf.test","err_code":"ERR_EMAIL_EXISTS",
         "exist_account":[{"customer_id":"C-9",%1"company_name":"Gulf Office LLC","email":"po@gulf.test",
                           "whatsapp":"+971 501234567","country":"United Arab Emirates"}]}]})")
        .arg(am)
        .toUtf8();
}

// Has all that the local rules ask for and ends with a single line end. A test that puts more
// customers after it must add another "\n" first, or the next customer's lines would join this
// one.
const QString kGulfCustomer = QStringLiteral("Gulf Office\npo@gulf.test\nUnited Arab Emirates\nOmar Saleh\n");

// The confirmation on screen, if any.
ConfirmationDialogWidget *bulkShownConfirmation()
{
    // The question may be a window of its own or a child inside one, so both are searched. Hidden
    // ones are passed over, since a dialog that was answered can still exist for a moment.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<ConfirmationDialogWidget *>(top); found && found->isVisible())
            return found;
        for (auto *found : top->findChildren<ConfirmationDialogWidget *>())
            if (found->isVisible())
                return found;
    }
    return nullptr;
}

// Works because the enum's number is also the model's column. An empty string means that the cell
// has no tooltip.
QString cellTip(AddMultiCustomersTableViewWidget *table, int row, CustomerColumnEnum column)
{
    return table->model()->index(row, int(column)).data(Qt::ToolTipRole).toString();
}
} // namespace

class TestAddMultiCustomersDialog final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pastedTextBecomesCheckedRows();
    void uploadAddsAfterABlankLine();
    void cellEditsFollowTheRules();
    void submitSavesForTheWorkingQuote();
    void submitFailures_data();
    void submitFailures();
    void existingAccountCard_data();
    void existingAccountCard();
    void flagsAndPhoneCodes();
    void phoneCellsFollowTheCountriesLoad();
    void placeholderAndAnimatedScroll();
    void downloadMenu_data();
    void downloadMenu();
    void screenshots();

private:
    std::unique_ptr<AddMultiCustomersWidgetDialog> showDialog(bool forWorkingQuote = true);
    AddMultiCustomersTableViewWidget *addRows(AddMultiCustomersWidgetDialog &dialog, const QString &text);
    // Gives the requests themselves, unlike the server's own requestsTo(), which gives a number.
    QList<LoopbackRequest> requestsTo(const QString &path) const;

    // Holds the configuration, the workbooks and the downloads of the run, so nothing is written
    // to the user's own folders. QTemporaryDir removes it at the end.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    // Made once in initTestCase() and kept for all the tests, while m_notes is replaced before
    // each one.
    std::unique_ptr<SessionTestScope> m_session;
    std::unique_ptr<NotificationRecorder> m_notes;
    // The handlers read these replies when a request arrives, not when they are registered. A test
    // can therefore change a reply between two requests, as submitFailures does between the first
    // check and Submit.
    QByteArray m_checkReply;
    QByteArray m_importReply;
    QByteArray m_searchReply;
    // While true the countries request is answered with status 500. Only a new load notices a
    // change, so the tests call reload() after setting it.
    bool m_countriesDown = false;
};

void TestAddMultiCustomersDialog::initTestCase()
{
    // On Linux, Qt takes the configuration folder from this variable, so it is set before the
    // database, the controllers and the session come up.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    CountriesLoadSource::install();
    m_server.handle(QStringLiteral("/api/countries"), [this](const LoopbackRequest &) {
        return m_countriesDown ? LoopbackResponse::json(R"({"status":"0","message":"Countries are down"})", 500)
                               : LoopbackResponse::json(kBulkCountries);
    });
    m_server.handle(QStringLiteral("/api/customer-bulk-validation"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_checkReply); });
    m_server.handle(QStringLiteral("/api/customer-bulk-import"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_importReply); });
    m_server.handle(QStringLiteral("/api/quote-tool-am-partners-and-customers"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_searchReply); });
    // Requests to other paths get a plain success, so a call that a test does not care about
    // cannot fail it.
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    // If this fails, Qt Test runs none of the test functions, which would otherwise each wait for
    // replies that cannot come.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    (void)AuthController::instance();
    // Submit sends this session's data: submitSavesForTheWorkingQuote expects the partner P-1, the
    // user U-1 and the role "partner".
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("partner")));
}

// Sets the replies under which everything succeeds; a test then changes only the one it is about.
void TestAddMultiCustomersDialog::init()
{
    m_notes = std::make_unique<NotificationRecorder>();
    m_checkReply = kNoCodes;
    m_importReply = R"({"status":"1","message":"Customers imported","customer_ids":["C-900","C-901","C-902"]})";
    // The wanted customer C-900 is second on purpose of the test: code that took the first result
    // instead of looking for the imported id would give the quote C-1 and fail.
    m_searchReply = R"([{"id":"C-1","type":"customer","text":"Old Customer","email1":"old@old.test"},
                        {"id":"C-900","type":"customer","text":"Mumbai Traders","email1":"buy@mumbai-traders.test","country":"India"}])";
}

// Qt Test calls this after a failed test as well, so whatever a test left half done is put right
// here before the next one starts.
void TestAddMultiCustomersDialog::cleanup()
{
    // The picker and the hooks are static and hold references to local variables of the test that
    // set them. Left in place, they would refer to variables that are gone.
    AddMultiCustomersTextfieldWidget::setFilePicker({});
    AddMultiCustomersTableViewWidget::setHooks({});
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    // A test that fails while the question is open would leave it on screen, and
    // bulkShownConfirmation() would find it in the next test.
    if (ConfirmationDialogWidget *left = bulkShownConfirmation())
        left->close();
    // The quote controller is shared too. A customer left in it would break the last check of
    // submitFailures, which expects the quote to have none.
    QuoteToolController::deleteCurrent();
    ControllerRegistry::remove<QuoteToolManagerController>();
    // Several tests compare the full number of requests to a path, so each must start from an
    // empty list.
    m_server.clearRequests();
    m_notes.reset();
    // The screenshots end in Arabic, while the other tests compare English texts.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    // A test that took the countries down leaves them loaded for the next one.
    if (m_countriesDown || VDCountriesSource::shared().state() == VDCountriesSource::State::failed) {
        // The flag goes down before the reload; the other way round the new load could fail again
        // and the wait below would run out.
        m_countriesDown = false;
        VDCountriesSource::shared().reload();
        QTRY_COMPARE(VDCountriesSource::shared().state(), VDCountriesSource::State::loaded);
    }
}

QList<LoopbackRequest> TestAddMultiCustomersDialog::requestsTo(const QString &path) const
{
    QList<LoopbackRequest> out;
    for (const LoopbackRequest &r : m_server.requests())
        if (r.path == path)
            out.append(r);
    return out;
}

// Gives null when the window does not appear, and the caller checks for it: QVERIFY leaves its
// function with a plain return, so it cannot be used in one that gives back a value.
std::unique_ptr<AddMultiCustomersWidgetDialog> TestAddMultiCustomersDialog::showDialog(bool forWorkingQuote)
{
    AddMultiCustomersWidgetDialog::Params params;
    // Milliseconds times 1000, for example 1700000000000 becomes 1700000000000000, which fits
    // easily into 64 bits.
    params.tag = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    params.forWorkingQuote = forWorkingQuote;
    auto dialog = std::make_unique<AddMultiCustomersWidgetDialog>(params);
    // A fixed size keeps the geometry the same in all the tests. The scroll test needs the columns
    // to be wider than the dialog, or there would be nothing to scroll.
    dialog->resize(1300, 760);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

// Takes text from the paste view to a table that is ready to test. It needs a dialog that still
// shows the paste view and gives null at the first step that does not come about in time.
AddMultiCustomersTableViewWidget *TestAddMultiCustomersDialog::addRows(AddMultiCustomersWidgetDialog &dialog,
                                                                       const QString &text)
{
    if (!dialog.pasteView())
        return nullptr;
    dialog.pasteView()->field()->setText(text);
    QTest::mouseClick(dialog.pasteView()->findChild<QWidget *>(QStringLiteral("bulkAddButton")), Qt::LeftButton);
    // The table replaces the paste view some time after the click, so the pointer is fetched only
    // once it is there.
    if (!QTest::qWaitFor([&] { return dialog.tableView() != nullptr; }))
        return nullptr;
    AddMultiCustomersTableViewWidget *table = dialog.tableView();
    // Waits for both the check's answer and the column widths. Without the first a test would read
    // cells that have no findings yet, without the second it would meet widths that are still
    // being computed.
    if (!QTest::qWaitFor([&] { return table->hasChecked() && table->hasWidths(); }))
        return nullptr;
    return table;
}

void TestAddMultiCustomersDialog::pastedTextBecomesCheckedRows()
{
    // Row 0 has three accounts. The last one owns the e-mail, so the name's countries come from
    // C-7 and C-8, with the space after "Kenya " trimmed. Row 2 gets no answer at all.
    m_checkReply = R"({"status":"1","customer_data":[
        {"company_name":"Mumbai Traders","email":"buy@mumbai-traders.test","err_code":"ERR_COMPANY_NAME_AND_EMAIL_EXISTS",
         "exist_account":[{"customer_id":"C-7","company_name":"Mumbai Traders","country":"India"},
                          {"customer_id":"C-8","company_name":"Mumbai Traders","country":"Kenya "},
                          {"customer_id":"C-9","company_name":"Other","email":"buy@mumbai-traders.test"}]},
        {"company_name":"Gulf Office","email":"po@gulf.test","err_code":"ERR_EMAIL_DUPLICATE"}]})";
    auto dialog = showDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->pasteView());
    AddMultiCustomersTableViewWidget *table = addRows(*dialog, kThreeCustomers);
    QVERIFY(table);
    // Three customers although there are four blank lines among them: several in a row, or one
    // with only spaces, still make a single break.
    QCOMPARE(dialog->controller()->customers().size(), 3);
    QCOMPARE(dialog->controller()->customers().at(1).country->countryName, QStringLiteral("United Arab Emirates"));
    // The text names no currency; it comes with the country.
    QCOMPARE(dialog->controller()->customers().at(1).currency, QStringLiteral("UAE - AED"));

    const QList<LoopbackRequest> checks = requestsTo(QStringLiteral("/api/customer-bulk-validation"));
    // Exactly one check: building the table and filling its rows must not each send their own.
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().fields.value(QStringLiteral("customer_list")),
             QStringLiteral(R"([{"company_name":"Mumbai Traders","email":"buy@mumbai-traders.test","country":"India"},)"
                            R"({"company_name":"Gulf Office","email":"po@gulf.test","country":"United Arab Emirates"},)"
                            R"({"company_name":"Nairobi Net","email":"net@nairobi.test","country":""}])"));
    // The answer's codes on their cells; the third row, unanswered, shows its local findings.
    QCOMPARE(cellTip(table, 0, CustomerColumnEnum::companyName),
             QStringLiteral("Company name already exists in \"India\", \"Kenya\"."));
    // The e-mail's existing account shows as its card, not as a plain tooltip.
    QCOMPARE(cellTip(table, 0, CustomerColumnEnum::primaryEmail), QString());
    // The cell tells through this role that a card is to be shown, so its empty tooltip does not
    // mean that it has no finding.
    QVERIFY(table->model()
                ->index(0, int(CustomerColumnEnum::primaryEmail))
                .data(AddMultiCustomersTableModel::hasExistingAccountRole)
                .toBool());
    // The names and e-mails pass the local rules, so the list starts with row 0's answer: the name
    // at 0 and the e-mail at 1. C-9 is the last of the three accounts.
    QCOMPARE(table->signalForReq().at(1).customer->id, std::optional<QString>("C-9"));
    // The code is about the e-mail only, so the name cell beside it must stay without a finding.
    QCOMPARE(cellTip(table, 1, CustomerColumnEnum::companyName), QString());
    QCOMPARE(cellTip(table, 1, CustomerColumnEnum::primaryEmail),
             QStringLiteral("Duplicate email address exists among these records"));
    QCOMPARE(cellTip(table, 2, CustomerColumnEnum::country), QStringLiteral("Please select country"));
    QCOMPARE(cellTip(table, 2, CustomerColumnEnum::personName), QStringLiteral("Please provide the valid name"));
    QVERIFY(table->model()
                ->index(2, int(CustomerColumnEnum::country))
                .data(AddMultiCustomersTableModel::hasErrorRole)
                .toBool());
    // A finding marks its own cell and not the whole row.
    QVERIFY(!table->model()
                 ->index(2, int(CustomerColumnEnum::companyName))
                 .data(AddMultiCustomersTableModel::hasErrorRole)
                 .toBool());
    QTRY_COMPARE(m_notes->lastBody(NotificationType::error),
                 QStringLiteral("Kindly Provide the \u2731 Required Information"));
    // The header row and the row numbers stay in place: they are the table's own headers.
    QCOMPARE(table->table()->verticalHeader()->width(), AddMultiCustomersTableViewWidget::numberColumnWidth);
    QCOMPARE(table->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1."));
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Company Name*"));

    // A removed row rebuilds the table and checks the rows again; the last one removed brings
    // back the paste view, empty.
    dialog->controller()->removeCustomer(0);
    // The removal does not send its check at once, so the count is waited for. It is the second
    // one, after the check made when the rows were added.
    QTRY_COMPARE(requestsTo(QStringLiteral("/api/customer-bulk-validation")).size(), 2);
    QCOMPARE(table->model()->rowCount(), 2);
    dialog->controller()->setCustomers({});
    // From here on the table view is gone, and the pointer taken above must not be used any more.
    QTRY_VERIFY(dialog->pasteView());
    QVERIFY(!dialog->tableView());
    QCOMPARE(dialog->pasteView()->field()->text(), QString());
}

void TestAddMultiCustomersDialog::uploadAddsAfterABlankLine()
{
    const QString workbook = m_home.filePath(QStringLiteral("customers.xlsx"));
    // The two empty cells stand between the e-mail and the country. They must not turn into blank
    // lines in the text, since a blank line would split the customer in two.
    QVERIFY(XlsxTestWriter::write(workbook, {AddMultiCustomersFiles::templateHeaders(),
                                             {"Acme", "desk@acme.test", "", "", "India", "Ravi Kumar"}}));
    QString picked = workbook;
    // Holds picked by reference, so giving the variable another path further down is enough to
    // make the next click choose another file.
    AddMultiCustomersTextfieldWidget::setFilePicker([&picked](QWidget *) { return std::optional<QString>(picked); });
    auto dialog = showDialog();
    QVERIFY(dialog);
    AddMultiCustomersTextfieldWidget *paste = dialog->pasteView();
    // The spaces and the line end at the end show that text already there is kept exactly; the
    // upload adds two line ends and then its own lines.
    paste->field()->setText(QStringLiteral("Old Co  \n"));
    QWidget *upload = paste->findChild<QWidget *>(QStringLiteral("bulkUploadButton"));
    QTest::mouseClick(upload, Qt::LeftButton);
    QTRY_COMPARE(paste->field()->text(), QStringLiteral("Old Co  \n\n\nAcme\ndesk@acme.test\nIndia\nRavi Kumar"));
    // The button works only after the view is free again, so this must hold after a finished
    // upload and, further down, after a refused one.
    QVERIFY(!paste->isBusy());
    // Nothing is read until Add.
    QVERIFY(dialog->controller()->customers().isEmpty());

    // A workbook over the limits is refused with its reason and the text stays.
    QList<QStringList> rows{AddMultiCustomersFiles::templateHeaders()};
    // Runs up to and including the limit: 0 to 5,000 makes 5,001 rows besides the headers, so the
    // file is too long whether or not the header row is counted.
    for (int i = 0; i <= AddMultiCustomersFiles::maxWorkbookRows; ++i)
        rows.append({QStringLiteral("Company %1").arg(i)});
    picked = m_home.filePath(QStringLiteral("too_many.xlsx"));
    QVERIFY(XlsxTestWriter::write(picked, rows));
    const QString before = paste->field()->text();
    QTest::mouseClick(upload, Qt::LeftButton);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::error),
                 QStringLiteral("The file has more than 5,000 rows. Split it into smaller files"));
    QCOMPARE(paste->field()->text(), before);
    QVERIFY(!paste->isBusy());
}

void TestAddMultiCustomersDialog::cellEditsFollowTheRules()
{
    auto dialog = showDialog();
    QVERIFY(dialog);
    // The first customer has no country and no address, the second has both, which gives the two
    // starting points for the rules about the address.
    AddMultiCustomersTableViewWidget *table = addRows(
        *dialog,
        QStringLiteral(
            "Acme\ndesk@acme.test\nRavi Kumar\n\nBolt Ltd\nbolt@bolt.test\nKenya\nLi Wei\nManager\nNgong Road 4"));
    QVERIFY(table);
    AddMultiCustomersTableModel *model = table->model();
    // Makes a new index for each use, as a QModelIndex must not be kept over changes that rebuild
    // the model.
    const auto at = [&](int row, CustomerColumnEnum column) { return model->index(row, int(column)); };
    // A country typed in any letter case is taken; an empty address follows it in capitals.
    QVERIFY(model->setData(at(0, CustomerColumnEnum::country), QStringLiteral("india")));
    QCOMPARE(dialog->controller()->customers().at(0).country->countryName, QStringLiteral("India"));
    QCOMPARE(at(0, CustomerColumnEnum::address).data().toString(), QStringLiteral("INDIA"));
    // An address equal to the old country's name follows the new country; one typed stays.
    QVERIFY(model->setData(at(0, CustomerColumnEnum::country), QStringLiteral("Kenya")));
    // "INDIA" was filled in from the old country, so it counts as not typed and is replaced.
    // Without that rule the row would keep an address that contradicts its country.
    QCOMPARE(dialog->controller()->customers().at(0).address, QStringLiteral("KENYA"));
    QVERIFY(model->setData(at(1, CustomerColumnEnum::country), QStringLiteral("United Arab Emirates")));
    QCOMPARE(dialog->controller()->customers().at(1).address, QStringLiteral("Ngong Road 4"));
    // A name that is no listed country is refused and the row keeps its country.
    QVERIFY(!model->setData(at(1, CustomerColumnEnum::country), QStringLiteral("Atlantis")));
    QCOMPARE(dialog->controller()->customers().at(1).country->countryName, QStringLiteral("United Arab Emirates"));
    // Other cells write their text into the row.
    QVERIFY(model->setData(at(1, CustomerColumnEnum::currency), QStringLiteral("INR - ₹")));
    QCOMPARE(dialog->controller()->customers().at(1).currency, QStringLiteral("INR - ₹"));

    // "Format" widens a column to a long text, at most 320.
    QVERIFY(model->setData(at(0, CustomerColumnEnum::companyName), QString(80, QLatin1Char('W'))));
    // The long text alone changes nothing: the column stays at 200 until the widths are computed
    // again.
    QCOMPARE(table->columnWidths().at(int(CustomerColumnEnum::companyName)), 200.0);
    // Set up before evalAgain() so that the signal cannot be missed.
    QSignalSpy applied(table, &AddMultiCustomersTableViewWidget::widthsApplied);
    table->evalAgain();
    QTRY_VERIFY(!applied.isEmpty());
    QCOMPARE(table->columnWidths().at(int(CustomerColumnEnum::companyName)), 320.0);
    // Scrolling to a cell: by the widths of the columns before it.
    table->autoScrollToTile(1, CustomerColumnEnum::companyName);
    // No column stands before the first one, so the sum of the widths is 0 and the bar must end
    // there.
    QTRY_COMPARE(table->table()->horizontalScrollBar()->value(), 0);
}

void TestAddMultiCustomersDialog::existingAccountCard_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("remove");
    QTest::newRow("edited, then removed") << QString() << true;
    QTest::newRow("edited, then kept") << QString() << false;
    // The account's manager U-77 is not the signed-in user U-1. The test ends after checking that
    // there is no edit button, so the value of remove plays no part in this row.
    QTest::newRow("another user's account: no edit") << QStringLiteral("U-77") << false;
}

// An e-mail cell whose address belongs to an existing account shows the account's card after a
// moment of hovering; its edit button (only where the user may edit the account) opens the
// customer form for that account, and a save there asks whether the row leaves the import.
void TestAddMultiCustomersDialog::existingAccountCard()
{
    QFETCH(QString, manager);
    QFETCH(bool, remove);
    // Must be in place before the rows are added, as that is when the check is sent.
    m_checkReply = emailTakenReply(manager);
    QStringList opened;
    // Keeps the callback that the dialog gives to the customer form, so the test can report a save
    // later without a real form.
    std::function<void()> saved;
    // The hook stands in for the form and returns at once without saving. It refers to opened and
    // saved, which are declared before the dialog and so outlive it; cleanup() takes it out again.
    AddMultiCustomersTableViewWidget::setHooks(
        {.openCustomerForm = [&](QWidget *,
                                 AddMultiCustomersTableViewWidget::CustomerFormRequest request) -> QCoro::Task<void> {
            opened << request.customerId;
            saved = request.onDone;
            co_return;
        }});
    auto dialog = showDialog();
    QVERIFY(dialog);
    // The Gulf customer comes first because the reply has a single answer, which goes to row 0.
    // The extra line end makes the blank line before the other three.
    AddMultiCustomersTableViewWidget *table = addRows(*dialog, kGulfCustomer + QStringLiteral("\n") + kThreeCustomers);
    QVERIFY(table);
    QCOMPARE(dialog->controller()->customers().size(), 4);

    QTableView *view = table->table();
    const QModelIndex email = table->model()->index(0, int(CustomerColumnEnum::primaryEmail));
    // visualRect() is in the viewport's coordinates, so the move goes to the viewport and not to
    // the view.
    QTest::mouseMove(view->viewport(), view->visualRect(email).center());
    QTRY_VERIFY(table->accountCard()->popup());
    auto *card = qobject_cast<CustomerValidationCard *>(table->accountCard()->popup());
    QVERIFY(card);
    QCOMPARE(card->messageLabel()->text(), QStringLiteral("Email already exists"));
    // The account is "Gulf Office LLC" and the row "Gulf Office", so this proves that the card
    // shows the account's data and not the row's.
    QCOMPARE(CustomerValidationCard::accountRows(*table->signalForReq().first().customer).first().second,
             QStringLiteral("Gulf Office LLC"));
    QCOMPARE(card->editButton() != nullptr, manager.isEmpty());
    // Another cell puts the card away.
    QTest::mouseMove(view->viewport(),
                     view->visualRect(table->model()->index(1, int(CustomerColumnEnum::primaryEmail))).center());
    QTRY_VERIFY(!table->accountCard()->popup());
    if (!manager.isEmpty())
        return;
    // The first card was put away, so the hover starts again and the card is fetched anew; the old
    // pointer is no longer valid.
    QTest::mouseMove(view->viewport(), view->visualRect(email).center());
    QTRY_VERIFY(table->accountCard()->popup());
    card = qobject_cast<CustomerValidationCard *>(table->accountCard()->popup());
    QVERIFY(card && card->editButton());
    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    QCOMPARE(opened, QStringList{QStringLiteral("C-9")});
    // Checked without waiting: the click itself must put the card away, so that it does not stay
    // over the form.
    QVERIFY(!table->accountCard()->popup());

    // Saved: after half a second the question; the row goes only when confirmed.
    saved();
    ConfirmationDialogWidget *question = nullptr;
    // The assignment inside the check is intended. The expression is run again until it finds the
    // question, and the pointer of that last run is used below.
    QTRY_VERIFY((question = bulkShownConfirmation()));
    QCOMPARE(question->confirmButton()->text(), QStringLiteral("Remove"));
    QCOMPARE(question->cancelButton()->text(), QStringLiteral("Keep"));
    QTest::mouseClick(remove ? question->confirmButton() : question->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!bulkShownConfirmation());
    // Four customers were added; "Remove" takes out the one whose account was edited and "Keep"
    // leaves all of them.
    QTRY_COMPARE(dialog->controller()->customers().size(), remove ? 3 : 4);
    QCOMPARE(dialog->controller()->customers().first().companyName,
             remove ? QStringLiteral("Mumbai Traders") : QStringLiteral("Gulf Office"));
}

// The country cell leads with the country's flag; a phone cell shows the flag and code split off
// a long international number (else the row country's code) before the number, and edits both
// through the kit's phone field and its code picker.
void TestAddMultiCustomersDialog::flagsAndPhoneCodes()
{
    auto dialog = showDialog();
    QVERIFY(dialog);
    AddMultiCustomersTableViewWidget *table = addRows(*dialog, kGulfCustomer);
    QVERIFY(table);
    AddMultiCustomersTableModel *model = table->model();
    const auto at = [&](CustomerColumnEnum column) { return model->index(0, int(column)); };
    // The row's country is the United Arab Emirates, so the three numbers cover a code of another
    // country, no code at all, and the code of the row's own country.
    QVERIFY(model->setData(at(CustomerColumnEnum::whatsapp), QStringLiteral("+919876543210")));
    QVERIFY(model->setData(at(CustomerColumnEnum::telephone), QStringLiteral("12345")));
    QVERIFY(model->setData(at(CustomerColumnEnum::mobile), QStringLiteral("+971501234567")));

    QVERIFY(!at(CustomerColumnEnum::country).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // The space belongs to the display only. "12345" is too short to be split, so it is shown
    // behind the row country's code, +971.
    QCOMPARE(at(CustomerColumnEnum::whatsapp).data().toString(), QStringLiteral("+91 9876543210"));
    QCOMPARE(at(CustomerColumnEnum::telephone).data().toString(), QStringLiteral("+971 12345"));
    QCOMPARE(at(CustomerColumnEnum::mobile).data().toString(), QStringLiteral("+971 501234567"));
    QVERIFY(!at(CustomerColumnEnum::whatsapp).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // Both cells are in the same row, so different flags prove that the flag follows the number's
    // own code and not the row's country.
    QVERIFY(at(CustomerColumnEnum::whatsapp).data(Qt::DecorationRole).value<QPixmap>().toImage()
            != at(CustomerColumnEnum::mobile).data(Qt::DecorationRole).value<QPixmap>().toImage());

    // The editor: the number without its code; a new code from the picker and a new number are
    // written together, code first.
    QTableView *view = table->table();
    // The cell is made current first because the test later closes the editor by making another
    // cell current.
    view->setCurrentIndex(at(CustomerColumnEnum::mobile));
    view->edit(at(CustomerColumnEnum::mobile));
    QWidget *editor = view->indexWidget(at(CustomerColumnEnum::mobile));
    QVERIFY(editor);
    auto *phone = editor->findChild<PhonecodeTextfield *>(QStringLiteral("bulkPhoneField"));
    QVERIFY(phone);
    // The field must start without the code; otherwise saving would put the code in front a second
    // time.
    QCOMPARE(phone->field()->text(), QStringLiteral("501234567"));
    QCOMPARE(phone->shownCountry()->countryName, QStringLiteral("United Arab Emirates"));
    phone->showCountriesSuggestions();
    phone->hideCountriesSuggestions(model->countries().first()); // India
    // The spaces around the number must not reach the row: the result below is "+91" and
    // "9000012345" with nothing between them.
    phone->field()->setText(QStringLiteral(" 9000012345 "));
    view->setCurrentIndex(at(CustomerColumnEnum::companyName));
    // Views remove a closed editor a little later, so its end is waited for before the row is
    // read.
    QTRY_VERIFY(!view->indexWidget(at(CustomerColumnEnum::mobile)));
    QCOMPARE(dialog->controller()->customers().first().mobile, QStringLiteral("+919000012345"));
    // An emptied number empties the phone.
    view->setCurrentIndex(at(CustomerColumnEnum::mobile));
    view->edit(at(CustomerColumnEnum::mobile));
    QVERIFY(view->indexWidget(at(CustomerColumnEnum::mobile)));
    view->indexWidget(at(CustomerColumnEnum::mobile))->findChild<PhonecodeTextfield *>()->field()->setText(QString());
    view->setCurrentIndex(at(CustomerColumnEnum::companyName));
    // The code picked before must not be left alone in the row: without a number the phone is
    // empty, not "+91".
    QTRY_COMPARE(dialog->controller()->customers().first().mobile, QString());
}

// The phone cells follow the countries load: a shimmering placeholder while it runs, Retry when
// it failed (a new load, and the table rebuilt and checked again), the number with its code and
// the editor once the list is in. Meanwhile a phone cell takes no edit.
void TestAddMultiCustomersDialog::phoneCellsFollowTheCountriesLoad()
{
    // Four rows are used so that the last row can be checked as well as the first. The plain
    // "12345" in row 0 later shows that neither the failed load nor the rebuild changes the row.
    auto dialog = showDialog();
    QVERIFY(dialog);
    AddMultiCustomersTableViewWidget *table = addRows(*dialog, kGulfCustomer + QStringLiteral("\n") + kThreeCustomers);
    QVERIFY(table);
    AddMultiCustomersTableModel *model = table->model();
    const int telephone = int(CustomerColumnEnum::telephone);
    QVERIFY(model->setData(model->index(0, telephone), QStringLiteral("12345")));
    // An empty name means that the cell has no cover and shows its number.
    const auto coverName = [&](int row, int column) {
        QWidget *cover = table->phoneCells()->cover(row, column);
        return cover ? cover->objectName() : QString();
    };
    QCOMPARE(coverName(0, telephone), QString());

    // Another screen starts a new load, which fails.
    m_countriesDown = true;
    // The covers are compared right after this call without a wait, so they must be in place
    // before the reply is read. Otherwise a cell could be edited while its codes are not known.
    VDCountriesSource::shared().reload();
    for (const CustomerColumnEnum column :
         {CustomerColumnEnum::telephone, CustomerColumnEnum::mobile, CustomerColumnEnum::whatsapp})
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(coverName(row, int(column)), QStringLiteral("bulkPhoneLoading"));
    QVERIFY(table->phoneCells()->cover(0, telephone)->findChild<VDShimmerBox *>());
    // The cover is the cell's own index widget, which is why it must be gone before an editor can
    // take its place.
    QCOMPARE(table->table()->indexWidget(model->index(0, telephone)), table->phoneCells()->cover(0, telephone));
    // The number is hidden while the codes are not known, even though the row still holds it.
    QCOMPARE(model->index(0, telephone).data().toString(), QString());
    QVERIFY(!(model->flags(model->index(0, telephone)) & Qt::ItemIsEditable));
    QTRY_COMPARE(coverName(0, telephone), QStringLiteral("bulkPhoneFailed"));
    QCOMPARE(coverName(3, int(CustomerColumnEnum::whatsapp)), QStringLiteral("bulkPhoneFailed"));
    QVERIFY(!(model->flags(model->index(0, telephone)) & Qt::ItemIsEditable));
    // The other cells stay editable.
    QVERIFY(model->flags(model->index(0, int(CustomerColumnEnum::companyName))) & Qt::ItemIsEditable);

    // Retry: a new load at once, the placeholders back, and the table rebuilt with its rows.
    m_countriesDown = false;
    // Both counts are taken just before Retry, so the checks below can ask for exactly one more
    // request of each kind.
    const int loads = m_server.requestsTo(QStringLiteral("/api/countries"));
    const qsizetype checks = requestsTo(QStringLiteral("/api/customer-bulk-validation")).size();
    auto *retry =
        table->phoneCells()->cover(0, telephone)->findChild<VDTertiaryTextButton *>(QStringLiteral("bulkPhoneRetry"));
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Retry"));
    // The phone columns may lie outside the visible part, and the click needs a button that is on
    // screen.
    table->autoScrollToTile(0, CustomerColumnEnum::telephone);
    QTRY_VERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    // Without a wait: the click must start the load itself and bring back the placeholders at
    // once.
    QCOMPARE(VDCountriesSource::shared().state(), VDCountriesSource::State::loading);
    QCOMPARE(coverName(0, telephone), QStringLiteral("bulkPhoneLoading"));
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("/api/countries")), loads + 1);
    QTRY_COMPARE(coverName(0, telephone), QString());
    QCOMPARE(coverName(3, int(CustomerColumnEnum::mobile)), QString());
    QVERIFY(!table->table()->indexWidget(model->index(0, telephone)));
    QCOMPARE(model->index(0, telephone).data().toString(), QStringLiteral("+971 12345"));
    QVERIFY(model->flags(model->index(0, telephone)) & Qt::ItemIsEditable);
    // The rebuilt table sends one new check, no more, and keeps the four rows.
    QTRY_COMPARE(requestsTo(QStringLiteral("/api/customer-bulk-validation")).size(), checks + 1);
    QCOMPARE(dialog->controller()->customers().size(), 4);
    // The cell shows "+971 12345" while the row still holds "12345": the country's code is added
    // for display only.
    QCOMPARE(dialog->controller()->customers().first().telephone, QStringLiteral("12345"));

    // With the list in, a phone cell only opened and left keeps its row's text (no code is
    // added to it); one edited writes the code and the number.
    QTableView *view = table->table();
    // Taken after the rebuild, since an index from before it may no longer be valid.
    const QModelIndex phone = model->index(0, telephone);
    view->setCurrentIndex(phone);
    view->edit(phone);
    QVERIFY(view->indexWidget(phone));
    view->setCurrentIndex(model->index(0, int(CustomerColumnEnum::companyName)));
    QTRY_VERIFY(!view->indexWidget(phone));
    // A commit without a change must not write what the editor shows, or a mere look at the cell
    // would turn "12345" into "+97112345".
    QCOMPARE(dialog->controller()->customers().first().telephone, QStringLiteral("12345"));
    view->setCurrentIndex(phone);
    view->edit(phone);
    QVERIFY(view->indexWidget(phone));
    view->indexWidget(phone)->findChild<PhonecodeTextfield *>()->field()->setText(QStringLiteral("123456"));
    view->setCurrentIndex(model->index(0, int(CustomerColumnEnum::companyName)));
    // The number was changed this time, so the code shown in the editor goes in front of it:
    // "+971" and "123456".
    QTRY_COMPARE(dialog->controller()->customers().first().telephone, QStringLiteral("+971123456"));
}

// While the widths are computed the table and the three left buttons are shimmering shapes;
// scrolling to a cell moves both axes over a short animation.
void TestAddMultiCustomersDialog::placeholderAndAnimatedScroll()
{
    auto dialog = showDialog();
    QVERIFY(dialog);
    AddMultiCustomersTableViewWidget *table = addRows(*dialog, kThreeCustomers);
    QVERIFY(table);
    // The placeholder goes on the turn after the widths arrive.
    QTRY_VERIFY(!table->isShowingPlaceholder());
    table->evalAgain();
    // Checked straight after the call, so the placeholder must come up at once and not on a later
    // turn.
    QVERIFY(table->isShowingPlaceholder());
    // One row of six bars per 46 of the 686 high content, four fewer.
    QCOMPARE(table->placeholder()->findChildren<VDShimmerBox *>().size(), (686 / 46 - 4) * 6);
    // The real button is hidden while its shimmering shape takes its place, so it cannot be
    // clicked before the widths are there.
    QVERIFY(!table->findChild<QWidget *>(QStringLiteral("bulkAddMoreButton"))->isVisible());
    QCOMPARE(table->findChildren<VDShimmerBox *>(QStringLiteral("bulkButtonShimmer")).size(), 3);
    QVERIFY(table->findChildren<VDShimmerBox *>(QStringLiteral("bulkButtonShimmer")).first()->isVisible());
    QTRY_VERIFY(!table->isShowingPlaceholder());
    QVERIFY(table->findChild<QWidget *>(QStringLiteral("bulkAddMoreButton"))->isVisible());

    QScrollBar *across = table->table()->horizontalScrollBar();
    // The wanted position is the sum of the widths of the columns in front of the address column,
    // which works because the enum's number is the column's position.
    int before = 0;
    for (int i = 0; i < int(CustomerColumnEnum::address); ++i)
        before += table->table()->horizontalHeader()->sectionSize(i);
    // The last columns cannot be brought to the left edge: the bar stops at its maximum, so that
    // is the value to expect when the sum is larger.
    const int target = std::min(before, across->maximum());
    // With a target of 0 the check that the bar has not moved yet would say nothing about the
    // animation.
    QVERIFY(target > 0);
    table->autoScrollToTile(0, CustomerColumnEnum::companyName);
    // The first scroll is waited for, so that the second one starts from a known position.
    QTRY_COMPARE(across->value(), 0);
    table->autoScrollToTile(2, CustomerColumnEnum::address);
    QCOMPARE(across->value(), 0); // on its way, not there at once
    QTRY_COMPARE(across->value(), target);
}

void TestAddMultiCustomersDialog::downloadMenu_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

// The template menu hangs 2 under the download button, lined up with its end edge; it opens
// once, closes on a press outside, and an entry closes it and writes that template.
void TestAddMultiCustomersDialog::downloadMenu()
{
    QFETCH(bool, rightToLeft);
    // The template goes to the run's own folder instead of the user's downloads; cleanup() takes
    // the override back.
    FileOperations::setDownloadsDirectoryOverride(m_home.filePath(QStringLiteral("Downloads")));
    auto dialog = showDialog();
    QVERIFY(dialog);
    dialog->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *button = dialog->findChild<QWidget *>(QStringLiteral("bulkDownloadButton"));
    QVERIFY(button);
    // The header mirrors once the layout has run.
    QTRY_COMPARE(button->mapTo(dialog.get(), QPoint(0, 0)).x() < dialog->width() / 2, rightToLeft);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(dialog->downloadMenu() && dialog->downloadMenu()->isVisible());
    VDPopupBox *menu = dialog->downloadMenu();
    // The button's place is turned into the dialog's coordinates so that it can be compared with
    // the menu's geometry.
    const QRect anchor(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below the
    // button and + 2 the gap. A button from 10 with a height of 30 has its bottom at 39, and its
    // menu starts at 42.
    QTRY_COMPARE(menu->geometry().top(), anchor.bottom() + 1 + 2);
    // The end edge is the left one when the layout runs from right to left, otherwise the right
    // one.
    if (rightToLeft)
        QCOMPARE(menu->geometry().left(), anchor.left());
    else
        QCOMPARE(menu->geometry().right(), anchor.right());
    // Asking again while the menu is open must not put a second one on top of it, which the count
    // below proves.
    dialog->showDownloadOptions();
    QCOMPARE(dialog->findChildren<VDPopupBox *>().size(), 1);
    // The bottom left corner is far from the button and its menu in both directions, so the press
    // counts as outside.
    QTest::mousePress(dialog.get(), Qt::LeftButton, {}, QPoint(20, dialog->height() - 20));
    QTRY_VERIFY(!dialog->downloadMenu());

    dialog->showDownloadOptions();
    QVERIFY(dialog->downloadMenu());
    auto *text = dialog->downloadMenu()->findChild<VDDropDownTile *>(QStringLiteral("bulkDownload_txt"));
    QVERIFY(text);
    QCOMPARE(text->labelText(), QStringLiteral("Text File"));
    QTest::mouseClick(text, Qt::LeftButton);
    QTRY_VERIFY(!dialog->downloadMenu());
    // The file is written after the menu has closed, so it is waited for.
    QTRY_VERIFY(QFile::exists(m_home.filePath(QStringLiteral("Downloads/vtx_bulk_customers.txt"))));
}

void TestAddMultiCustomersDialog::submitSavesForTheWorkingQuote()
{
    // Creates the working quote that the dialog is to fill; cleanup() deletes it again.
    QuoteToolController &quote = QuoteToolController::instance();
    auto dialog = showDialog();
    QVERIFY(dialog);
    QSignalSpy finished(dialog.get(), &AddMultiCustomersWidgetDialog::finished);
    // The second customer has a phone number with spaces, typed as a fifth line without saying
    // which phone it is.
    AddMultiCustomersTableViewWidget *table = addRows(
        *dialog, QStringLiteral("Mumbai Traders\nbuy@mumbai-traders.test\nIndia\nRavi Kumar\n\n"
                                "Gulf Office\npo@gulf.test\nUnited Arab Emirates\nOmar Saleh\n+971 50 123 4567"));
    QVERIFY(table);
    // Submit is to meet rows without findings here, so the save can go out without anything to
    // correct first.
    QVERIFY(table->signalForReq().isEmpty());
    QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    const QList<LoopbackRequest> saves = requestsTo(QStringLiteral("/api/customer-bulk-import"));
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().fields.value(QStringLiteral("partner_id")), QStringLiteral("P-1"));
    QCOMPARE(saves.first().fields.value(QStringLiteral("user_id")), QStringLiteral("U-1"));
    QCOMPARE(saves.first().fields.value(QStringLiteral("role")), QStringLiteral("partner"));
    const QJsonArray sent =
        QJsonDocument::fromJson(saves.first().fields.value(QStringLiteral("customer_list")).toUtf8()).array();
    QCOMPARE(sent.size(), 2);
    // The row's currency comes from its country as "UAE - AED"; the save takes the part after the
    // dash.
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("currency")).toString(), QStringLiteral("AED"));
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("country_code")).toString(), QStringLiteral("+971"));
    // The number was recognised as the WhatsApp one, and "+971 50 123 4567" lost its spaces on the
    // way into the row.
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("whatsapp")).toString(), QStringLiteral("+971501234567"));
    // The quote takes the customer of the first returned id, found by the first row's e-mail.
    QTRY_COMPARE(quote.customer() ? quote.customer()->id : std::nullopt, std::optional<QString>("C-900"));
    const QList<LoopbackRequest> searches = requestsTo(QStringLiteral("/api/quote-tool-am-partners-and-customers"));
    QVERIFY(!searches.isEmpty());
    // The search goes by e-mail because the save returns only ids. The result still has to carry
    // the id C-900 to be taken.
    QCOMPARE(searches.last().fields.value(QStringLiteral("search")), QStringLiteral("buy@mumbai-traders.test"));
    QTRY_COMPARE(m_notes->lastBody(NotificationType::success), QStringLiteral("Customers added successfully"));
}

// The closes column tells the two groups apart: before the save has happened a failure keeps the
// dialog and its rows, after it the dialog closes whatever the look-up brings.
void TestAddMultiCustomersDialog::submitFailures_data()
{
    QTest::addColumn<QByteArray>("check");
    QTest::addColumn<QByteArray>("import");
    QTest::addColumn<QByteArray>("search");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("error");
    const QByteArray found =
        R"([{"id":"C-900","type":"customer","text":"Mumbai Traders","email1":"buy@mumbai-traders.test"}])";
    const QByteArray saved = R"({"status":"1","customer_ids":["C-900"]})";
    // The save would succeed here, so a check that fails without stopping Submit would show up as
    // a sent import.
    QTest::newRow("the check fails: nothing is sent")
        << QByteArray(R"({"status":"0","message":"Checks are down"})") << saved << found << false << "Checks are down";
    // The back-end's wording for a name that exists is replaced by the app's own text; the next
    // row shows that other refusals are passed on as they are.
    QTest::newRow("a company name refused by the save")
        << kNoCodes << QByteArray(R"({"status":"0","message":"Company Name already exist"})") << found << false
        << "Company name already exists";
    QTest::newRow("another refusal") << kNoCodes << QByteArray(R"({"status":"0","message":"Too many rows"})") << found
                                     << false << "Too many rows";
    // The search reply would offer a customer, but without an id there is nothing to look for, so
    // the quote must stay empty.
    QTest::newRow("saved without ids: no look-up, the quote keeps its customer")
        << kNoCodes << QByteArray(R"({"status":"1"})") << found << true << "";
    // The import succeeded, so the success message comes as well. The error is about the look-up
    // only and must not read as if the save had failed, or the user would send the rows again.
    QTest::newRow("saved, the look-up fails: reported alone")
        << kNoCodes << saved << QByteArray(R"({"status":"0","message":"Search is down"})") << true << "Search is down";
    // C-1 is not the imported C-900, so it is not taken, and this is not reported as an error.
    QTest::newRow("saved, the look-up finds another id")
        << kNoCodes << saved << QByteArray(R"([{"id":"C-1","type":"customer","text":"X","email1":"x@x.test"}])") << true
        << "";
}

void TestAddMultiCustomersDialog::submitFailures()
{
    QFETCH(QByteArray, check);
    QFETCH(QByteArray, import);
    QFETCH(QByteArray, search);
    QFETCH(bool, closes);
    QFETCH(QString, error);
    // Only the save and the search are set here. The check's reply has to wait until the rows are
    // in, or the first row's failing check would already meet addRows().
    m_importReply = import;
    m_searchReply = search;
    QuoteToolController &quote = QuoteToolController::instance();
    auto dialog = showDialog();
    QVERIFY(dialog);
    QSignalSpy finished(dialog.get(), &AddMultiCustomersWidgetDialog::finished);
    AddMultiCustomersTableViewWidget *table =
        addRows(*dialog, QStringLiteral("Mumbai Traders\nbuy@mumbai-traders.test\nIndia\nRavi Kumar"));
    QVERIFY(table);
    m_checkReply = check;
    // Removes the messages from adding the rows, so that the waits below see only what Submit
    // reports.
    m_notes->clear();
    // The name cell lost its focus, so a check is due: Submit runs it at once.
    emit table->findChild<AddMultiCustomersCellDelegate *>()->editorFocusChanged(int(CustomerColumnEnum::companyName),
                                                                                 false);
    // Confirms that a check is still waiting; without it Submit might go straight to the save and
    // the first row would test nothing.
    QVERIFY(table->isRecheckPending());
    QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
    if (closes) {
        QTRY_COMPARE(finished.size(), 1);
    } else {
        QTRY_VERIFY(!m_notes->lastBody(NotificationType::error).isEmpty());
        // The error can appear while the dialog is still busy, so its end is waited for before the
        // rows are looked at.
        QTRY_VERIFY(!dialog->isLoading());
        // After a failure the dialog must stay open with its row, so that the user can correct it
        // and submit again.
        QCOMPARE(finished.size(), 0);
        QCOMPARE(dialog->controller()->customers().size(), 1);
    }
    if (!error.isEmpty())
        QTRY_COMPARE(m_notes->lastBody(NotificationType::error), error);
    const bool saveSent = !requestsTo(QStringLiteral("/api/customer-bulk-import")).isEmpty();
    // The save is sent in all the rows but the one whose check fails, and that row is known here
    // by its error text.
    QCOMPARE(saveSent, error != QLatin1String("Checks are down"));
    if (closes)
        QTRY_COMPARE(m_notes->lastBody(NotificationType::success), QStringLiteral("Customers added successfully"));
    // None of the rows gives the quote a customer: no save, no ids, a failed look-up, or a result
    // with another id.
    QVERIFY(!quote.customer());
}

void TestAddMultiCustomersDialog::screenshots()
{
    // Without the variable the pictures go to the system's temporary folder. They are only
    // written, not compared with anything.
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    m_checkReply = R"({"status":"1","customer_data":[
        {"company_name":"Mumbai Traders","email":"buy@mumbai-traders.test","err_code":"ERR_COMPANY_NAME_AND_EMAIL_EXISTS",
         "exist_account":[{"customer_id":"C-7","company_name":"Mumbai Traders","email":"buy@mumbai-traders.test",
                           "name":"Ravi","lname":"Kumar","am_name":"Sara Lee","whatsapp":"+91 9876543210","country":"India"}]}]})";
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Set before the dialog is made, so that its texts are built in this language.
        AppLocalizations::setCurrentLanguage(language);
        auto dialog = showDialog();
        QVERIFY(dialog);
        dialog->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_paste_%1.png").arg(language)));
        dialog->showDownloadOptions();
        QVERIFY(dialog->downloadMenu());
        QVERIFY(TestSupport::waitUntilStill()); // the menu's shadow and placement settle
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_menu_%1.png").arg(language)));
        dialog->hideDownloadOptions();
        AddMultiCustomersTableViewWidget *table = addRows(*dialog, kThreeCustomers);
        QVERIFY(table);
        AddMultiCustomersTableModel *model = table->model();
        // One number with its own code and one without, so the pictures show both ways in which a
        // phone cell gets its flag.
        QVERIFY(model->setData(model->index(0, int(CustomerColumnEnum::whatsapp)), QStringLiteral("+919876543210")));
        QVERIFY(model->setData(model->index(1, int(CustomerColumnEnum::telephone)), QStringLiteral("42345")));
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_table_%1.png").arg(language)));
        table->autoScrollToTile(0, CustomerColumnEnum::telephone);
        QVERIFY(TestSupport::waitUntilStill()); // the scroll animation
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_phones_%1.png").arg(language)));
        // The phone cells while the countries load (laid out, the reply not yet read), then after
        // the load failed.
        const int whatsapp = int(CustomerColumnEnum::whatsapp);
        m_countriesDown = true;
        VDCountriesSource::shared().reload();
        // Delivers only the waiting layout events, so the covers get their places. Running the
        // whole event loop could read the countries reply as well, and the picture would show the
        // failed state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_phones_loading_%1.png").arg(language)));
        // cover() gives null for a cell without a cover, so that is asked first.
        QTRY_VERIFY(table->phoneCells()->cover(0, whatsapp)
                    && table->phoneCells()->cover(0, whatsapp)->objectName() == QLatin1String("bulkPhoneFailed"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_phones_failed_%1.png").arg(language)));
        m_countriesDown = false;
        VDCountriesSource::shared().reload();
        QTRY_VERIFY(!table->phoneCells()->cover(0, whatsapp));
        // Built without a parent, so the test owns the card and the unique_ptr deletes it.
        std::unique_ptr<QWidget> card(table->buildAccountCard(0, nullptr));
        QVERIFY(card);
        // The card is in no layout and was not shown, so it is given its size before the picture
        // is taken.
        card->adjustSize();
        QVERIFY(card->grab().save(dir + QStringLiteral("/bulk_customers_card_%1.png").arg(language)));
        table->evalAgain();
        QVERIFY(table->isShowingPlaceholder());
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_shimmer_%1.png").arg(language)));
        // Waits for the widths to arrive, so that the dialog is not destroyed in the middle of
        // computing them.
        QTRY_VERIFY(!table->isShowingPlaceholder());
    }
}

// The dialog needs a full QApplication, unlike the tests of the checks alone.
QTEST_MAIN(TestAddMultiCustomersDialog)
#include "test_add_multi_customers_dialog.moc"

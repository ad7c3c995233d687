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
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/countries_load_source.h"
#include "xlsx_test_writer.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {
const QByteArray kBulkCountries = R"([
 {"country_name":"India","iso2":"IN","continent_code":"AS","phonecode":"+91","capital":"-","currency":"INR","symbol":"-","country_id":"IN","state_list":[]},
 {"country_name":"United Arab Emirates","iso2":"AE","continent_code":"AS","phonecode":"+971","capital":"-","currency":"AED","symbol":"-","country_id":"AE","state_list":[]},
 {"country_name":"Kenya","iso2":"KE","continent_code":"AF","phonecode":"+254","capital":"-","currency":"KES","symbol":"-","country_id":"KE","state_list":[]}])";

// Three customers: two complete ones and one without country or contact person.
const QString kThreeCustomers = QStringLiteral(
    "Mumbai Traders\nbuy@mumbai-traders.test\nIndia\nRavi Kumar\nBuyer\n\n"
    "  \n"
    "Gulf Office\npo@gulf.test\nUnited Arab Emirates\nOmar Saleh\n\n\n"
    "Nairobi Net\nnet@nairobi.test\n");

const QByteArray kNoCodes = R"({"status":"1","customer_data":[
 {"company_name":"a","email":"a@a.test","err_code":""},{"company_name":"b","email":"b@b.test"},{"company_name":"c","email":"c@c.test"}]})";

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
    void screenshots();

private:
    std::unique_ptr<AddMultiCustomersWidgetDialog> showDialog(bool forWorkingQuote = true);
    AddMultiCustomersTableViewWidget *addRows(AddMultiCustomersWidgetDialog &dialog, const QString &text);
    QList<LoopbackRequest> requestsTo(const QString &path) const;

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    std::unique_ptr<SessionTestScope> m_session;
    std::unique_ptr<NotificationRecorder> m_notes;
    QByteArray m_checkReply;
    QByteArray m_importReply;
    QByteArray m_searchReply;
};

void TestAddMultiCustomersDialog::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    CountriesLoadSource::install();
    m_server.handle(QStringLiteral("/api/countries"), [](const LoopbackRequest &) { return LoopbackResponse::json(kBulkCountries); });
    m_server.handle(QStringLiteral("/api/customer-bulk-validation"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_checkReply); });
    m_server.handle(QStringLiteral("/api/customer-bulk-import"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_importReply); });
    m_server.handle(QStringLiteral("/api/quote-tool-am-partners-and-customers"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_searchReply); });
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    (void)AuthController::instance();
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("partner")));
}

void TestAddMultiCustomersDialog::init()
{
    m_notes = std::make_unique<NotificationRecorder>();
    m_checkReply = kNoCodes;
    m_importReply = R"({"status":"1","message":"Customers imported","customer_ids":["C-900","C-901","C-902"]})";
    m_searchReply = R"([{"id":"C-1","type":"customer","text":"Old Customer","email1":"old@old.test"},
                        {"id":"C-900","type":"customer","text":"Mumbai Traders","email1":"buy@mumbai-traders.test","country":"India"}])";
}

void TestAddMultiCustomersDialog::cleanup()
{
    AddMultiCustomersTextfieldWidget::setFilePicker({});
    QuoteToolController::deleteCurrent();
    ControllerRegistry::remove<QuoteToolManagerController>();
    m_server.clearRequests();
    m_notes.reset();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

QList<LoopbackRequest> TestAddMultiCustomersDialog::requestsTo(const QString &path) const
{
    QList<LoopbackRequest> out;
    for (const LoopbackRequest &r : m_server.requests())
        if (r.path == path)
            out.append(r);
    return out;
}

std::unique_ptr<AddMultiCustomersWidgetDialog> TestAddMultiCustomersDialog::showDialog(bool forWorkingQuote)
{
    AddMultiCustomersWidgetDialog::Params params;
    params.tag = QString::number(QDateTime::currentMSecsSinceEpoch() * 1000);
    params.forWorkingQuote = forWorkingQuote;
    auto dialog = std::make_unique<AddMultiCustomersWidgetDialog>(params);
    dialog->resize(1300, 760);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

AddMultiCustomersTableViewWidget *TestAddMultiCustomersDialog::addRows(AddMultiCustomersWidgetDialog &dialog, const QString &text)
{
    if (!dialog.pasteView())
        return nullptr;
    dialog.pasteView()->field()->setText(text);
    QTest::mouseClick(dialog.pasteView()->findChild<QWidget *>(QStringLiteral("bulkAddButton")), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return dialog.tableView() != nullptr; }))
        return nullptr;
    AddMultiCustomersTableViewWidget *table = dialog.tableView();
    if (!QTest::qWaitFor([&] { return table->hasChecked() && table->hasWidths(); }))
        return nullptr;
    return table;
}

void TestAddMultiCustomersDialog::pastedTextBecomesCheckedRows()
{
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
    QCOMPARE(dialog->controller()->customers().size(), 3);
    QCOMPARE(dialog->controller()->customers().at(1).country->countryName, QStringLiteral("United Arab Emirates"));
    QCOMPARE(dialog->controller()->customers().at(1).currency, QStringLiteral("UAE - AED"));

    const QList<LoopbackRequest> checks = requestsTo(QStringLiteral("/api/customer-bulk-validation"));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().fields.value(QStringLiteral("customer_list")),
             QStringLiteral(R"([{"company_name":"Mumbai Traders","email":"buy@mumbai-traders.test","country":"India"},)"
                            R"({"company_name":"Gulf Office","email":"po@gulf.test","country":"United Arab Emirates"},)"
                            R"({"company_name":"Nairobi Net","email":"net@nairobi.test","country":""}])"));
    // The answer's codes on their cells; the third row, unanswered, shows its local findings.
    QCOMPARE(cellTip(table, 0, CustomerColumnEnum::companyName), QStringLiteral("Company name already exists in \"India\", \"Kenya\"."));
    QCOMPARE(cellTip(table, 0, CustomerColumnEnum::primaryEmail), QStringLiteral("Email already exists"));
    QCOMPARE(table->signalForReq().at(1).customer->id, std::optional<QString>("C-9"));
    QCOMPARE(cellTip(table, 1, CustomerColumnEnum::companyName), QString());
    QCOMPARE(cellTip(table, 1, CustomerColumnEnum::primaryEmail), QStringLiteral("Duplicate email address exists among these records"));
    QCOMPARE(cellTip(table, 2, CustomerColumnEnum::country), QStringLiteral("Please select country"));
    QCOMPARE(cellTip(table, 2, CustomerColumnEnum::personName), QStringLiteral("Please provide the valid name"));
    QVERIFY(table->model()->index(2, int(CustomerColumnEnum::country)).data(AddMultiCustomersTableModel::hasErrorRole).toBool());
    QVERIFY(!table->model()->index(2, int(CustomerColumnEnum::companyName)).data(AddMultiCustomersTableModel::hasErrorRole).toBool());
    QTRY_COMPARE(m_notes->lastBody(NotificationType::error), QStringLiteral("Kindly Provide the \u2731 Required Information"));
    // The header row and the row numbers stay in place: they are the table's own headers.
    QCOMPARE(table->table()->verticalHeader()->width(), AddMultiCustomersTableViewWidget::numberColumnWidth);
    QCOMPARE(table->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1."));
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Company Name*"));

    // A removed row rebuilds the table and checks the rows again; the last one removed brings
    // back the paste view, empty.
    dialog->controller()->removeCustomer(0);
    QTRY_COMPARE(requestsTo(QStringLiteral("/api/customer-bulk-validation")).size(), 2);
    QCOMPARE(table->model()->rowCount(), 2);
    dialog->controller()->setCustomers({});
    QTRY_VERIFY(dialog->pasteView());
    QVERIFY(!dialog->tableView());
    QCOMPARE(dialog->pasteView()->field()->text(), QString());
}

void TestAddMultiCustomersDialog::uploadAddsAfterABlankLine()
{
    const QString workbook = m_home.filePath(QStringLiteral("customers.xlsx"));
    QVERIFY(XlsxTestWriter::write(workbook, {AddMultiCustomersFiles::templateHeaders(),
                                             {"Acme", "desk@acme.test", "", "", "India", "Ravi Kumar"}}));
    QString picked = workbook;
    AddMultiCustomersTextfieldWidget::setFilePicker([&picked](QWidget *) { return std::optional<QString>(picked); });
    auto dialog = showDialog();
    QVERIFY(dialog);
    AddMultiCustomersTextfieldWidget *paste = dialog->pasteView();
    paste->field()->setText(QStringLiteral("Old Co  \n"));
    QWidget *upload = paste->findChild<QWidget *>(QStringLiteral("bulkUploadButton"));
    QTest::mouseClick(upload, Qt::LeftButton);
    QTRY_COMPARE(paste->field()->text(), QStringLiteral("Old Co  \n\n\nAcme\ndesk@acme.test\nIndia\nRavi Kumar"));
    QVERIFY(!paste->isBusy());
    // Nothing is read until Add.
    QVERIFY(dialog->controller()->customers().isEmpty());

    // A workbook over the limits is refused with its reason and the text stays.
    QList<QStringList> rows{AddMultiCustomersFiles::templateHeaders()};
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
    AddMultiCustomersTableViewWidget *table =
        addRows(*dialog, QStringLiteral("Acme\ndesk@acme.test\nRavi Kumar\n\nBolt Ltd\nbolt@bolt.test\nKenya\nLi Wei\nManager\nNgong Road 4"));
    QVERIFY(table);
    AddMultiCustomersTableModel *model = table->model();
    const auto at = [&](int row, CustomerColumnEnum column) { return model->index(row, int(column)); };
    // A country typed in any letter case is taken; an empty address follows it in capitals.
    QVERIFY(model->setData(at(0, CustomerColumnEnum::country), QStringLiteral("india")));
    QCOMPARE(dialog->controller()->customers().at(0).country->countryName, QStringLiteral("India"));
    QCOMPARE(at(0, CustomerColumnEnum::address).data().toString(), QStringLiteral("INDIA"));
    // An address equal to the old country's name follows the new country; one typed stays.
    QVERIFY(model->setData(at(0, CustomerColumnEnum::country), QStringLiteral("Kenya")));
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
    QCOMPARE(table->columnWidths().at(int(CustomerColumnEnum::companyName)), 200.0);
    QSignalSpy applied(table, &AddMultiCustomersTableViewWidget::widthsApplied);
    table->evalAgain();
    QTRY_VERIFY(!applied.isEmpty());
    QCOMPARE(table->columnWidths().at(int(CustomerColumnEnum::companyName)), 320.0);
    // Scrolling to a cell: by the widths of the columns before it.
    table->autoScrollToTile(1, CustomerColumnEnum::companyName);
    QCOMPARE(table->table()->horizontalScrollBar()->value(), 0);
}

void TestAddMultiCustomersDialog::submitSavesForTheWorkingQuote()
{
    QuoteToolController &quote = QuoteToolController::instance();
    auto dialog = showDialog();
    QVERIFY(dialog);
    QSignalSpy finished(dialog.get(), &AddMultiCustomersWidgetDialog::finished);
    AddMultiCustomersTableViewWidget *table =
        addRows(*dialog, QStringLiteral("Mumbai Traders\nbuy@mumbai-traders.test\nIndia\nRavi Kumar\n\n"
                                        "Gulf Office\npo@gulf.test\nUnited Arab Emirates\nOmar Saleh\n+971 50 123 4567"));
    QVERIFY(table);
    QVERIFY(table->signalForReq().isEmpty());
    QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
    QTRY_COMPARE(finished.size(), 1);
    const QList<LoopbackRequest> saves = requestsTo(QStringLiteral("/api/customer-bulk-import"));
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().fields.value(QStringLiteral("partner_id")), QStringLiteral("P-1"));
    QCOMPARE(saves.first().fields.value(QStringLiteral("user_id")), QStringLiteral("U-1"));
    QCOMPARE(saves.first().fields.value(QStringLiteral("role")), QStringLiteral("partner"));
    const QJsonArray sent = QJsonDocument::fromJson(saves.first().fields.value(QStringLiteral("customer_list")).toUtf8()).array();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("currency")).toString(), QStringLiteral("AED"));
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("country_code")).toString(), QStringLiteral("+971"));
    QCOMPARE(sent.at(1).toObject().value(QStringLiteral("whatsapp")).toString(), QStringLiteral("+971501234567"));
    // The quote takes the customer of the first returned id, found by the first row's e-mail.
    QTRY_COMPARE(quote.customer() ? quote.customer()->id : std::nullopt, std::optional<QString>("C-900"));
    const QList<LoopbackRequest> searches = requestsTo(QStringLiteral("/api/quote-tool-am-partners-and-customers"));
    QVERIFY(!searches.isEmpty());
    QCOMPARE(searches.last().fields.value(QStringLiteral("search")), QStringLiteral("buy@mumbai-traders.test"));
    QCOMPARE(m_notes->lastBody(NotificationType::success), QStringLiteral("Customers added successfully"));
}

void TestAddMultiCustomersDialog::submitFailures_data()
{
    QTest::addColumn<QByteArray>("check");
    QTest::addColumn<QByteArray>("import");
    QTest::addColumn<QByteArray>("search");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("error");
    const QByteArray found = R"([{"id":"C-900","type":"customer","text":"Mumbai Traders","email1":"buy@mumbai-traders.test"}])";
    const QByteArray saved = R"({"status":"1","customer_ids":["C-900"]})";
    QTest::newRow("the check fails: nothing is sent")
        << QByteArray(R"({"status":"0","message":"Checks are down"})") << saved << found << false << "Checks are down";
    QTest::newRow("a company name refused by the save")
        << kNoCodes << QByteArray(R"({"status":"0","message":"Company Name already exist"})") << found << false
        << "Company name already exists";
    QTest::newRow("another refusal") << kNoCodes << QByteArray(R"({"status":"0","message":"Too many rows"})") << found
                                     << false << "Too many rows";
    QTest::newRow("saved without ids: no look-up, the quote keeps its customer")
        << kNoCodes << QByteArray(R"({"status":"1"})") << found << true << "";
    QTest::newRow("saved, the look-up fails: reported alone")
        << kNoCodes << saved << QByteArray(R"({"status":"0","message":"Search is down"})") << true << "Search is down";
    QTest::newRow("saved, the look-up finds another id") << kNoCodes << saved
                                                         << QByteArray(R"([{"id":"C-1","type":"customer","text":"X","email1":"x@x.test"}])")
                                                         << true << "";
}

void TestAddMultiCustomersDialog::submitFailures()
{
    QFETCH(QByteArray, check);
    QFETCH(QByteArray, import);
    QFETCH(QByteArray, search);
    QFETCH(bool, closes);
    QFETCH(QString, error);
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
    m_notes->clear();
    // The name cell lost its focus, so a check is due: Submit runs it at once.
    emit table->findChild<AddMultiCustomersCellDelegate *>()->editorFocusChanged(int(CustomerColumnEnum::companyName), false);
    QVERIFY(table->isRecheckPending());
    QTest::mouseClick(table->findChild<QWidget *>(QStringLiteral("bulkSubmitButton")), Qt::LeftButton);
    if (closes) {
        QTRY_COMPARE(finished.size(), 1);
    } else {
        QTRY_VERIFY(!m_notes->lastBody(NotificationType::error).isEmpty());
        QTRY_VERIFY(!dialog->isLoading());
        QCOMPARE(finished.size(), 0);
        QCOMPARE(dialog->controller()->customers().size(), 1);
    }
    if (!error.isEmpty())
        QTRY_COMPARE(m_notes->lastBody(NotificationType::error), error);
    const bool saveSent = !requestsTo(QStringLiteral("/api/customer-bulk-import")).isEmpty();
    QCOMPARE(saveSent, error != QLatin1String("Checks are down"));
    if (closes)
        QTRY_COMPARE(m_notes->lastBody(NotificationType::success), QStringLiteral("Customers added successfully"));
    QVERIFY(!quote.customer());
}

void TestAddMultiCustomersDialog::screenshots()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    m_checkReply = R"({"status":"1","customer_data":[
        {"company_name":"Mumbai Traders","email":"buy@mumbai-traders.test","err_code":"ERR_COMPANY_NAME_EXISTS",
         "exist_account":[{"customer_id":"C-7","company_name":"Mumbai Traders","country":"India"}]}]})";
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        auto dialog = showDialog();
        QVERIFY(dialog);
        dialog->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_paste_%1.png").arg(language)));
        AddMultiCustomersTableViewWidget *table = addRows(*dialog, kThreeCustomers);
        QVERIFY(table);
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/bulk_customers_table_%1.png").arg(language)));
    }
}

QTEST_MAIN(TestAddMultiCustomersDialog)
#include "test_add_multi_customers_dialog.moc"

#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool/quote_tool_export.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "functions/file_operations.h"
#include "functions/status_colors.h"
#include "notification_recorder.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using TestSupport::await;

namespace {

QuoteSingleProductModel line(const char *code, qint64 qty, double unit)
{
    return QuoteSingleProductModel{
        QString::fromLatin1(code).toLower(), code, std::nullopt, qty, unit, unit, 0.0, false, std::nullopt};
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The texts of a workbook's cells, shared strings and numbers alike, in sheet order.
QStringList workbookCells(const QString &path)
{
    QStringList shared;
    QXmlStreamReader strings(
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared.append(strings.readElementText());
    QStringList cells;
    QXmlStreamReader sheet(
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    bool isShared = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c"))
            isShared = sheet.attributes().value(QLatin1String("t")) == QLatin1String("s");
        else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            cells.append(isShared ? shared.value(value.toInt()) : value);
        }
    }
    return cells;
}

// Tells the sample back-end to refuse (or answer again) every quote-tool call.
void switchFailure(bool fail)
{
    QVERIFY(SampleBackendControl::action(QStringLiteral("quote-tool"), QLatin1String(fail ? "fail" : "heal")));
}

} // namespace

// Signed in as the partner against the sample back-end: quotes of demo products exported as PDF
// and workbook land in Downloads and read back with their lines and grand total.
class TestQuoteExportSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void exportsPdfThenWorkbookForTheSameCustomer();
    void aRefusedSaveKeepsTheQuoteAndStartsNoNewOne();

private:
    // The working quote with the customer and its sender branch in place, and two lines.
    QuoteToolController &preparedQuote(const QString &customerId);

    QTemporaryDir m_home;
    QTemporaryDir m_downloads;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    QList<CustomerRemoteModel> m_customers;
    bool m_signedIn = false;
};

void TestQuoteExportSampleBackend::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
    QVERIFY(
        SampleBackendAccounts::signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    m_signedIn = true;
    m_customers = await(QuoteToolManagerController::instance().customers().wait());
    QVERIFY(m_customers.size() >= 2);
}

void TestQuoteExportSampleBackend::cleanupTestCase()
{
    // A start that failed before the sign-in has no store open to sign out of.
    if (m_signedIn)
        await(AuthController::instance().signOut());
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    ControllerRegistry::clear();
}

QuoteToolController &TestQuoteExportSampleBackend::preparedQuote(const QString &customerId)
{
    QuoteToolController &quote = QuoteToolController::instance();
    for (const CustomerRemoteModel &customer : m_customers)
        if (customer.id == customerId && quote.customer() != customer)
            quote.setCustomer(customer);
    [&] { QTRY_VERIFY(quote.fromCompany().has_value()); }();
    // A partner's details load too; a failure switch turned on while that load runs would refuse it
    // as well, and the export would stop at "details not loaded" instead of at the refused save.
    [&] { QTRY_VERIFY(!quote.customerDetailsFuture() || quote.customerDetailsFuture()->isFinished()); }();
    // The details of this customer: those of the customer before may still be there for a moment.
    if (quote.customer() && StatusColors::isQuoteToolCustomer(quote.customer()->type))
        [&] {
            QTRY_VERIFY(quote.customerDetails().has_value() && quote.customerDetails()->customerId == customerId
                        && (!quote.customerDetailsFuture() || quote.customerDetailsFuture()->isFinished()));
        }();
    quote.setProducts({line("VS-2024P", 2, 100), line("VS-2048P", 3, 50)});
    return quote;
}

void TestQuoteExportSampleBackend::exportsPdfThenWorkbookForTheSameCustomer()
{
    NotificationRecorder notifications;
    bool busy = false;
    QList<bool> loading;
    const QuoteToolExport::OnLoading onLoading = [&](bool on) {
        busy = on;
        loading.append(on);
    };

    // An end customer with an active contact person, from the UAE: VAT switched on.
    QuoteToolController &quote = preparedQuote(QStringLiteral("C-106"));
    QVERIFY(quote.taxEnabled());
    const QString firstTag = QuoteToolController::currentTag();
    // The quote matrix's cached list, which the export makes stale.
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::ready({}));
    const bool matrixRefresh = matrix.refresh();
    await(QuoteToolExport::exportQuote(onLoading, quote.exportQuoteData(), ExportQuoteType::pdf));
    QTRY_VERIFY(!busy);
    QVERIFY(AuthController::instance().accessLevel().quoteMatrix);
    QVERIFY(!matrix.allQuotes());
    QCOMPARE(matrix.refresh(), !matrixRefresh);
    QCOMPARE(loading, (QList<bool>{true, false}));
    QTRY_COMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Download Complete"));

    const QString pdf = m_downloads.filePath(QStringLiteral("Quote_Q-1001.pdf"));
    QVERIFY(QFile::exists(pdf));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("VS-2024P")) && text.contains(QStringLiteral("VS-2048P")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("VS-2024P\\s+2\\s+100"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("VS-2048P\\s+3\\s+50"))));
    // 350 and VAT of 5 %.
    QVERIFY(text.contains(QStringLiteral("Grand Total 367.5")));

    // A new working quote, which gets the same customer shortly after; it starts without a number.
    QVERIFY(QuoteToolController::currentTag() != firstTag);
    QVERIFY(!QuoteToolManagerController::instance().quoteNumber());
    QuoteToolController &next = QuoteToolController::instance();
    QTRY_VERIFY(next.customer().has_value());
    QCOMPARE(next.customer()->id, std::optional<QString>("C-106"));

    QuoteToolController &second = preparedQuote(QStringLiteral("C-106"));
    second.setTaxEnabled(false);
    await(QuoteToolExport::exportQuote(onLoading, second.exportQuoteData(), ExportQuoteType::excel));
    QTRY_VERIFY(!busy);
    const QString workbook = m_downloads.filePath(QStringLiteral("Quote_Q-1002.xlsx"));
    QVERIFY(QFile::exists(workbook));
    const QStringList cells = workbookCells(workbook);
    QVERIFY2(cells.contains(QStringLiteral("VS-2024P")) && cells.contains(QStringLiteral("VS-2048P")),
             qPrintable(cells.join('|')));
    const qsizetype first = cells.indexOf(QStringLiteral("VS-2024P"));
    QCOMPARE(cells.mid(first, 4), (QStringList{"VS-2024P", "2", "100", "200"}));
    QCOMPARE(cells.mid(cells.indexOf(QStringLiteral("Grand Total")), 2), (QStringList{"Grand Total", "350"}));

    // The saved quote's document again: the working quote and its number stay.
    const QString tag = QuoteToolController::currentTag();
    await(QuoteToolExport::downloadQuoteFile(onLoading, QStringLiteral("Q-1001"), ExportQuoteType::excel));
    QVERIFY(QFile::exists(m_downloads.filePath(QStringLiteral("Quote_Q-1001.xlsx"))));
    QCOMPARE(QuoteToolController::currentTag(), tag);
    // A second copy of a name never replaces the first.
    await(QuoteToolExport::downloadQuoteFile(onLoading, QStringLiteral("Q-1001"), ExportQuoteType::excel));
    QVERIFY(QFile::exists(m_downloads.filePath(QStringLiteral("Quote_Q-1001 (2).xlsx"))));
}

void TestQuoteExportSampleBackend::aRefusedSaveKeepsTheQuoteAndStartsNoNewOne()
{
    NotificationRecorder notifications;
    QuoteToolController &quote = preparedQuote(QStringLiteral("P-201"));
    const QString tag = QuoteToolController::currentTag();
    const int filesBefore = int(QDir(m_downloads.path()).entryList(QDir::Files).size());
    switchFailure(true);
    bool busy = false;
    await(QuoteToolExport::exportQuote([&](bool on) { busy = on; }, quote.exportQuoteData(), ExportQuoteType::pdf));
    switchFailure(false);
    QVERIFY(!busy);
    QTRY_COMPARE(notifications.lastBody(NotificationType::error),
                 QStringLiteral("The sample back-end was told to fail"));
    QCOMPARE(QuoteToolController::currentTag(), tag);
    QCOMPARE(QuoteToolController::instance().products().size(), 2);
    QCOMPARE(int(QDir(m_downloads.path()).entryList(QDir::Files).size()), filesBefore);

    // Without a sender branch nothing is sent: the message asks for one.
    quote.setFromCompany(std::nullopt);
    await(QuoteToolExport::exportQuote({}, quote.exportQuoteData(), ExportQuoteType::pdf));
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Please select company"));
    QCOMPARE(quote.focusTarget(), std::optional<QTFocusNodesEnum>(QTFocusNodesEnum::fromCompanyFocusNode));
}

QTEST_MAIN(TestQuoteExportSampleBackend)
#include "test_quote_export_sample_backend.moc"

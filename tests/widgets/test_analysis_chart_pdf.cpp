/*
 * Checks that an analysis chart exported from its widget becomes a readable one-page PDF, that its
 * file name stays within what file systems accept, and that the customer header draws the right
 * flag. The setup opens a temporary database, fixes the language and layout direction, and points
 * downloads at a temporary folder, so the export test depends on it having run first. The finished
 * PDF is judged from outside, by command-line tools whose text output is searched. The name and
 * flag tests are driven by data rows and call the name maker and the header builder directly,
 * without exporting.
 */
#include "controllers/settings/settings_controller.h"
#include "functions/analysis/analysis_pdf_file_name.h"
#include "functions/file_operations.h"
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/shared/widgets/analysis_chart_pdf_export.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_widget.h"

#include <QLabel>

#include <QProcess>
#include <QtTest>

using TestSupport::await;

namespace {

// Returns only what the tool wrote to standard output. A tool that cannot be started, or runs past
// 30 seconds, gives an empty string, so the caller's search for expected text fails. The exit code
// is not looked at.
QString pdfTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each row's figures derive from its value: Germany's 500 gives a volume of 5 and a share of 50,
// which is the "50%" the export test looks for in the PDF text.
GraphAnalysisDataModel pdfDimension()
{
    GraphAnalysisDataModel dimension;
    dimension.title = QStringLiteral("Sales by country");
    dimension.tableHeaderTitle = QStringLiteral("Country");
    dimension.valueTotal = 1300;
    dimension.volumeTotal = 13;
    for (const auto &[title, value] : QList<QPair<QString, double>>{{"Germany", 500}, {"Oman", 300}, {"Kenya", 200}}) {
        GraphAnalysisSingleObjectDataModel row;
        row.title = title;
        row.valueNum = value;
        row.volumeNum = value / 100;
        row.valuePercent = value / 10;
        row.volumePercent = value / 10;
        dimension.data.append(row);
    }
    return dimension;
}

// A countries list in a given state.
class PdfCountriesSource final : public VDCountriesSource {
public:
    // Set directly by a test; it decides both what state() reports and whether list() gives
    // anything.
    State current = State::loaded;
    QList<CountryRemoteModel> countriesList;

    [[nodiscard]] State state() const override { return current; }
    [[nodiscard]] QList<CountryRemoteModel> list() const override
    {
        // A filled countriesList stays hidden until the state is loaded, so a test can fill it
        // once and still play a list that has not arrived.
        return current == State::loaded ? countriesList : QList<CountryRemoteModel>();
    }
    QCoro::Task<QList<CountryRemoteModel>> countries() override { co_return list(); }
    void ensureLoaded() override {}
    void reload() override {}
};

} // namespace

// A chart's PDF end to end into a temporary Downloads, read back with the PDF tools; and the
// file name made safe.
class TestAnalysisChartPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fileNames_data();
    void fileNames();
    void longNamesFitEveryFileSystem_data();
    void longNamesFitEveryFileSystem();
    void exportsTheChartFromTheTableView();
    void customerHeaderShowsTheCountrysFlag_data();
    void customerHeaderShowsTheCountrysFlag();

private:
    TemporaryDatabase m_db;
    // Lives as long as the test object, so the folder still exists when cleanupTestCase() takes
    // the override away.
    QTemporaryDir m_downloads;
};

void TestAnalysisChartPdf::initTestCase()
{
    m_db.open();
    // Looks in another language are taken with VTX_SCREENSHOT_LANG (the English checks then fail).
    const QString language = qEnvironmentVariable("VTX_SCREENSHOT_LANG", QStringLiteral("en"));
    AppLocalizations::setCurrentLanguage(language);
    SettingsController::instance().bindableLocale().setValue(language);
    qApp->setLayoutDirection(SettingsController::instance().isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    // From here on exports land in the temporary folder; the export test compares the PDF's folder
    // with this path.
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
}

void TestAnalysisChartPdf::cleanupTestCase()
{
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
}

void TestAnalysisChartPdf::fileNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::optional<QString>>("range");
    QTest::addColumn<QString>("name");
    // The title stands twice in the expected name, then the range if there is one, the label and
    // the time, joined by double underscores.
    QTest::newRow("plain") << "Sales" << std::optional<QString>() << "Sales__Sales__Volume (%)__1700000000000000";
    QTest::newRow("range") << "Sales" << std::optional<QString>("01-01-2025 - 31-03-2025")
                           << "Sales__Sales__01-01-2025 - 31-03-2025__Volume (%)__1700000000000000";
    QTest::newRow("separators") << "a/b\\c:d*e?f\"g<h>i|j\tk" << std::optional<QString>()
                                << "a_b_c_d_e_f_g_h_i_j_k__a_b_c_d_e_f_g_h_i_j_k__Volume (%)__1700000000000000";
    // Each ".." becomes "_." and each slash "_", so "../../etc" turns into "_.__._etc" and can no
    // longer climb out of the folder.
    QTest::newRow("parent folder") << "../../etc" << std::optional<QString>()
                                   << "_.__._etc___.__._etc__Volume (%)__1700000000000000";
}

void TestAnalysisChartPdf::fileNames()
{
    QFETCH(QString, title);
    QFETCH(std::optional<QString>, range);
    QFETCH(QString, name);
    const QString made =
        AnalysisPdfFileName::make(title, range, AnalysisGraphDataOptionTypeEnum::volumePer, 1700000000000000);
    QCOMPARE(made, name);
    QVERIFY(!made.contains(QLatin1String("..")));

    // A long title is cut to 150 characters, keeping the label and the time.
    const QString longName = AnalysisPdfFileName::make(QString(200, QLatin1Char('x')), std::nullopt,
                                                       AnalysisGraphDataOptionTypeEnum::valueNum, 1);
    // The ending checked next takes 14 of the 150 characters, which leaves 136 for everything
    // before it.
    QCOMPARE(longName.size(), 150);
    QVERIFY(longName.endsWith(QStringLiteral("__Value ($)__1")));
}

// A name any file system takes: at most 255 bytes with ".pdf" and no half of a character, in
// Arabic (two bytes a letter), Chinese (three) and emoji (two units, four bytes).
void TestAnalysisChartPdf::longNamesFitEveryFileSystem_data()
{
    QTest::addColumn<QString>("title");
    // 200 letters of two bytes are 400 bytes, so a limit counted in characters alone would let the
    // name grow past 255 bytes.
    QTest::newRow("arabic") << QString(200, QChar(0x0645));
    QTest::newRow("chinese") << QString(200, QChar(0x9500));
    QString emoji;
    for (int i = 0; i < 120; ++i)
        emoji += QString::fromUcs4(U"\U0001F4CA", 1);
    QTest::newRow("emoji") << emoji;
    // The single letter shifts every surrogate pair by one unit. A cut at a fixed unit that falls
    // between pairs in the row above falls inside a pair here, and the other way round.
    QTest::newRow("emoji after one letter") << QStringLiteral("a") + emoji;
}

void TestAnalysisChartPdf::longNamesFitEveryFileSystem()
{
    QFETCH(QString, title);
    const QString name = AnalysisPdfFileName::make(title, QStringLiteral("Jan 01, 2025 - Mar 31, 2025"),
                                                   AnalysisGraphDataOptionTypeEnum::valuePer, 1700000000000000);
    const QByteArray bytes = (name + QStringLiteral(".pdf")).toUtf8();
    // The label and time with their underscores take 29 bytes and ".pdf" takes 4, so at most 222
    // bytes remain for the rest of the name.
    QVERIFY2(bytes.size() <= 255, qPrintable(QString::number(bytes.size())));
    QVERIFY(name.endsWith(QStringLiteral("__Value (%)__1700000000000000")));
    // Every unit is a whole character: the name reads back from its UTF-8 unchanged.
    QCOMPARE(QString::fromUtf8(bytes), name + QStringLiteral(".pdf"));
    QVERIFY(name.startsWith(title.left(4)));
}

void TestAnalysisChartPdf::exportsTheChartFromTheTableView()
{
    // Created before the export so that it is already there when the success message is sent.
    NotificationRecorder notifications;
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, pdfDimension(), QStringLiteral("Acme Trading"), QStringLiteral("Germany"), {}, false});
    block.resize(1000, 800);
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block));
    block.setGraphType(GraphTypeEnum::barChart);
    // The table is on show when the export starts, so the chart has to be brought up for the PDF
    // and the table put back afterwards.
    block.setViewType(AnalysisViewTypeEnum::table);
    block.setDateRangeText(QStringLiteral("01-01-2025 - 31-03-2025"));

    const std::optional<QString> path = await(block.downloadGraph());
    QVERIFY(path.has_value());
    // The look first, so that a run in another language takes it before the English checks.
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
        pdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), *path,
                                             folder + QStringLiteral("/pdf_page")});
    // Back in the table once the chart was taken.
    QCOMPARE(block.viewType(), AnalysisViewTypeEnum::table);
    QVERIFY(!block.isDownloading());
    QVERIFY(QFileInfo(*path).absolutePath() == QDir(m_downloads.path()).absolutePath());
    QVERIFY(QFileInfo(*path).fileName().startsWith(
        QStringLiteral("Sales by country__Sales by country__01-01-2025 - 31-03-2025__Value (%)__")));
    // Retried for a while, since the message may arrive after the export's own result.
    QTRY_COMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Download Complete"));

    const QString info = pdfTool(QStringLiteral("pdfinfo"), {*path});
    // 595 x 842 points is A4 upright: 210 mm / 25.4 * 72 is about 595.
    QVERIFY2(info.contains(QStringLiteral("595 x 842 pts")), qPrintable(info));
    // The word boundary after the 1 keeps a count such as 10 or 12 from matching.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    // The final "-" sends the text to standard output, where pdfTool() reads it. Germany is both
    // the customer's country and a row of the chart, so the order check further down starts
    // searching at the "Value %" heading.
    const QString text = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), *path, QStringLiteral("-")});
    for (const QString &expected :
         {QStringLiteral("Acme Trading"), QStringLiteral("Sales by country"), QStringLiteral("01-01-2025 - 31-03-2025"),
          QStringLiteral("Value %"), QStringLiteral("Germany"), QStringLiteral("50%"), QStringLiteral("3.")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    // The largest share first in the legend table.
    QVERIFY(text.indexOf(QStringLiteral("Germany"), text.indexOf(QStringLiteral("Value %")))
            < text.indexOf(QStringLiteral("Kenya")));
    // The "yes" shows that at least one font is listed; without it the next check would pass on
    // empty output. Three times "no" in a row marks a font that is not embedded, not a subset and
    // has no Unicode map.
    const QString fonts = pdfTool(QStringLiteral("pdffonts"), {*path});
    QVERIFY2(fonts.contains(QStringLiteral("yes")), qPrintable(fonts));
    QVERIFY(!fonts.contains(QRegularExpression(QStringLiteral("\\bno\\s+no\\s+no\\b"))));
}

void TestAnalysisChartPdf::customerHeaderShowsTheCountrysFlag_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("flag");
    QTest::newRow("known") << "Germany" << true << true;
    QTest::newRow("not in the list") << "Atlantis" << true << false;
    QTest::newRow("list loading") << "Germany" << false << false;
}

void TestAnalysisChartPdf::customerHeaderShowsTheCountrysFlag()
{
    QFETCH(QString, country);
    QFETCH(bool, loaded);
    QFETCH(bool, flag);
    PdfCountriesSource source;
    CountryRemoteModel germany;
    germany.countryName = QStringLiteral("Germany");
    germany.iso2 = QStringLiteral("DE");
    CountryRemoteModel oman;
    oman.countryName = QStringLiteral("Oman");
    oman.iso2 = QStringLiteral("om");
    // Oman comes first, so a header that simply took the first entry would show the wrong flag and
    // fail the colour checks.
    source.countriesList = {oman, germany};
    source.current = loaded ? VDCountriesSource::State::loaded : VDCountriesSource::State::loading;
    VDCountriesSource::setShared(&source);
    AnalysisChartPdfExport::Inputs inputs;
    inputs.dimension = pdfDimension();
    inputs.customerName = QStringLiteral("Acme Trading");
    inputs.customerCountry = country;
    std::unique_ptr<QWidget> header(AnalysisChartPdfExport::buildCustomerHeader(inputs));
    // The shared source is a local object. It is withdrawn before the first check, because a
    // failing check returns at once and would leave the pointer dangling.
    VDCountriesSource::setShared(nullptr);
    auto *shown = header->findChild<QLabel *>(QStringLiteral("pdfCustomerFlag"));
    QCOMPARE(shown != nullptr, flag);
    // The country's name shows in every case.
    bool named = false;
    for (const QLabel *label : header->findChildren<QLabel *>())
        named = named || label->text() == country;
    QVERIFY(named);
    // Without a flag, shown is null and must not be used below.
    if (!flag)
        return;
    QCOMPARE(shown->size(), QSize(24, 16));
    // Black over red over gold, drawn at the document's ratio.
    const QImage image = shown->pixmap().toImage();
    // At least four pixels for each unit of width, so 96 or more for the 24 wide label, which
    // keeps the flag sharp in print.
    QVERIFY(image.width() >= 24 * 4);
    // One sixth and five sixths of the height are the middles of the top and bottom stripes: at a
    // height of 64, rows 10 and 53, well away from the stripe edges near 21 and 43.
    const QColor top = image.pixelColor(image.width() / 2, image.height() / 6);
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() * 5 / 6);
    QVERIFY2(top.lightnessF() < 0.3, qPrintable(top.name()));
    QVERIFY2(bottom.red() > 180 && bottom.green() > 140 && bottom.blue() < 100, qPrintable(bottom.name()));
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty()) {
        header->show();
        header->grab().save(folder + QStringLiteral("/pdf_customer_header.png"));
    }
}

QTEST_MAIN(TestAnalysisChartPdf)
#include "test_analysis_chart_pdf.moc"

// The bulk customer import's files: the text an uploaded workbook or text file adds, the limits
// that refuse a workbook, and the templates as another reader (unzip and an XML reader) sees them.
#include "core/app_exception.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_files.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_reading.h"
#include "xlsx_test_reader.h"
#include "xlsx_test_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The message of the AppException the file's reading fails with; empty when it reads.
QString uploadFailure(const QString &path)
{
    // Only AppException is turned into a message; an exception of another type leaves the helper
    // and fails the test by itself. The uploaded text is dropped, so callers learn only whether
    // and how the reading failed.
    try {
        (void)AddMultiCustomersFiles::uploadedText(path);
    } catch (const AppException &failure) {
        return failure.message();
    }
    return {};
}
} // namespace

class TestAddMultiCustomersFiles final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name and runs it once for each data row, so the
    // two names must change together.
    void workbookRowsBecomeBlocks_data();
    void workbookRowsBecomeBlocks();
    void refusedFiles_data();
    void refusedFiles();
    void workbookLimits();
    void templatesReadBack();

private:
    // One directory serves the whole run and is deleted with the test object. Files stay between
    // rows and slots, so a reused name such as rows.XLSX is overwritten, and a case that needs an
    // absent file must pick a name nothing else writes.
    QTemporaryDir m_dir;
};

void TestAddMultiCustomersFiles::workbookRowsBecomeBlocks_data()
{
    QTest::addColumn<bool>("inlined");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("text");
    const QStringList header = AddMultiCustomersFiles::templateHeaders();
    // Each case runs for both ways of storing cell text. The kind goes into the row name to keep
    // the names distinct.
    for (const bool inlined : {false, true}) {
        const char *kind = inlined ? "inline texts" : "shared texts";
        QTest::addRow("%s: the header alone adds nothing", kind) << inlined << QList<QStringList>{header} << QString();
        // Two of the five cells are empty and leave no blank line behind, since a blank line ends
        // a block. The ampersand also has to survive the XML escaping.
        QTest::addRow("%s: empty cells are left out", kind)
            << inlined << QList<QStringList>{header, {"Acme & Sons", "desk@acme.test", "", "", "India"}}
            << QStringLiteral("Acme & Sons\ndesk@acme.test\nIndia\n\n");
        // Twelve digits catch a detour through a double: QString::number with its default
        // precision would give 9.19877e+11. The second row has a single cell, so rows of unequal
        // length are covered too.
        QTest::addRow("%s: numbers as written, rows in order", kind)
            << inlined << QList<QStringList>{header, {"Acme", "", "", "", "", "", "919876543210"}, {"Bolt"}}
            << QStringLiteral("Acme\n919876543210\n\nBolt\n\n");
    }
}

void TestAddMultiCustomersFiles::workbookRowsBecomeBlocks()
{
    QFETCH(bool, inlined);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, text);
    // The upper-case suffix is deliberate: the kind of file has to be recognised whatever its
    // case.
    const QString path = m_dir.filePath(QStringLiteral("rows.XLSX"));
    QVERIFY(
        XlsxTestWriter::write(path, rows, inlined ? XlsxTestWriter::Texts::inlined : XlsxTestWriter::Texts::shared));
    QCOMPARE(AddMultiCustomersFiles::uploadedText(path), text);
    // With the header alone there is neither a block to read nor a rows.at(1), so the round trip
    // through the reader is checked only when text is expected.
    if (!text.isEmpty())
        QCOMPARE(AddMultiCustomersReading::read(text, {}).first().companyName, rows.at(1).first());
}

void TestAddMultiCustomersFiles::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("message");
    // The bytes FF and FE never occur in UTF-8, so the second line cannot be decoded.
    QTest::newRow("text that is not UTF-8")
        << "customers.txt" << QByteArray("Acme\n\xff\xfe\n") << false << "The file is not UTF-8 text";
    QTest::newRow("a workbook that is no archive")
        << "customers.xlsx" << QByteArray("not a zip") << false << "The workbook could not be read";
    // One byte over the limit is the smallest refused size. The content is no archive either, so
    // getting the size message shows that the size is checked before the archive is read.
    QTest::newRow("a workbook over 5 MB")
        << "big.xlsx" << QByteArray(AddMultiCustomersFiles::maxWorkbookBytes + 1, 'x') << false
        << "File size is greater than 5MB. Try compressing the file or reduce the file size";
    // The same bytes under a .txt name give an empty message, meaning success: the size limit
    // belongs to workbooks.
    QTest::newRow("a text file of any size is read")
        << "big.txt" << QByteArray(AddMultiCustomersFiles::maxWorkbookBytes + 1, 'x') << false << "";
    QTest::newRow("another kind of file") << "customers.csv" << QByteArray("Acme") << false << "Invalid file format";
    QTest::newRow("a text file that cannot be opened")
        << "locked.txt" << QByteArray("Acme") << true << "The file could not be opened";
    // These bytes are no archive, so the expected message separates a failed opening from a failed
    // parse.
    QTest::newRow("a workbook that cannot be opened")
        << "locked.xlsx" << QByteArray("Acme") << true << "The file could not be opened";
}

void TestAddMultiCustomersFiles::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unreadable);
    QFETCH(QString, message);
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (unreadable) {
        // Clearing every permission does not stop an account such as root from reading. The trial
        // opening detects that and skips just this data row.
        QVERIFY(file.setPermissions({}));
        if (file.open(QIODevice::ReadOnly))
            QSKIP("this account reads files without read permission");
    }
    QCOMPARE(uploadFailure(file.fileName()), message);
    // A path that does not exist has its own message, different from that of a file that exists
    // but cannot be opened.
    QCOMPARE(uploadFailure(m_dir.filePath(QStringLiteral("missing.txt"))), QStringLiteral("Something went wrong"));
}

void TestAddMultiCustomersFiles::workbookLimits()
{
    QList<QStringList> rows{AddMultiCustomersFiles::templateHeaders()};
    // The header is not counted: the header plus exactly maxWorkbookRows rows must still be
    // accepted.
    for (int i = 0; i < AddMultiCustomersFiles::maxWorkbookRows; ++i)
        rows.append({QStringLiteral("Company %1").arg(i)});
    const QString path = m_dir.filePath(QStringLiteral("limit.xlsx"));
    QVERIFY(XlsxTestWriter::write(path, rows));
    // Every block ends in a blank line, as in "Company 0\n\nCompany 1\n\n", so counting the double
    // line breaks counts the customers.
    QCOMPARE(AddMultiCustomersFiles::uploadedText(path).count(QStringLiteral("\n\n")),
             AddMultiCustomersFiles::maxWorkbookRows);
    rows.append({QStringLiteral("One too many")});
    QVERIFY(XlsxTestWriter::write(path, rows));
    QCOMPARE(uploadFailure(path), QStringLiteral("The file has more than 5,000 rows. Split it into smaller files"));
    // A workbook without sheets adds nothing.
    QVERIFY(XlsxTestWriter::write(path, rows, XlsxTestWriter::Texts::shared, false));
    // The row list is still one over the limit, so empty text instead of the row message shows
    // that no rows were read.
    QCOMPARE(AddMultiCustomersFiles::uploadedText(path), QString());
    // A small file whose sheet inflates far beyond any workbook is refused while it inflates; a
    // sheet that does not parse, and an archive without a workbook, say so.
    QVERIFY(XlsxTestWriter::writeRawSheet(path, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", {},
                                          AddMultiCustomersFiles::maxInflatedPartBytes + 1024 * 1024));
    // This rules out the check on the file's own size as the cause of the refusal that follows.
    QVERIFY(QFileInfo(path).size() < AddMultiCustomersFiles::maxWorkbookBytes);
    // The text names the limit the part passed, not the file's 5 MB.
    QCOMPARE(uploadFailure(path), QStringLiteral("File size excceded. Max file size: \u206850 MB\u2069"));
    // The c element is never closed, which makes the sheet malformed XML.
    QVERIFY(XlsxTestWriter::writeRawSheet(path, "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"));
    QCOMPARE(uploadFailure(path), QStringLiteral("The workbook could not be read"));
    {
        QFile::remove(path);
        QVERIFY(XlsxTestWriter::write(path, rows));
        // The same archive with its workbook part renamed holds no workbook.
        QFile archive(path);
        QVERIFY(archive.open(QIODevice::ReadWrite));
        QByteArray bytes = archive.readAll();
        // Without this check a writer that named the part differently would turn the replacement
        // into a no-op.
        QVERIFY(bytes.contains("xl/workbook.xml"));
        // The new name has the same length, so the offsets recorded in the zip directory stay
        // valid. All occurrences are replaced because a zip stores each name both before the entry
        // and in its central directory.
        bytes.replace("xl/workbook.xml", "xl/workbook.xmX");
        // Reading left the position at the end; without the seek the changed bytes would be
        // appended. Equal length means nothing old remains behind them.
        archive.seek(0);
        archive.write(bytes);
        archive.close();
        QCOMPARE(uploadFailure(path), QStringLiteral("The workbook could not be read"));
    }
}

void TestAddMultiCustomersFiles::templatesReadBack()
{
    // Nothing here creates this nested folder, so writeTemplate has to.
    const QString folder = m_dir.filePath(QStringLiteral("Downloads/new"));
    const QString workbook = AddMultiCustomersFiles::writeTemplate(folder, QStringLiteral("xlsx"));
    QCOMPARE(QFileInfo(workbook).fileName(), QStringLiteral("vtx_bulk_customers.xlsx"));
    XlsxTestReader reader;
    QVERIFY(reader.open(workbook));
    QCOMPARE(reader.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    QCOMPARE(reader.row(1), AddMultiCustomersFiles::templateHeaders());
    // The previous comparison uses the same function that supplies the headers; the literal count
    // also catches a column added or dropped there.
    QCOMPARE(reader.row(1).size(), 11);
    QVERIFY(reader.row(2).isEmpty());
    // Uploaded again, the template adds nothing.
    QCOMPARE(AddMultiCustomersFiles::uploadedText(workbook), QString());
    // A taken name gives "name (2)", and the first file stays as it was.
    const QString second = AddMultiCustomersFiles::writeTemplate(folder, QStringLiteral("xlsx"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("vtx_bulk_customers (2).xlsx"));
    QVERIFY(reader.open(workbook));

    const QString text = AddMultiCustomersFiles::writeTemplate(folder, QStringLiteral("txt"));
    // The workbooks already in the folder do not count as taken names: numbering depends on the
    // full name, suffix included.
    QCOMPARE(QFileInfo(text).fileName(), QStringLiteral("vtx_bulk_customers.txt"));
    const QString sample = AddMultiCustomersFiles::uploadedText(text);
    QCOMPARE(sample, AddMultiCustomersFiles::templateSampleBlock());
    const QList<CustomerInfoEntity> read = AddMultiCustomersReading::read(sample, {});
    QCOMPARE(read.size(), 1);
    // Literal values check that each line of the sample lands in the right field, which comparing
    // the text with templateSampleBlock cannot show.
    QCOMPARE(read.first().companyName, QStringLiteral("Acme Trading LLC"));
    QCOMPARE(read.first().primaryEmail, QStringLiteral("sales@acme-trading.com"));
    QCOMPARE(read.first().companyWebsite, QStringLiteral("www.acme-trading.com"));
    QCOMPARE(read.first().personName, QStringLiteral("John Smith"));
    QCOMPARE(QFileInfo(AddMultiCustomersFiles::writeTemplate(folder, QStringLiteral("txt"))).fileName(),
             QStringLiteral("vtx_bulk_customers (2).txt"));

    try {
        (void)AddMultiCustomersFiles::writeTemplate(folder, QStringLiteral("csv"));
        // Without this line the test would pass if writeTemplate accepted the unknown kind and
        // returned normally.
        QFAIL("another kind was written");
    } catch (const AppException &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Something went wrong"));
    }
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAddMultiCustomersFiles)
#include "test_add_multi_customers_files.moc"

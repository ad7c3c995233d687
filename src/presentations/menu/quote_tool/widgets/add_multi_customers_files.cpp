/*
 * Turns an uploaded text file or workbook into plain text and writes the templates a user can fill
 * in. uploadedText() picks the way by file suffix; a workbook goes on to workbookBlocks(), which
 * opens it as a zip archive, follows the workbook part to its first sheet, resolves the cells
 * through the shared strings and joins each row into a block. The helpers report failure by
 * throwing, so whoever holds the archive handle has to close it on that path too. writeTemplate()
 * uses plain file output for text and a library loaded on demand for workbooks.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_files.h"

#include "core/app_exception.h"
#include "functions/file_operations.h"
#include "l10n/text_accessors.h"
#include "platform/lazy_library.h"
#include "presentations/xlsxwriter_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <minizip/unzip.h>
#include <xlsxwriter.h>

QString AddMultiCustomersFiles::inflatedPartTooLargeText()
{
    // The limit, in the language's digits, isolated so that it keeps its place in right-to-left text.
    const QString limit = QLocale().formattedDataSize(maxInflatedPartBytes, 0, QLocale::DataSizeTraditionalFormat);
    // The traditional format counts in steps of 1024 and still writes MB, so 50 * 1024 * 1024
    // bytes read as 50 MB. U+2068 opens the isolate and U+2069 closes it; without the second it
    // would run on to the end of the paragraph.
    return Tr::constantFileSizeExcceded() + QStringLiteral(". ") + Tr::constantMaxFileSize() + QStringLiteral(": ")
           + QChar(0x2068) + limit + QChar(0x2069);
}

namespace {

// Does not return, so callers may use a value right after testing it. The default text is fetched
// at each call and so follows the language in use then.
[[noreturn]] void bulkFileFailure(const QString &message = Tr::messageBannerSomethingWentWrong())
{
    throw AppUnknownException(message, 404, QString());
}

// The workbook writer's functions used here, from its library opened when a template is first
// written.
struct BulkWorkbookWriter {
    // decltype only takes the function's type from the header. It does not call the function or
    // need its symbol when linking.
    decltype(&workbook_new) newWorkbook;
    decltype(&workbook_add_worksheet) addWorksheet;
    decltype(&worksheet_write_string) writeString;
    decltype(&workbook_close) closeWorkbook;
};

// The writer; the file failure when its library cannot be opened.
const BulkWorkbookWriter &bulkWorkbookWriter()
{
    // Static because the function pointers below point into this library and must not outlive it.
    static LazyLibrary xlsxwriter(QStringLiteral(VTX_XLSXWRITER_LIBRARY_FILE));
    try {
        // When this initialisation throws, the static does not count as initialised, so the next
        // call tries it again.
        static const BulkWorkbookWriter writer{
            VTX_LAZY_FUNCTION(xlsxwriter, workbook_new), VTX_LAZY_FUNCTION(xlsxwriter, workbook_add_worksheet),
            VTX_LAZY_FUNCTION(xlsxwriter, worksheet_write_string), VTX_LAZY_FUNCTION(xlsxwriter, workbook_close)};
        return writer;
    } catch (const std::runtime_error &error) {
        // The library's own error goes to the log only; the user gets the general text.
        qWarning("%s", error.what());
        bulkFileFailure();
    }
}

[[noreturn]] void bulkUnreadableWorkbook()
{
    bulkFileFailure(Tr::constantTheWorkbookCouldNotBeRead());
}

// One entry of the archive; none when it is missing. An entry that inflates beyond the cap is
// refused as it is read, whatever its packed size.
std::optional<QByteArray> bulkZipEntry(unzFile zip, const QString &name)
{
    // An entry that is missing and one that cannot be opened give the same result. The caller
    // decides what that means: the workbook and sheet parts are required, the relationships and
    // shared strings are not.
    if (unzLocateFile(zip, name.toUtf8().constData(), 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray bytes;
    char buffer[16384];
    int read = 0;
    bool tooLarge = false;
    // The read gives the number of bytes, 0 at the end and a negative value on an error, so the
    // loop also ends on a failure and the sign has to be looked at afterwards.
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        // Tested before appending, so the buffer does not grow past the cap; a part of exactly
        // that size is still accepted.
        if (bytes.size() + read > AddMultiCustomersFiles::maxInflatedPartBytes) {
            tooLarge = true;
            break;
        }
        bytes.append(buffer, read);
    }
    const bool failed = read < 0;
    // The entry is closed before either failure is thrown. The archive itself stays open for
    // workbookBlocks() to close.
    unzCloseCurrentFile(zip);
    if (tooLarge)
        bulkFileFailure(AddMultiCustomersFiles::inflatedPartTooLargeText());
    if (failed)
        bulkUnreadableWorkbook();
    return bytes;
}

// The texts of the shared strings, a rich text's runs joined.
QStringList bulkSharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (reader.isStartElement() && inItem && reader.name() == QLatin1String("t")) {
            // Adds to the text so far, because one item may hold several runs: "Acme " and "LLC"
            // become "Acme LLC".
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("si")) {
            // Appended even when empty: cells refer to these texts by position, and a skipped item
            // would shift the ones after it.
            strings.append(current);
            inItem = false;
        }
    }
    // atEnd() is also true after a parse error, so only this test tells a complete part from a
    // broken one.
    if (reader.hasError())
        bulkUnreadableWorkbook();
    return strings;
}

// The first sheet's part in the archive, by the workbook's first sheet and its relationship;
// the usual name when either cannot be followed.
QString bulkFirstSheetPath(unzFile zip)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    const std::optional<QByteArray> workbook = bulkZipEntry(zip, QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        bulkUnreadableWorkbook();
    QString relation;
    bool anySheet = false;
    for (QXmlStreamReader reader(*workbook); !reader.atEnd();) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("sheet")) {
            anySheet = true;
            // name() leaves out the namespace prefix, so "r:id" matches whatever prefix the file
            // uses, while "sheetId" does not.
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                if (attribute.name() == QLatin1String("id"))
                    relation = attribute.value().toString();
            break;
        }
    }
    // An empty path means that there is no sheet, and workbookBlocks() then gives an empty text
    // instead of failing.
    if (!anySheet)
        return {};
    const std::optional<QByteArray> relations = bulkZipEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (relation.isEmpty() || !relations)
        return fallback;
    for (QXmlStreamReader reader(*relations); !reader.atEnd();) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship"))
            continue;
        if (reader.attributes().value(QLatin1String("Id")) != relation)
            continue;
        QString target = reader.attributes().value(QLatin1String("Target")).toString();
        // An absolute target starts at the archive's root, but entry names have no leading slash:
        // "/xl/worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
        if (target.startsWith(QLatin1Char('/')))
            return target.mid(1);
        // Other targets are relative to the workbook's folder: "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml", and cleanPath() resolves any "..".
        return QDir::cleanPath(QStringLiteral("xl/") + target);
    }
    return fallback;
}

// The cells of each row of a sheet in column order, rows in sheet order.
QList<QStringList> bulkSheetRows(const QByteArray &xml, const QStringList &strings)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    // Sorted by column, so the cells come out in order however the file lists them. Gaps are not
    // filled: a row with only A and C gives two texts.
    QMap<int, QString> cells;
    bool inRow = false;
    int nextColumn = 0;
    // Reads the letters as a number in base 26 with A as 1, then makes it zero-based: "B7" gives
    // 1, "AA3" gives 1 * 26 + 1 - 1 = 26. A reference without letters gives -1, which the caller
    // raises to 0.
    const auto columnOf = [](QStringView reference) {
        int column = 0;
        for (const QChar c : reference) {
            if (!c.isLetter())
                break;
            column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
        }
        return column - 1;
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("row")) {
            inRow = true;
            cells.clear();
            nextColumn = 0;
            // Only finished rows are counted at this point. A header and 5000 data rows make 5001,
            // so the failure comes when one more row starts.
            if (rows.size() > AddMultiCustomersFiles::maxWorkbookRows)
                bulkFileFailure(Tr::constantTheFileHasMoreThan5000RowsSplitItIntoSmallerFiles());
        } else if (reader.isEndElement() && reader.name() == QLatin1String("row")) {
            rows.append(QStringList(cells.cbegin(), cells.cend()));
            inRow = false;
        } else if (inRow && reader.isStartElement() && reader.name() == QLatin1String("c")) {
            const QString reference = reader.attributes().value(QLatin1String("r")).toString();
            // A cell without a reference takes the column after the previous cell, or the first
            // one in a new row.
            const int at = reference.isEmpty() ? nextColumn : std::max(0, columnOf(reference));
            nextColumn = at + 1;
            const QString type = reader.attributes().value(QLatin1String("t")).toString();
            QString value;
            // Reads on to the cell's own end tag, so the outer loop does not see what is inside.
            // Only the value and inline text are collected; a formula's text is passed over.
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isEndElement() && reader.name() == QLatin1String("c"))
                    break;
                if (reader.isStartElement()
                    && (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t")))
                    value += reader.readElementText();
            }
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // An index that is no number or lies outside the list gives an empty text, which
                // workbookBlocks() later leaves out.
                value = ok ? strings.value(index) : QString();
            } else if (type == QLatin1String("b")) {
                // Booleans are stored as 1 or 0. Types without a branch here, plain numbers among
                // them, keep the text as stored.
                value = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            }
            cells.insert(at, value);
        }
    }
    if (reader.hasError())
        bulkUnreadableWorkbook();
    return rows;
}

} // namespace

QString AddMultiCustomersFiles::uploadedText(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        bulkFileFailure();
    const QString name = info.fileName();
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        // This limits the packed file before it is opened; maxInflatedPartBytes limits each part
        // once unpacked. A file of exactly 5 MB passes.
        if (info.size() > maxWorkbookBytes)
            bulkFileFailure(Tr::constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize());
        return workbookBlocks(path);
    }
    if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        bulkFileFailure(Tr::constantInvalidFileFormat());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        bulkFileFailure(Tr::constantTheFileCouldNotBeOpened());
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding happens on conversion to QString, so the text has to be made before hasError()
    // can tell anything.
    const QString text = decoder(file.readAll());
    if (decoder.hasError())
        bulkFileFailure(Tr::constantTheFileIsNotUtf8Text());
    return text;
}

QString AddMultiCustomersFiles::workbookBlocks(const QString &path)
{
    // unzOpen64() gives null both for a file it cannot open and for one that is no archive. This
    // probe separates the two so that each gets its own text, and it is closed again before the
    // archive is opened.
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly))
        bulkFileFailure(Tr::constantTheFileCouldNotBeOpened());
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        bulkUnreadableWorkbook();
    // Declared outside the try block so that the rows remain once the archive is closed.
    QList<QStringList> rows;
    try {
        // An archive without a workbook is refused; a workbook without sheets adds nothing.
        const QString sheet = bulkFirstSheetPath(zip);
        if (!sheet.isEmpty()) {
            const std::optional<QByteArray> sheetXml = bulkZipEntry(zip, sheet);
            if (!sheetXml)
                bulkUnreadableWorkbook();
            // A workbook with only numbers or inline texts may have no shared strings, so their
            // absence is no failure.
            const std::optional<QByteArray> shared = bulkZipEntry(zip, QStringLiteral("xl/sharedStrings.xml"));
            rows = bulkSheetRows(*sheetXml, shared ? bulkSharedStrings(*shared) : QStringList());
        }
    } catch (...) {
        // The handle is a plain C one that nothing else closes. The exception then goes on
        // unchanged, with its text.
        unzClose(zip);
        throw;
    }
    unzClose(zip);
    QString out;
    // Starts at 1 to leave out the header, whose texts are not looked at. A sheet with only a
    // header gives an empty text.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        QStringList kept;
        for (const QString &cell : std::as_const(rows.at(i)))
            if (!cell.isEmpty())
                kept.append(cell);
        // A row of "Acme", an empty cell and "Oman" becomes the lines "Acme" and "Oman" followed
        // by a blank line.
        out += kept.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
    }
    return out;
}

// The order is the column order: writeTemplate() puts each text in the column of its position.
QStringList AddMultiCustomersFiles::templateHeaders()
{
    return {QStringLiteral("Company Name"),    QStringLiteral("Primary Email"), QStringLiteral("Secondary Email"),
            QStringLiteral("Company Website"), QStringLiteral("Country"),       QStringLiteral("Contact Person"),
            QStringLiteral("Telephone"),       QStringLiteral("Mobile"),        QStringLiteral("WhatsApp"),
            QStringLiteral("Designation"),     QStringLiteral("Address")};
}

// One value per line, the same shape workbookBlocks() gives a row.
QString AddMultiCustomersFiles::templateSampleBlock()
{
    return QStringLiteral("Acme Trading LLC\n"
                          "sales@acme-trading.com\n"
                          "accounts@acme-trading.com\n"
                          "www.acme-trading.com\n"
                          "+91 9876543210\n"
                          "John Smith\n");
}

QString AddMultiCustomersFiles::writeTemplate(const QString &folder, const QString &kind)
{
    // The kind also becomes the file's suffix, so it is checked before the folder is created.
    if (kind != QLatin1String("xlsx") && kind != QLatin1String("txt"))
        bulkFileFailure();
    if (!QDir().mkpath(folder))
        bulkFileFailure();
    const QString name = FileOperations::freeFileName(folder, QStringLiteral("vtx_bulk_customers.") + kind);
    const QString path = QDir(folder).absoluteFilePath(name);
    if (kind == QLatin1String("txt")) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(templateSampleBlock().toUtf8()) < 0)
            bulkFileFailure();
        return path;
    }
    // Reached only for a workbook, so the text template works without the library.
    const BulkWorkbookWriter &writer = bulkWorkbookWriter();
    lxw_workbook *workbook = writer.newWorkbook(QFile::encodeName(path).constData());
    if (!workbook)
        bulkFileFailure();
    lxw_worksheet *sheet = writer.addWorksheet(workbook, nullptr);
    const QStringList headers = templateHeaders();
    for (int column = 0; sheet && column < headers.size(); ++column)
        writer.writeString(sheet, 0, static_cast<lxw_col_t>(column), headers.at(column).toUtf8().constData(), nullptr);
    // Closing is what writes the file and frees the workbook, so it has to happen even when no
    // sheet could be added.
    const bool closed = writer.closeWorkbook(workbook) == LXW_NO_ERROR;
    if (!sheet || !closed) {
        // Removes whatever was written, so that a failed attempt leaves no broken template behind.
        QFile::remove(path);
        bulkFileFailure();
    }
    return path;
}

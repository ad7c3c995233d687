/*
 * Turns rows of catalog data into an .xlsx workbook and turns an uploaded .xlsx back into rows.
 * The export kind picks the column list, and those column names become the heading row, which is
 * what the reader later uses to name each value. Writing goes through libxlsxwriter, while reading
 * unpacks two parts of the zip with minizip and parses their XML directly. Both directions work
 * through a file in a temporary directory that goes away when the call returns. Stock, weight and
 * carton columns count as figures: they are written as numbers and checked strictly on reading,
 * while other columns pass through as text.
 */
#include "download_price_workbook.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>

#include <unzip.h>
#include <xlsxwriter.h>

namespace DownloadPriceWorkbook {

namespace {

// The row's key for a column: the request names the UAE stock "dubai_qty", the reply "uae_stock".
QString rowKeyOf(const QString &column)
{
    if (column == QLatin1String("uae_stock"))
        return QStringLiteral("dubai_qty");
    return column;
}

// Decides how a column is treated in both directions: make() writes it as a number and read()
// validates it. Part codes are left out, so a code made of digits such as "00123" stays text and
// keeps its leading zeros.
bool isFigure(const QString &column)
{
    static const QStringList figures{"uae_stock",   "uae_office",    "uae_wh",         "transit_to_uae",
                                     "china_stock", "transit_to_cn", "india_qty",      "transit_to_in",
                                     "carton_qty",  "carton_weight", "product_weight", "green",
                                     "red"};
    return figures.contains(column);
}

// No part of an uploaded workbook is inflated beyond this, however small the upload.
constexpr qsizetype maxInflatedPart = 50 * 1024 * 1024;

// Kept apart because read() reacts differently to each: a workbook may lack the shared strings
// part, but a broken one is refused, and an oversized part gets its own message.
enum class EntryState { read, missing, broken, tooLarge };

// Appends the unpacked entry to data in pieces of up to 8 KB. After any result but read, data may
// hold only part of the entry and must not be used.
EntryState zipEntry(unzFile zip, const char *name, QByteArray &data)
{
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return EntryState::missing;
    char buffer[8192];
    int read = 0;
    bool tooLarge = false;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        // Tested before appending, on the bytes really unpacked, so data never grows past the
        // limit whatever size the archive declares.
        if (data.size() + read > maxInflatedPart) {
            tooLarge = true;
            break;
        }
        data.append(buffer, read);
    }
    unzCloseCurrentFile(zip);
    if (tooLarge)
        return EntryState::tooLarge;
    // unzReadCurrentFile gives 0 at the end of the entry and a negative value on an error, so the
    // sign of the last read tells a complete entry from a damaged one.
    return read < 0 ? EntryState::broken : EntryState::read;
}

QString columnLetters(const QString &reference)
{
    QString letters;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        letters += c.toUpper();
    }
    return letters;
}

// Zero-based column of a cell reference, read as a base-26 number with A as 1. For "AB12", A gives
// 1, B gives 1 * 26 + 2 = 28, and the result is 27. A reference without leading letters gives -1.
int columnIndexOf(const QString &reference)
{
    int index = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        index = index * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return index - 1;
}

} // namespace

// The order of each list is the order of the columns in the sheet. An unknown kind gives no list,
// which make() answers with an empty result.
std::optional<QStringList> columnsOf(const QString &exportKind)
{
    static const QHash<QString, QStringList> kinds{
        {"import_price_excel", {"part_code", "gpl", "discount"}},
        {"import_stock_excel",
         {"part_code", "uae_stock", "uae_office", "uae_wh", "transit_to_uae", "china_stock", "transit_to_cn",
          "india_qty", "transit_to_in"}},
        {"import_dubai_stock_excel", {"part_code", "uae_stock", "uae_office", "uae_wh", "transit_to_uae"}},
        {"import_china_stock_excel", {"part_code", "china_stock", "transit_to_cn"}},
        {"import_color_stock_excel", {"part_code", "green", "red"}},
        {"import_carton_excel", {"part_code", "carton_qty", "carton_weight", "product_weight"}},
        {"bb_excel", {"part_code", "main_category", "sub_category2_new", "one_line_des"}},
        {"tbs_excel", {"part_code", "main_category", "sub_category2_new", "one_line_des"}},
        {"ict_excel", {"part_code", "main_category", "sub_category2_new", "one_line_des"}},
    };
    const auto it = kinds.constFind(exportKind);
    if (it == kinds.cend())
        return std::nullopt;
    return *it;
}

QString sheetNameOf(const QString &exportKind)
{
    static const QHash<QString, QString> names{{"import_price_excel", "Prices"},
                                               {"import_stock_excel", "Stocks"},
                                               {"import_dubai_stock_excel", "Dubai Stock"},
                                               {"import_china_stock_excel", "China Stock"},
                                               {"import_color_stock_excel", "Stock Color"},
                                               {"import_carton_excel", "Carton"},
                                               {"bb_excel", "BB"},
                                               {"tbs_excel", "TBS"},
                                               {"ict_excel", "ICT"}};
    return names.value(exportKind, QStringLiteral("Sheet1"));
}

// Returns an empty array on any failure. Row values must be JSON strings, since toString() gives
// an empty string for a JSON number and the cell would be left out.
QByteArray make(const QString &exportKind, const QJsonArray &rows)
{
    const std::optional<QStringList> columns = columnsOf(exportKind);
    QTemporaryDir dir;
    if (!columns || !dir.isValid())
        return {};
    const QByteArray path = dir.filePath(QStringLiteral("download_price.xlsx")).toLocal8Bit();
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetNameOf(exportKind).toUtf8().constData());
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *figure = workbook_add_format(book);
    format_set_num_format(figure, "#,##0.##");
    for (int c = 0; c < columns->size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns->at(c).toUtf8().constData(), bold);
    worksheet_freeze_panes(sheet, 1, 0);
    // Row 0 holds the headings, so data starts at 1.
    lxw_row_t r = 1;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        for (int c = 0; c < columns->size(); ++c) {
            const QString text = row.value(rowKeyOf(columns->at(c))).toString().trimmed();
            // A blank value writes no cell at all, but the row still counts, so rows.at(n) always
            // lands on sheet row n + 1.
            if (text.isEmpty())
                continue;
            bool ok = false;
            const double n = text.toDouble(&ok);
            // Both conditions are needed: a figure column holding something like "n/a" falls back
            // to text, and a number in a text column stays text.
            if (ok && isFigure(columns->at(c)))
                worksheet_write_number(sheet, r, lxw_col_t(c), n, figure);
            else
                worksheet_write_string(sheet, r, lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
        ++r;
    }
    // Closing is what writes the file to disk and frees the workbook with its formats, so it has
    // to come before the file is read back.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// All or nothing: the first bad figure or unreadable part returns no rows and a message, even when
// earlier rows were good. Only the part named sheet1.xml is read, and its first row is taken as
// the headings.
ReadResult read(const QByteArray &bytes)
{
    const QString unreadable = QStringLiteral("The workbook could not be read");
    const QString tooLarge = QStringLiteral("The workbook is too large: a part of it unpacks to more than 50 MB");
    QTemporaryDir dir;
    if (!dir.isValid())
        return {{}, unreadable};
    const QString path = dir.filePath(QStringLiteral("upload.xlsx"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {{}, unreadable};
    // Flushes the bytes to disk before minizip opens the same file by its path.
    out.close();
    unzFile zip = unzOpen(path.toLocal8Bit().constData());
    if (!zip)
        return {{}, unreadable};
    QByteArray strings;
    QByteArray sheet;
    // Once the strings part is too large the sheet is not unpacked at all. The missing state given
    // to it then has no effect, because the size check below comes before the check for unreadable
    // parts.
    const EntryState stringsState = zipEntry(zip, "xl/sharedStrings.xml", strings);
    const EntryState sheetState =
        stringsState == EntryState::tooLarge ? EntryState::missing : zipEntry(zip, "xl/worksheets/sheet1.xml", sheet);
    unzClose(zip);
    if (stringsState == EntryState::tooLarge || sheetState == EntryState::tooLarge)
        return {{}, tooLarge};
    // A workbook without shared strings is accepted, as its cells may hold only numbers or inline
    // text. The sheet itself must be there and complete.
    if (sheetState != EntryState::read || stringsState == EntryState::broken)
        return {{}, unreadable};
    QStringList shared;
    if (stringsState == EntryState::read) {
        QXmlStreamReader xml(strings);
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
                // Rich text splits one string over several "t" elements, one per run, so they are
                // joined: "SW" and "-100" become "SW-100".
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                // Appended even when empty, because cells refer to these strings by position and a
                // skipped one would shift all that follow.
                shared.append(current);
                inItem = false;
            }
        }
        if (xml.hasError())
            return {{}, unreadable};
    }
    // Each cell as read: its column, its text, and whether it held a formula without a value or
    // an error.
    struct Cell {
        int column = -1;
        QString letters;
        QString text;
        bool formulaWithoutValue = false;
        bool error = false;
    };
    struct Row {
        QString number;
        QList<Cell> cells;
    };
    QList<Row> cells;
    QXmlStreamReader xml(sheet);
    Cell cell;
    QString type;
    bool hasValue = false;
    bool hasFormula = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            cells.append({xml.attributes().value(QLatin1String("r")).toString(), {}});
            // A row without its own number gets its place among the rows read so far, counted from
            // 1, so error messages can still name it.
            if (cells.last().number.isEmpty())
                cells.last().number = QString::number(cells.size());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const QString reference = xml.attributes().value(QLatin1String("r")).toString();
            // Starts from a fresh cell, so neither text nor flags carry over from the one before.
            cell = Cell{columnIndexOf(reference), columnLetters(reference), {}, false, false};
            type = xml.attributes().value(QLatin1String("t")).toString();
            hasValue = hasFormula = false;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("f")) {
            hasFormula = true;
            // Skips the formula's own text; the result that the spreadsheet program stored beside
            // it, in "v", is what gets used.
            xml.skipCurrentElement();
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            // "v" holds a stored value or a shared string index, and "t" holds inline text.
            cell.text = xml.readElementText();
            hasValue = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c") && !cells.isEmpty()) {
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = cell.text.toInt(&ok);
                // Refuses an index outside the list, which also covers a cell pointing to a shared
                // string when the workbook has no such part.
                if (!ok || index < 0 || index >= shared.size())
                    return {{}, unreadable};
                cell.text = shared.at(index);
            }
            // Without this flag a formula with no stored result would look like an empty cell, and
            // the figure would be silently left unchanged.
            cell.formulaWithoutValue = hasFormula && !hasValue;
            cell.error = type == QLatin1String("e");
            cells.last().cells.append(cell);
        }
    }
    if (xml.hasError() || cells.isEmpty())
        return {{}, unreadable};
    // Keyed by column index rather than by place in the row, since blank cells may be absent from
    // the XML and later cells would otherwise get the wrong heading.
    QHash<int, QString> header;
    for (const Cell &c : cells.first().cells)
        header.insert(c.column, c.text.trimmed());
    ReadResult result;
    for (qsizetype r = 1; r < cells.size(); ++r) {
        QMap<QString, QString> row;
        for (const Cell &c : cells.at(r).cells) {
            if (!header.contains(c.column))
                continue;
            const QString column = header.value(c.column);
            if (!isFigure(column)) {
                // Text is passed on untrimmed and unchecked, even when empty, so an empty text
                // cell still puts its key in the row.
                row.insert(column, c.text);
                continue;
            }
            // A figure is a plain number of zero or more; an empty cell leaves the figure as it is.
            const QString where = QStringLiteral("Row %1, column %2 (%3): ").arg(cells.at(r).number, c.letters, column);
            // The message prefix reads like "Row 3, column D (uae_wh): ", using the sheet's own
            // row number and letters so the user can find the cell.
            if (c.formulaWithoutValue)
                return {{}, where + QStringLiteral("the formula has no value")};
            if (c.error)
                return {{}, where + QStringLiteral("the cell holds the error %1").arg(c.text)};
            const QString text = c.text.trimmed();
            if (text.isEmpty())
                continue;
            bool ok = false;
            const double figure = text.toDouble(&ok);
            if (!ok || !std::isfinite(figure))
                return {{}, where + QStringLiteral("\"%1\" is not a number").arg(text)};
            if (figure < 0)
                return {{}, where + QStringLiteral("%1 is below zero").arg(text)};
            // Keeps the text as typed in the sheet, only trimmed, instead of a reformatted number.
            row.insert(column, text);
        }
        // Drops rows that gave no values, such as one holding only blank figure cells.
        if (!row.isEmpty())
            result.rows.append(row);
    }
    return result;
}

} // namespace DownloadPriceWorkbook

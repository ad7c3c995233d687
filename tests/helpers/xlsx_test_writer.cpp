/*
 * Builds minimal .xlsx packages as XML text and packs them with minizip. Both writers remove the
 * old file, create the zip, add the parts in turn and close the zip whatever happened before; a
 * failed step makes the result false. write() collects the shared strings while it makes the
 * cells, so the strings part can only be put together after the sheet. writeRawSheet() takes the
 * sheet's XML as given and streams the padding in pieces, so a huge sheet needs little memory.
 */
#include "xlsx_test_writer.h"

#include <QFile>
#include <QRegularExpression>

#include <zip.h>

namespace {

QString xlsxTestEscaped(const QString &text)
{
    // The ampersand has to go first: replaced last, it would turn the &lt; made from a < into
    // &amp;lt;. Quotes stay as they are, since the result is used as element text, not in
    // attributes.
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString xlsxTestColumn(int column)
{
    // Column letters have no zero digit, hence the n - 1 in both places. Column 25 gives Z; column
    // 26 starts with n = 27, which gives A, then n = 1, which gives another A: AA.
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

bool xlsxTestAdd(zipFile zip, const char *name, const QByteArray &bytes)
{
    if (zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
        != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip, bytes.constData(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The entry is closed even when the write failed, so that the zip can still be closed; the
    // close stands left of && so that it is not skipped.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

} // namespace

bool XlsxTestWriter::write(const QString &path, const QList<QStringList> &rows, Texts texts, bool withSheet)
{
    QFile::remove(path);
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)";
    QByteArray workbook =
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    // rId7 leads through the relationships to worksheets/data.xml, so a reader must follow them to
    // find the sheet; XlsxTestReader, which expects sheet1.xml, refuses such a file. Without this
    // element the sheet's part is still packed, but the workbook names no sheet.
    if (withSheet)
        workbook += R"(<sheet name="Customers" sheetId="1" r:id="rId7"/>)";
    workbook += "</sheets></workbook>";
    const QByteArray relations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="worksheet" Target="worksheets/data.xml"/></Relationships>)";
    QStringList shared;
    QString sheet = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)");
    // A double holds 15-digit whole numbers exactly. Longer ones, signs and decimals are written
    // as texts, while "007" becomes a number cell with its zeros.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d{1,15}$"));
    for (int r = 0; r < rows.size(); ++r) {
        sheet += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString text = rows.at(r).at(c);
            // The cell is left out, but the column still counts: {"a", "", "b"} in the first row
            // gives A1 and C1.
            if (text.isEmpty())
                continue;
            const QString ref = xlsxTestColumn(c) + QString::number(r + 1);
            if (wholeNumber.match(text).hasMatch())
                sheet += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, text);
            else if (texts == Texts::inlined)
                sheet += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                             .arg(ref, xlsxTestEscaped(text));
            else {
                // The index is the list's size before the append, so the first text gets 0. Equal
                // texts get an entry each.
                sheet += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(shared.size());
                shared.append(text);
            }
        }
        sheet += QStringLiteral("</row>");
    }
    sheet += QStringLiteral("</sheetData></worksheet>");
    QString strings = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    for (const QString &text : std::as_const(shared))
        strings += QStringLiteral("<si><t>%1</t></si>").arg(xlsxTestEscaped(text));
    strings += QStringLiteral("</sst>");
    // The first failure stops the chain, and the remaining parts are not added. The strings part
    // is written for inline texts too, then without entries.
    const bool ok = xlsxTestAdd(zip, "[Content_Types].xml", types) && xlsxTestAdd(zip, "xl/workbook.xml", workbook)
                    && xlsxTestAdd(zip, "xl/_rels/workbook.xml.rels", relations)
                    && xlsxTestAdd(zip, "xl/worksheets/data.xml", sheet.toUtf8())
                    && xlsxTestAdd(zip, "xl/sharedStrings.xml", strings.toUtf8());
    // zipClose() comes first so that it runs after a failure as well: it writes the zip's
    // directory and frees the handle.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool XlsxTestWriter::writeRawSheet(const QString &path, const QByteArray &sheetData, const QStringList &shared,
                                   qint64 padding)
{
    QFile::remove(path);
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)";
    const QByteArray workbook =
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray relations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    QString strings = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    // These texts are escaped, unlike the sheet data, whose cells refer to them by position from
    // 0.
    for (const QString &text : shared)
        strings += QStringLiteral("<si><t>%1</t></si>").arg(xlsxTestEscaped(text));
    strings += QStringLiteral("</sst>");
    bool ok = xlsxTestAdd(zip, "[Content_Types].xml", types) && xlsxTestAdd(zip, "xl/workbook.xml", workbook)
              && xlsxTestAdd(zip, "xl/_rels/workbook.xml.rels", relations)
              && xlsxTestAdd(zip, "xl/sharedStrings.xml", strings.toUtf8());
    // The sheet goes in as several writes to one open entry, which xlsxTestAdd() does not offer.
    // The fast level limits the time that a large padding takes.
    ok = ok
         && zipOpenNewFileInZip(zip, "xl/worksheets/sheet1.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_BEST_SPEED)
                == ZIP_OK;
    if (ok) {
        const QByteArray head =
            QByteArray(
                R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)")
            + sheetData;
        ok = zipWriteInFileInZip(zip, head.constData(), static_cast<unsigned>(head.size())) == ZIP_OK;
        const QByteArray blanks(1024 * 1024, ' ');
        // The last piece is cut to what is left: 2.5 MiB go out as 1, 1 and 0.5 MiB. `left` then
        // drops to -0.5 MiB, so the loop tests for more than zero, not for unequal.
        for (qint64 left = padding; ok && left > 0; left -= blanks.size())
            ok = zipWriteInFileInZip(zip, blanks.constData(), static_cast<unsigned>(qMin<qint64>(left, blanks.size())))
                 == ZIP_OK;
        // Blanks between the last row and this end tag are mere white space, so the XML stays
        // well-formed.
        const QByteArray tail = "</sheetData></worksheet>";
        ok = ok && zipWriteInFileInZip(zip, tail.constData(), static_cast<unsigned>(tail.size())) == ZIP_OK;
        // Reached only when the entry was opened, and closes it even after a failed write.
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

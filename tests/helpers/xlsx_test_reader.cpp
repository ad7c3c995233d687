/*
 * Unpacks four parts of an .xlsx package and joins them into cells that a test can compare. Shared
 * strings and styles are parsed before the sheet, because its cells refer to them by index. The
 * sheet names come from the workbook part, while the cells come from the fixed entry sheet1.xml,
 * whatever the relationships say. open() adds to the names and cells already held, so each file
 * needs a reader of its own.
 */
#include "xlsx_test_reader.h"

#include <QMap>
#include <QXmlStreamReader>

#include <unzip.h>

namespace {

// A missing entry and an empty one both come back as empty bytes.
QByteArray zipEntry(unzFile zip, const char *name)
{
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return {};
    QByteArray bytes;
    char buffer[8192];
    int read = 0;
    // The call returns 0 at the end and a negative value on an error, so a damaged entry yields
    // the bytes read up to there.
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, read);
    unzCloseCurrentFile(zip);
    return bytes;
}

QString builtinFormat(int id)
{
    // Built-in formats are known by id alone and need no entry in styles.xml, hence this table. An
    // id outside it, such as 14, gives "builtin 14".
    static const QMap<int, QString> formats{{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
    return formats.value(id, QStringLiteral("builtin %1").arg(id));
}

} // namespace

bool XlsxTestReader::open(const QString &path)
{
    unzFile zip = unzOpen(path.toLocal8Bit().constData());
    if (!zip)
        return false;
    const QByteArray workbook = zipEntry(zip, "xl/workbook.xml");
    const QByteArray shared = zipEntry(zip, "xl/sharedStrings.xml");
    const QByteArray styles = zipEntry(zip, "xl/styles.xml");
    const QByteArray sheet = zipEntry(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);
    // Shared strings and styles may be missing: their loops then find no elements, and the cells
    // fall back to "General" and not bold.
    if (workbook.isEmpty() || sheet.isEmpty())
        return false;

    for (QXmlStreamReader xml(workbook); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            m_sheets.append(xml.attributes().value(QLatin1String("name")).toString());
    }
    QStringList strings;
    for (QXmlStreamReader xml(shared); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            QString text;
            // Formatted text is split into several <t> runs, which are joined: "Ab" and "c" give
            // "Abc". An empty <si> is appended too, since cells count positions. The atEnd() test
            // ends the loop on cut-off XML, which would otherwise spin.
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("si"))
                   && !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                    text += xml.readElementText();
            }
            strings.append(text);
        }
    }
    QMap<int, QString> customFormats;
    QList<bool> boldFonts;
    QList<QPair<int, int>> xfs; // number format id, font id
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("numFmt")) {
            customFormats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                 xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("font")) {
            // Fonts are numbered by their position, so each one adds an entry, bold or not.
            bool bold = false;
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("font"))
                   && !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == QLatin1String("b"))
                    bold = true;
            }
            boldFonts.append(bold);
        } else if (xml.name() == QLatin1String("cellXfs")) {
            // Only the xf records in here count. cellStyleXfs holds xf elements as well, and
            // taking those in would shift the index that a cell's style gives.
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
                   && !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == QLatin1String("xf"))
                    xfs.append({xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                xml.attributes().value(QLatin1String("fontId")).toInt()});
            }
        }
    }
    for (QXmlStreamReader xml(sheet); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("pane")
            && xml.attributes().value(QLatin1String("state")) == QLatin1String("frozen")) {
            // In a frozen pane ySplit counts rows; in a merely split one it is a distance, hence
            // the test of the state.
            m_frozenRows = xml.attributes().value(QLatin1String("ySplit")).toInt();
        } else if (xml.name() == QLatin1String("c")) {
            const QString reference = xml.attributes().value(QLatin1String("r")).toString();
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            // A cell without the attribute gives 0, the first style.
            const int style = xml.attributes().value(QLatin1String("s")).toInt();
            Cell cell;
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
                   && !xml.atEnd()) {
                if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")))
                    cell.text = xml.readElementText();
            }
            // For this type the value is an index: 2 stands for the third shared string. An index
            // past the end gives an empty text.
            if (type == QLatin1String("s"))
                cell.text = strings.value(cell.text.toInt());
            // The type defaults to a number, so a styled cell without a value also counts as one.
            cell.isNumber = type.isEmpty() || type == QLatin1String("n");
            // A style of 3 with xfs[3] = (164, 1) takes custom format 164 and the boldness of the
            // second font.
            if (style >= 0 && style < xfs.size()) {
                const int format = xfs.at(style).first;
                cell.numberFormat =
                    customFormats.contains(format) ? customFormats.value(format) : builtinFormat(format);
                cell.bold = boldFonts.value(xfs.at(style).second, false);
            } else {
                cell.numberFormat = QStringLiteral("General");
            }
            m_cells.insert(reference, cell);
        }
    }
    return true;
}

QStringList XlsxTestReader::row(int number) const
{
    QStringList texts;
    int last = -1;
    // Columns A to Z are looked at, no further. A missing cell before the last one found gives an
    // empty text: A1 and C1 alone give three texts. A row without cells leaves `last` at -1, and
    // so an empty list.
    for (int c = 0; c < 26; ++c) {
        const QString reference = QChar(u'A' + c) + QString::number(number);
        texts.append(m_cells.value(reference).text);
        if (m_cells.contains(reference))
            last = c;
    }
    return texts.mid(0, last + 1);
}

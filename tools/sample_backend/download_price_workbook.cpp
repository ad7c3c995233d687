#include "download_price_workbook.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>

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

bool isFigure(const QString &column)
{
    static const QStringList figures{"uae_stock", "uae_office", "uae_wh", "transit_to_uae", "china_stock", "transit_to_cn",
                                     "india_qty", "transit_to_in", "carton_qty", "carton_weight", "product_weight",
                                     "green", "red"};
    return figures.contains(column);
}

std::optional<QByteArray> zipEntry(unzFile zip, const char *name)
{
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray data;
    char buffer[8192];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, read);
    unzCloseCurrentFile(zip);
    if (read < 0)
        return std::nullopt;
    return data;
}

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

std::optional<QStringList> columnsOf(const QString &exportKind)
{
    static const QHash<QString, QStringList> kinds{
        {"import_price_excel", {"part_code", "gpl", "discount"}},
        {"import_stock_excel", {"part_code", "uae_stock", "uae_office", "uae_wh", "transit_to_uae", "china_stock",
                                "transit_to_cn", "india_qty", "transit_to_in"}},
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
    static const QHash<QString, QString> names{
        {"import_price_excel", "Prices"},        {"import_stock_excel", "Stocks"},
        {"import_dubai_stock_excel", "Dubai Stock"}, {"import_china_stock_excel", "China Stock"},
        {"import_color_stock_excel", "Stock Color"}, {"import_carton_excel", "Carton"},
        {"bb_excel", "BB"}, {"tbs_excel", "TBS"}, {"ict_excel", "ICT"}};
    return names.value(exportKind, QStringLiteral("Sheet1"));
}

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
    lxw_row_t r = 1;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        for (int c = 0; c < columns->size(); ++c) {
            const QString text = row.value(rowKeyOf(columns->at(c))).toString().trimmed();
            if (text.isEmpty())
                continue;
            bool ok = false;
            const double n = text.toDouble(&ok);
            if (ok && isFigure(columns->at(c)))
                worksheet_write_number(sheet, r, lxw_col_t(c), n, figure);
            else
                worksheet_write_string(sheet, r, lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
        ++r;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::optional<QList<QMap<QString, QString>>> read(const QByteArray &bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("upload.xlsx"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return std::nullopt;
    out.close();
    unzFile zip = unzOpen(path.toLocal8Bit().constData());
    if (!zip)
        return std::nullopt;
    const std::optional<QByteArray> strings = zipEntry(zip, "xl/sharedStrings.xml");
    const std::optional<QByteArray> sheet = zipEntry(zip, "xl/worksheets/sheet1.xml");
    unzClose(zip);
    if (!sheet)
        return std::nullopt;
    QStringList shared;
    if (strings) {
        QXmlStreamReader xml(*strings);
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                shared.append(current);
                inItem = false;
            }
        }
        if (xml.hasError())
            return std::nullopt;
    }
    QList<QList<QPair<int, QString>>> cells;
    QXmlStreamReader xml(*sheet);
    QString reference, type, value;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            cells.append(QList<QPair<int, QString>>());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            reference = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            value.clear();
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            value = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c") && !cells.isEmpty()) {
            QString text = value;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= shared.size())
                    return std::nullopt;
                text = shared.at(index);
            }
            cells.last().append(QPair<int, QString>(columnIndexOf(reference), text));
        }
    }
    if (xml.hasError() || cells.isEmpty())
        return std::nullopt;
    QHash<int, QString> header;
    for (const auto &cell : cells.first())
        header.insert(cell.first, cell.second.trimmed());
    QList<QMap<QString, QString>> rows;
    for (qsizetype r = 1; r < cells.size(); ++r) {
        QMap<QString, QString> row;
        for (const auto &cell : cells.at(r))
            if (header.contains(cell.first))
                row.insert(header.value(cell.first), cell.second);
        if (!row.isEmpty())
            rows.append(row);
    }
    return rows;
}

} // namespace DownloadPriceWorkbook

/*
 * Has libxlsxwriter write the rows to a file in a temporary folder and returns that file's bytes.
 */
#include "xlsx_library_workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

QByteArray xlsxLibraryWorkbook(const QList<QStringList> &rows)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QByteArray path = dir.filePath(QStringLiteral("book.xlsx")).toLocal8Bit();
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows.at(r).at(c).toUtf8().constData(), nullptr);
    // The library assembles the file on closing, so write errors show up here and reading has to
    // come after it. Closing also frees the book, on failure too.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

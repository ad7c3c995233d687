#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes small workbooks for tests of readers: one sheet (or none), each row's cells from column A
// on, texts through the shared strings or inline, a text that is a whole number as a number
// cell, an empty text as a missing cell.
class XlsxTestWriter final {
public:
    enum class Texts { shared, inlined };
    // False when the file could not be written.
    static bool write(const QString &path, const QList<QStringList> &rows, Texts texts = Texts::shared,
                      bool withSheet = true);
    // A workbook whose one sheet, "xl/worksheets/sheet1.xml", holds `sheetData` (the XML inside
    // <sheetData>) as it stands, followed by `padding` blanks: a small file that inflates to as
    // much as asked.
    static bool writeRawSheet(const QString &path, const QByteArray &sheetData, const QStringList &shared = {},
                              qint64 padding = 0);
};

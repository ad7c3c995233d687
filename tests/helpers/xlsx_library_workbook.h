#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A workbook written by the spreadsheet library itself (one sheet, texts only), as the back-end
// and the users' own programs make them. Empty when it could not be written.
[[nodiscard]] QByteArray xlsxLibraryWorkbook(const QList<QStringList> &rows);

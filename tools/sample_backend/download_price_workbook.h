#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The download-price workbooks the back-end makes and reads back: one sheet per kind, a bold,
// frozen header row of the wire keys the upload reads, quantities as numbers.
namespace DownloadPriceWorkbook {

// The export kinds ("import_stock_excel" …) and the columns (wire keys) of each; none for an
// unknown kind.
[[nodiscard]] std::optional<QStringList> columnsOf(const QString &exportKind);
[[nodiscard]] QString sheetNameOf(const QString &exportKind);
// The workbook of the rows for the kind; empty when it could not be written.
[[nodiscard]] QByteArray make(const QString &exportKind, const QJsonArray &rows);

// What reading an uploaded workbook gave: its rows, or the reason it was refused.
struct ReadResult {
    QList<QMap<QString, QString>> rows;
    QString failure; // empty when the workbook was read
};

// The first sheet of a workbook: its rows, each the header row's keys to the cell texts (numbers
// as their shortest text). Refused, with the reason: bytes that are no workbook this reader
// understands, a part that unpacks to more than 50 MB, and a figure column's cell that holds a
// formula without a value, an error, a text or a number below zero (named by row and column).
// An empty figure cell is left out of its row.
[[nodiscard]] ReadResult read(const QByteArray &bytes);

} // namespace DownloadPriceWorkbook

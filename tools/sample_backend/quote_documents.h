#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The documents of a saved quote, made from the quote as the app posted it: a PDF page (or
// pages) and a one-sheet workbook, each with the lines and the grand total.
namespace QuoteDocuments {

[[nodiscard]] QByteArray pdf(const QString &quoteNo, const QJsonObject &quote);
// Empty when the workbook could not be written.
[[nodiscard]] QByteArray workbook(const QString &quoteNo, const QJsonObject &quote);

} // namespace QuoteDocuments

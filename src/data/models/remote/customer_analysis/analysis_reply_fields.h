#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// Reads shared by the analysis replies.
namespace AnalysisReplyFields {

// A number or absent: missing and null give none; a whole or a decimal number is read as it
// was sent; any other type fails with ReplyFormatError naming `record` and the key.
[[nodiscard]] std::optional<double> number(const QJsonObject &object, const QString &key, const char *record);

// The reply's "date_range" as one text: none when absent or null; otherwise an object whose
// "start_date" and "end_date" are texts or null: none without either, the one given, or both
// joined with " - " as the server wrote them.
[[nodiscard]] std::optional<QString> getDateRange(const QJsonObject &reply);

} // namespace AnalysisReplyFields

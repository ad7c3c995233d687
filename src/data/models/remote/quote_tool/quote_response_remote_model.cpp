/*
 * Reads a saved quote's document from its reply object; all three texts are required, so one
 * missing or of another type fails the record.
 */
#include "quote_response_remote_model.h"

#include "data/models/remote/reply_reader.h"

QuoteResponseRemoteModel QuoteResponseRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "The quote document";
    QuoteResponseRemoteModel m;
    m.quoteNo = ReplyReader::requiredText(map, QStringLiteral("quote_no"), record);
    m.fileName = ReplyReader::requiredText(map, QStringLiteral("file_name"), record);
    m.file = ReplyReader::requiredText(map, QStringLiteral("file"), record);
    return m;
}

/*
 * Reads an account manager; id and designation are read only to have their types checked.
 */
#include "customer_analysis_am_remote_model.h"

#include "data/models/remote/reply_reader.h"

CustomerAnalysisAMRemoteModel CustomerAnalysisAMRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "CustomerAnalysisAMRemoteModel";
    (void)ReplyReader::text(map, QStringLiteral("id"), record);
    (void)ReplyReader::text(map, QStringLiteral("designation"), record);
    // Filled by position, so this order must match the member declarations; all four share one
    // type, so a swap would compile unnoticed.
    return {ReplyReader::text(map, QStringLiteral("name"), record),
            ReplyReader::text(map, QStringLiteral("email"), record),
            ReplyReader::text(map, QStringLiteral("whatsapp"), record),
            ReplyReader::text(map, QStringLiteral("mobile"), record)};
}

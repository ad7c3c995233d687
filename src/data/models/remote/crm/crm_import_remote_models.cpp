/*
 * Reads three CRM replies into plain records: the personal data with its labels, one
 * like-duplicate lead, and the result of a lead import. Each fromMap stands alone and keeps
 * nothing between calls.
 */
#include "crm_import_remote_models.h"

#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kCrmPersonalRecord = "The CRM personal data";
constexpr const char *kCrmLikeDuplicateRecord = "A like-duplicate lead";
constexpr const char *kCrmImportRecord = "The lead import result";
} // namespace

CrmUserPersonalDataRemoteModel CrmUserPersonalDataRemoteModel::fromMap(const QJsonObject &map)
{
    // The array is asked for first and the result dropped: the call is there for its check, so
    // that a missing or mistyped "labels" fails whatever recordList would make of it.
    const QString key = QStringLiteral("labels");
    (void)ReplyReader::requiredArray(map, key, kCrmPersonalRecord);
    return {ReplyReader::recordList<CrmLabelRemoteModel>(map, key)};
}

CrmLikeDuplicateLeadRemoteModel CrmLikeDuplicateLeadRemoteModel::fromMap(const QJsonObject &map)
{
    using namespace ReplyReader;
    const auto loose = [&map](const char *key) { return looseText(map, QLatin1String(key)); };
    // Filled by position, so this order must match the struct's fields; neighbours share a type
    // and a swap would still compile.
    return {requiredText(map, QStringLiteral("id"), kCrmLikeDuplicateRecord),
            requiredText(map, QStringLiteral("company_name"), kCrmLikeDuplicateRecord),
            loose("country"),
            loose("country_iso2"),
            loose("email"),
            loose("am_name"),
            loose("remark")};
}

CrmImportBulkLeadsResponseModel CrmImportBulkLeadsResponseModel::fromMap(const QJsonObject &map)
{
    using namespace ReplyReader;
    const auto count = [&map](const char *key) { return textForm(map, QLatin1String(key)); };
    CrmImportBulkLeadsResponseModel m;
    m.message = requiredText(map, QStringLiteral("message"), kCrmImportRecord);
    m.validCount = count("valid_count");
    m.invalidCount = count("invalid_count");
    // The space in this key is part of it; an underscore there would look up another member.
    m.likelyDuplicateCount = count("likely duplicate_count");
    m.duplicateCount = count("duplicate_count");
    m.file = requiredText(map, QStringLiteral("file"), kCrmImportRecord);
    return m;
}

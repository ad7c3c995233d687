/*
 * Reads one CRM label object; the short overload supplies its own date reader and the other does
 * the work.
 */
#include "crm_label_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kCrmLabelRecord = "A CRM label";
} // namespace

CrmLabelRemoteModel CrmLabelRemoteModel::fromMap(const QJsonObject &map)
{
    ReplyDates dates(ReplyDates::Reading::eachTime);
    return fromMap(map, dates);
}

CrmLabelRemoteModel CrmLabelRemoteModel::fromMap(const QJsonObject &map, ReplyDates &dates)
{
    using namespace ReplyReader;
    CrmLabelRemoteModel m;
    // A missing id is folded into an empty string, so callers cannot tell it from an id sent as an
    // empty text.
    m.labelId = valueText(map, QStringLiteral("label_id")).value_or(QString());
    m.amId = valueText(map, QStringLiteral("am_id")).value_or(QString());
    m.labelName = requiredText(map, QStringLiteral("label_name"), kCrmLabelRecord);
    m.labelRed = decimal(map, QStringLiteral("label_red"));
    m.isGlobal = flag(map, QStringLiteral("is_global"));
    m.labelBlue = decimal(map, QStringLiteral("label_blue"));
    m.labelGreen = decimal(map, QStringLiteral("label_green"));
    m.labelAlpha = decimal(map, QStringLiteral("label_alpha"));
    (void)dates.requiredDate(map, QStringLiteral("created_at"), kCrmLabelRecord);
    // Reached only when "created_at" was readable: the read above is made for its failure, and its
    // value is dropped.
    return m;
}

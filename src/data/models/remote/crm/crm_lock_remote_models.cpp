/*
 * Reads the user's lock settings and the lock-limit table, which has a global row and one row per
 * member of "ams". As a QJsonObject does not keep the sent order, fromResponse takes the keys'
 * order from the raw body and hands it to fromMap. That order only arranges the rows; their values
 * come from the parsed object.
 */
#include "crm_lock_remote_models.h"

#include "data/models/remote/json_key_order.h"
#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kCrmLockSettingsRecord = "The lock settings";
constexpr const char *kCrmLockRowRecord = "A lock-limit row";
constexpr const char *kCrmLockTableRecord = "The lock-limit table";
} // namespace

CrmLockSettingsModel CrmLockSettingsModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::textForm;
    (void)ReplyReader::requiredText(map, QStringLiteral("name"), kCrmLockSettingsRecord);
    const auto t = [&map](const char *key) { return textForm(map, QLatin1String(key)); };
    // Filled by position, four to a status: limit, count, relock limit, current count. The order
    // must match the struct, whose twelve fields share one type.
    return {t("po_lock_limit"),       t("po_count"),       t("po_relock_limit"),       t("curr_po_count"),
            t("quoted_lock_limit"),   t("quoted_count"),   t("quoted_relock_limit"),   t("curr_quoted_count"),
            t("prospect_lock_limit"), t("prospect_count"), t("prospect_relock_limit"), t("curr_prospect_count")};
}

CrmSingleCountAndLockLimitModel CrmSingleCountAndLockLimitModel::fromMap(const QJsonObject &map, const QString &key)
{
    using ReplyReader::textForm;
    const auto t = [&map](const char *member) { return textForm(map, QLatin1String(member)); };
    // Just the three plain counts fall back to "0". Limits, relock limits and the "curr_" counts
    // stay empty, so a missing limit is not mistaken for a limit of 0.
    const auto count = [&t](const char *member) { return t(member).value_or(QStringLiteral("0")); };
    CrmSingleCountAndLockLimitModel m;
    m.key = key;
    m.name = ReplyReader::requiredText(map, QStringLiteral("name"), kCrmLockRowRecord);
    m.poLockLimit = t("po_lock_limit");
    m.poCount = count("po_count");
    m.poRelockLimit = t("po_relock_limit");
    m.quotedLockLimit = t("quoted_lock_limit");
    m.quotedCount = count("quoted_count");
    m.quotedRelockLimit = t("quoted_relock_limit");
    m.prospectLockLimit = t("prospect_lock_limit");
    m.prospectCount = count("prospect_count");
    m.prospectRelockLimit = t("prospect_relock_limit");
    m.currPoCount = t("curr_po_count");
    m.currQuotedCount = t("curr_quoted_count");
    m.currProspectCount = t("curr_prospect_count");
    return m;
}

CrmLockLimitResponseModel CrmLockLimitResponseModel::fromMap(const QJsonObject &map, const QStringList &amsOrder)
{
    using namespace ReplyReader;
    const QString globalKey = QStringLiteral("global");
    const QString amsKey = QStringLiteral("ams");
    CrmLockLimitResponseModel m;
    m.global = CrmSingleCountAndLockLimitModel::fromMap(requiredObject(map, globalKey, kCrmLockTableRecord), globalKey);
    const QJsonObject ams = requiredObject(map, amsKey, kCrmLockTableRecord);
    QStringList keys;
    // Keys that "ams" lacks are dropped and a repeated one counts at its first place. With members
    // a, b, c and the order c, x, a, c this gives c, a; the next loop adds b.
    for (const QString &key : amsOrder)
        if (ams.contains(key) && !keys.contains(key))
            keys.append(key);
    // Keeps rows from being lost when the order is empty or incomplete; with no order at all,
    // every row comes from here, sorted by key.
    for (auto it = ams.begin(); it != ams.end(); ++it)
        if (!keys.contains(it.key()))
            keys.append(it.key());
    for (const QString &key : std::as_const(keys))
        m.ams.append({key, CrmSingleCountAndLockLimitModel::fromMap(objectElement(ams.value(key), amsKey), key)});
    return m;
}

CrmLockLimitResponseModel CrmLockLimitResponseModel::fromResponse(const QJsonObject &response, const QByteArray &body)
{
    // The path must lead to the same "ams" object that `response` holds. When no order is found an
    // empty list is passed on, so the table is still read, with its rows sorted by key.
    const std::optional<QStringList> order =
        JsonKeyOrder::ofObject(body, {QStringLiteral("response"), QStringLiteral("ams")});
    return fromMap(response, order.value_or(QStringList()));
}

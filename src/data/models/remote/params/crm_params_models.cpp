/*
 * Turns the CRM request records into form fields. Most records start from the three identity
 * fields and append their own, so the order of the set() calls matters; the bulk import puts the
 * identity last instead. Plain lists and the filter become JSON through Qt's classes. Label texts
 * are put together by hand, since QJsonObject sorts its keys and would lose the member order, and
 * their colour channels share one number format.
 */
#include "crm_params_models.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>

namespace {

QString crmJsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString crmJsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A JSON string literal ("…" with escapes).
QString crmJsonString(const QString &text)
{
    // QJsonDocument takes only an array or an object at its top, so the text is wrapped in a
    // one-element array and the brackets are cut off again: a"b becomes ["a\"b"], and without its
    // first and last character "a\"b".
    const QString wrapped = crmJsonText(QJsonArray{text});
    return wrapped.mid(1, wrapped.size() - 2);
}

// Flags travel as the texts "1" and "0", not as true and false.
QString crmBool(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

RequestFields crmWithIdentity(const CrmIdentityParams &identity)
{
    return identity.toMap();
}

// The identity and one page of a searched list: "skip", "limit" and, when it holds more than
// blanks, the trimmed "search".
RequestFields crmPageOf(const CrmIdentityParams &identity, int skip, int limit, const std::optional<QString> &search)
{
    // The identity comes first, so callers append their own fields after the paging ones.
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("skip"), QString::number(skip));
    f.set(QStringLiteral("limit"), QString::number(limit));
    if (search && !search->trimmed().isEmpty())
        f.set(QStringLiteral("search"), search->trimmed());
    return f;
}

} // namespace

CrmIdentityParams CrmIdentityParams::fromProfile(const std::optional<LoginProfileLocalModel> &profile)
{
    // A profile without its general part counts like no profile: the result holds three empty
    // texts, and toMap() still sends all three keys.
    if (!profile || !profile->general)
        return {};
    const auto &g = *profile->general;
    return {g.partnerId.value_or(QString()), g.userId.value_or(QString()), g.role.value_or(QString())};
}

RequestFields CrmIdentityParams::toMap() const
{
    return {
        {QStringLiteral("partner_id"), partnerId}, {QStringLiteral("user_id"), userId}, {QStringLiteral("role"), role}};
}

QJsonObject CrmCustomerListFilterApiParamModel::toMap() const
{
    QJsonArray alerts;
    if (releaseLockAlert)
        alerts.append(QStringLiteral("crm_release_lock_alert"));
    return {{QStringLiteral("notification_alert"), alerts}};
}

RequestFields CrmCustomerListApiParamsModel::toMap() const
{
    RequestFields f = crmPageOf(identity, skip, limit, search);
    f.setPresent(QStringLiteral("reminder_status"), reminderStatus);
    f.setPresent(QStringLiteral("sort"), sort);
    f.set(QStringLiteral("customer_status"), customerStatus);
    // Both status lists are sent even when nothing is selected, as "[]", unlike the optional
    // fields above.
    f.set(QStringLiteral("sub_customer_status"), crmJsonText(QJsonArray::fromStringList(subCustomerStatus)));
    f.set(QStringLiteral("label_status"), crmJsonText(QJsonArray::fromStringList(labelStatus)));
    f.set(QStringLiteral("filter"), crmJsonText(filter.toMap()));
    return f;
}

RequestFields CrmCustomerApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("customer_id"), customerId);
    f.set(QStringLiteral("cust_type"), custType);
    return f;
}

RequestFields CrmFollowupListApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("page"), QString::number(page));
    f.set(QStringLiteral("customer_id"), customerId);
    f.set(QStringLiteral("cust_type"), custType);
    f.setPresent(QStringLiteral("am_id"), amId);
    return f;
}

RequestFields CrmAddFollowupApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("name"), name);
    f.set(QStringLiteral("customer_id"), customerId);
    f.set(QStringLiteral("cust_type"), custType);
    f.set(QStringLiteral("followup_status"), followupStatus.value_or(QString()));
    // The moment is converted before it is formatted, because the text carries no zone: 10:00 UTC
    // goes as 12:00 on a machine two hours ahead of UTC.
    f.set(QStringLiteral("schedule_date"),
          scheduleDate ? scheduleDate->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
    f.set(QStringLiteral("remark"), remark);
    return f;
}

RequestFields CrmLikeDuplicatesListApiParamsModel::toMap() const
{
    return crmPageOf(identity, skip, limit, search);
}

RequestFields CrmLikeDuplicateUpdateLeadApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("id"), crmJsonText(QJsonArray::fromStringList(ids)));
    f.set(QStringLiteral("action"),
          action == CrmLikeDuplicateUpdateLeadActionEnum::add ? QStringLiteral("add") : QStringLiteral("remove"));
    return f;
}

RequestFields CrmImportBulkLeadsParamsModel::toMap() const
{
    RequestFields f{{QStringLiteral("country"), country},
                    {QStringLiteral("country_iso2"), countryIso2},
                    {QStringLiteral("am_id"), amId}};
    // Merged after the record's own fields, which is what puts the identity last in this form.
    f.merge(identity.toMap());
    return f;
}

CrmColorChannels CrmColorChannels::of(const QColor &color)
{
    // The 16-bit channels QColor keeps: an 8-bit c is stored as c * 257, and (c * 257) / 65535
    // is the same rational as c / 255, so the division rounds to the same double.
    const QRgba64 rgba = color.rgba64();
    // A double, so that the divisions below are not integer ones, which would give 0 for every
    // channel short of full. For example, 109 is held as 28013, and 28013 / 65535 gives
    // 0.42745098039215684.
    constexpr double full = 65535.0;
    return {rgba.red() / full, rgba.green() / full, rgba.blue() / full, rgba.alpha() / full};
}

// Replaces the four channels together and leaves the label's scope and name as they are.
void CrmLabelLookParams::setColor(const QColor &color)
{
    const CrmColorChannels channels = CrmColorChannels::of(color);
    labelRed = channels.red;
    labelGreen = channels.green;
    labelBlue = channels.blue;
    labelAlpha = channels.alpha;
}

QString crmJsonStringText(const QString &text)
{
    return crmJsonString(text);
}

QString crmColorChannelText(double channel)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the length comes from result.ptr. The shortest form
    // of a double takes at most 24 characters, which the buffer holds with room to spare.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, channel);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // Only a bare whole number gets the suffix: "1" becomes "1.0" and "0" becomes "0.0". A text
    // with an exponent, such as "1e-05", is already a complete number that ".0" would break; the
    // letters n and i keep "nan" and "inf" out.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n'))
        && !text.contains(QLatin1Char('i')))
        text += QStringLiteral(".0");
    return text;
}

RequestFields CrmAddLabelApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("is_global"), crmBool(isGlobal));
    f.set(QStringLiteral("label_name"), labelName);
    f.set(QStringLiteral("label_red"), crmColorChannelText(labelRed));
    // Blue goes before green, here and in the update's JSON, although the members are declared
    // red, green, blue.
    f.set(QStringLiteral("label_blue"), crmColorChannelText(labelBlue));
    f.set(QStringLiteral("label_green"), crmColorChannelText(labelGreen));
    f.set(QStringLiteral("label_alpha"), crmColorChannelText(labelAlpha));
    QStringList entries;
    // One arg() call with both values replaces the markers in a single pass, so a "%2" inside a
    // customer id stays as it is; chained calls would substitute into it.
    for (const CRMSelectedLeadEntity &c : customers)
        entries.append(QStringLiteral("{\"customer_id\":%1,\"cust_type\":%2}")
                           .arg(crmJsonString(c.customerId), crmJsonString(c.customerType)));
    // The entries are finished JSON objects and are joined without further escaping; no customers
    // gives "[]".
    f.set(QStringLiteral("customers"), QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']'));
    return f;
}

QString CrmUpdateLabelSingleLabelDataApiParamsModel::toJson() const
{
    QStringList changes;
    for (const auto &c : customers)
        changes.append(QStringLiteral("{\"customer_id\":%1,\"cust_type\":%2,\"action\":%3}")
                           .arg(crmJsonString(c.customerId), crmJsonString(c.custType),
                                crmJsonString(c.add ? QStringLiteral("add") : QStringLiteral("remove"))));
    // A label without an id sends a bare null, not an empty text. The flag is a quoted "1" or "0",
    // while the channels stand unquoted, as in "is_global":"0","label_red":0.5. All eight values
    // go into one arg() call, so a percent sign in a label name is not taken for a marker.
    return QStringLiteral("{\"label_id\":%1,\"is_global\":%2,\"label_name\":%3,\"label_red\":%4,\"label_blue\":%5,"
                          "\"label_green\":%6,\"label_alpha\":%7,\"customers\":[%8]}")
        .arg(labelId ? crmJsonString(*labelId) : QStringLiteral("null"), crmJsonString(crmBool(isGlobal)),
             crmJsonString(labelName), crmColorChannelText(labelRed), crmColorChannelText(labelBlue),
             crmColorChannelText(labelGreen), crmColorChannelText(labelAlpha), changes.join(QLatin1Char(',')));
}

RequestFields CrmUpdateLabelsApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    QStringList entries;
    for (const auto &label : labels)
        entries.append(label.toJson());
    // Each entry is already JSON text from toJson(); quoting it again would turn the objects into
    // strings.
    f.set(QStringLiteral("labels"), QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']'));
    return f;
}

RequestFields CrmDeleteLabelApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    f.set(QStringLiteral("delete_labelid"), deleteLabelId);
    return f;
}

RequestFields CrmLockUnlockApiParamsModel::toMap() const
{
    // The customer's request, with what to do to its lock.
    RequestFields f = CrmCustomerApiParamsModel{identity, customerId, custType}.toMap();
    f.set(QStringLiteral("action"), lock ? QStringLiteral("lock") : QStringLiteral("unlock"));
    f.setPresent(QStringLiteral("lock_for"), lockFor);
    return f;
}

QJsonObject CrmSetSingleObjectLockLimitDataApiParamsModel::toMap() const
{
    // Only an absent limit becomes null; one that is given but empty stays an empty text. The lock
    // count is not optional and so is never null.
    const auto lowerOrNull = [](const std::optional<QString> &text) {
        return text ? QJsonValue(text->toLower()) : QJsonValue(QJsonValue::Null);
    };
    return {{key, QJsonObject{{QStringLiteral("lock_limit"), lowerOrNull(lockLimit)},
                              {QStringLiteral("relock_limit"), lowerOrNull(relockLimit)},
                              {QStringLiteral("lock_count"), lockCount.toLower()}}}};
}

RequestFields CrmSetLockLimitDataApiParamsModel::toMap() const
{
    RequestFields f = crmWithIdentity(identity);
    // Passed on without parsing: a trip through QJsonObject would sort the members to PO,
    // Prospect, Quoted.
    f.set(QStringLiteral("setdata_param"), setdataParam);
    return f;
}

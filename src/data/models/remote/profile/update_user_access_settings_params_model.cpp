/*
 * Turns the access rights chosen for a team member into request fields, with the rights themselves
 * packed into one JSON text. The list's toMap gathers keys and values in sending order, its toJson
 * writes them out in that order, and the outer toMap stores the text under "access_level_list".
 */
#include "update_user_access_settings_params_model.h"

#include <QJsonObject>

namespace {

// Scans from the front, so a repeated key is overwritten in place: with price 0 and edit_price 1
// held, inserting price 1 gives price 1, edit_price 1.
void accessSettingsInsert(OrderedJsonPairs &pairs, const QString &key, const QJsonValue &value)
{
    for (auto &pair : pairs) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    pairs.append({key, value});
}

} // namespace

QJsonObject UpdateUserAccessSettingsListSingleObjectParamsModel::toMap() const
{
    return {{QStringLiteral("view"), view}, {QStringLiteral("edit"), edit}};
}

OrderedJsonPairs UpdateUserAccessSettingsListParamsModel::toMap() const
{
    OrderedJsonPairs pairs;
// The lists have no separators between entries, so the semicolon has to be part of the macro.
#define VTX_ACCESS_SETTINGS_PUT(field, key) accessSettingsInsert(pairs, QStringLiteral(key), field);
    VTX_ACCESS_SETTINGS_LEADING(VTX_ACCESS_SETTINGS_PUT)
    for (const auto &column : priceColumns)
        accessSettingsInsert(pairs, column.first, column.second);
    VTX_ACCESS_SETTINGS_TRAILING(VTX_ACCESS_SETTINGS_PUT)
#undef VTX_ACCESS_SETTINGS_PUT
#define VTX_ACCESS_SETTINGS_PUT_PAIR(field, key) accessSettingsInsert(pairs, QStringLiteral(key), field.toMap());
    VTX_ACCESS_SETTINGS_MODULES(VTX_ACCESS_SETTINGS_PUT_PAIR)
#undef VTX_ACCESS_SETTINGS_PUT_PAIR
    return pairs;
}

QString UpdateUserAccessSettingsListParamsModel::toJson() const
{
    // Written by hand so that each module's object keeps "view" before "edit".
    QString text = QStringLiteral("{");
    const OrderedJsonPairs pairs = toMap();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const auto &[key, value] = pairs.at(i);
        QString member = orderedJsonObject({{key, 0}});
        // {"price":0} has 11 characters; taking 8 from index 1 drops the opening brace and the
        // final 0}, which leaves "price": for the real value.
        member = member.mid(1, member.size() - 3); // "key":
        text += member;
        if (value.isObject()) {
            const QJsonObject o = value.toObject();
            // QJsonObject keeps its keys sorted, which would put "edit" first, so the two values
            // are taken out and listed again in the wanted order.
            text += orderedJsonObject({{QStringLiteral("view"), o.value(QLatin1String("view"))},
                                       {QStringLiteral("edit"), o.value(QLatin1String("edit"))}});
        } else {
            text += QString::number(value.toInt());
        }
    }
    text += QLatin1Char('}');
    return text;
}

RequestFields UpdateUserAccessSettingsParamsModel::toMap() const
{
    return {{QStringLiteral("role"), role},
            {QStringLiteral("partner_id"), partnerId},
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("partner_name"), partnerName},
            {QStringLiteral("access_level_list"), accessLevelList.toJson()}};
}

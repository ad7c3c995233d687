/*
 * Reads the partner locator's filter choices from a JSON reply. fromMap() takes four lists of
 * texts through textList() and the countries through countryOf(), since a country is named by an
 * entry's key and not by its value. An unusable item is dropped with a warning and the rest is
 * kept, so a result can be shorter than the reply's list.
 */
#include "partner_locator_filters_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QDebug>
#include <QJsonArray>

namespace {

constexpr const char *filtersRecord = "The partner filters";

QStringList textList(const QJsonObject &map, const char *key)
{
    const QJsonArray list = ReplyReader::requiredArray(map, QLatin1String(key), filtersRecord);
    QStringList texts;
    texts.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (!value.isString()) {
            qWarning().noquote() << filtersRecord << ": an option of" << key << "is no text; dropped";
            continue;
        }
        texts.append(value.toString());
    }
    return texts;
}

} // namespace

std::optional<QString> PartnerLocatorFiltersRemoteModel::countryOf(const QJsonObject &entry, const QStringList &keys)
{
    // QJsonObject holds its keys sorted, so constBegin() gives the alphabetically first key. For
    // an entry written as "b" then "a" that is "a", while the key list passed in can still name
    // "b".
    const QString key = keys.isEmpty() ? (entry.isEmpty() ? QString() : entry.constBegin().key()) : keys.first();
    if (key.isEmpty() || !entry.contains(key))
        return std::nullopt;
    const QJsonValue value = entry.value(key);
    // Stays true for a number, a boolean or null, so these are dropped with the warning; an empty
    // text, list or object is dropped silently.
    bool empty = true;
    if (value.isString())
        empty = value.toString().isEmpty();
    else if (value.isArray())
        empty = value.toArray().isEmpty();
    else if (value.isObject())
        empty = value.toObject().isEmpty();
    else
        qWarning().noquote() << filtersRecord << ": a country's value is no text, list or object; dropped";
    if (empty)
        return std::nullopt;
    return key;
}

PartnerLocatorFiltersRemoteModel PartnerLocatorFiltersRemoteModel::fromMap(const QJsonObject &map,
                                                                           const QList<QStringList> &countryKeys)
{
    PartnerLocatorFiltersRemoteModel filters;
    filters.workSpecializations = textList(map, "work_specialization");
    filters.categoryIntersted = textList(map, "category_intersted");
    filters.partnership = textList(map, "partnership");
    filters.regions = textList(map, "regions");
    const QJsonArray countries = ReplyReader::requiredArray(map, QStringLiteral("countries"), filtersRecord);
    // The reply's key order is used only when it describes this very list.
    const bool ordered = countryKeys.size() == countries.size();
    // One index serves both lists, so countryKeys needs an element for each entry, even for those
    // dropped here as no object.
    for (qsizetype i = 0; i < countries.size(); ++i) {
        const QJsonValue element = countries.at(i);
        if (!element.isObject()) {
            qWarning().noquote() << filtersRecord << ": a country entry is no object; dropped";
            continue;
        }
        const QJsonObject entry = element.toObject();
        // With lists of different lengths an empty key list is passed, and countryOf() falls back
        // to the entry's own first key.
        if (const std::optional<QString> country = countryOf(entry, ordered ? countryKeys.at(i) : QStringList()))
            filters.countries.append(*country);
    }
    return filters;
}

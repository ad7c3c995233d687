#include "partner_locator_filters_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

namespace {

constexpr const char *filtersRecord = "The partner filters";

QStringList textList(const QJsonObject &map, const char *key)
{
    const QJsonArray list = ReplyReader::requiredArray(map, QLatin1String(key), filtersRecord);
    QStringList texts;
    texts.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (!value.isString())
            throw ReplyFormatError(std::string(filtersRecord) + ": \"" + key + "\" holds a value that is no text");
        texts.append(value.toString());
    }
    return texts;
}

} // namespace

std::optional<QString> PartnerLocatorFiltersRemoteModel::countryOf(const QJsonObject &entry)
{
    if (entry.isEmpty())
        return std::nullopt;
    // QJsonObject keeps its keys sorted, so the first key in the reply's order is the first one
    // read back from it; a country entry holds a single key.
    const auto first = entry.constBegin();
    const QString key = first.key();
    if (key.isEmpty())
        return std::nullopt;
    const QJsonValue value = first.value();
    bool empty = false;
    if (value.isString())
        empty = value.toString().isEmpty();
    else if (value.isArray())
        empty = value.toArray().isEmpty();
    else if (value.isObject())
        empty = value.toObject().isEmpty();
    else
        throw ReplyFormatError(std::string(filtersRecord) + ": a country's value is no text, list or object");
    if (empty)
        return std::nullopt;
    return key;
}

PartnerLocatorFiltersRemoteModel PartnerLocatorFiltersRemoteModel::fromMap(const QJsonObject &map)
{
    PartnerLocatorFiltersRemoteModel filters;
    filters.workSpecializations = textList(map, "work_specialization");
    filters.categoryIntersted = textList(map, "category_intersted");
    filters.partnership = textList(map, "partnership");
    filters.regions = textList(map, "regions");
    const QJsonArray countries = ReplyReader::requiredArray(map, QStringLiteral("countries"), filtersRecord);
    for (const QJsonValue &element : countries) {
        const QJsonObject entry = ReplyReader::objectElement(element, QStringLiteral("countries"));
        if (const std::optional<QString> country = countryOf(entry))
            filters.countries.append(*country);
    }
    return filters;
}

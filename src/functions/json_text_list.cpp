/*
 * Reads a JSON array of strings strictly: one number or null among the items rejects the whole
 * list, while an empty array gives an empty list rather than none.
 */
#include "json_text_list.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace JsonTextList {

std::optional<QStringList> of(const QJsonDocument &document)
{
    if (!document.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        texts.append(value.toString());
    }
    return texts;
}

} // namespace JsonTextList

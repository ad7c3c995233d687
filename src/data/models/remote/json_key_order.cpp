/*
 * Parses a reply body with simdjson and collects object keys as QStrings, in the order the text
 * has them. Both public functions parse the body anew and then walk `path` from the root, one by
 * recursion down to a list, the other by a loop down to an object. Malformed JSON and a path that
 * leads nowhere are both reported as nullopt.
 */
#include "json_key_order.h"

#include <simdjson.h>

#include <string_view>

namespace {

QString jsonKeyOrderText(std::string_view text)
{
    // The length is passed because a string_view need not end in a zero byte; a key that holds an
    // escaped zero character also stays whole.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value found by following `path` from `value`; the last occurrence of a repeated key counts.
std::optional<simdjson::dom::element> jsonKeyOrderAt(simdjson::dom::element value, const QStringList &path)
{
    std::optional<simdjson::dom::element> at = value;
    for (const QString &wanted : path) {
        simdjson::dom::object object;
        if (at->get_object().get(object) != simdjson::SUCCESS)
            return std::nullopt;
        std::optional<simdjson::dom::element> found;
        // There is no break on a match: in {"a":1,"a":2} the loop goes on and 2 replaces 1.
        for (const simdjson::dom::key_value_pair field : object)
            if (jsonKeyOrderText(field.key) == wanted)
                found = field.value;
        if (!found)
            return std::nullopt;
        at = found;
    }
    return at;
}

// The document's parser keeps an object's fields in the order of the text, repeated keys included.
std::optional<QList<QStringList>> jsonKeyOrderFollow(simdjson::dom::element value, const QStringList &path,
                                                     qsizetype depth)
{
    if (depth == path.size()) {
        simdjson::dom::array list;
        if (value.get_array().get(list) != simdjson::SUCCESS)
            return std::nullopt;
        QList<QStringList> elements;
        for (simdjson::dom::element element : list) {
            QStringList keys;
            simdjson::dom::object object;
            if (element.get_object().get(object) == simdjson::SUCCESS)
                for (const simdjson::dom::key_value_pair field : object)
                    keys.append(jsonKeyOrderText(field.key));
            // An element such as 5 adds an empty entry, so positions here match positions in the
            // reply's list. Repeated keys stay: {"b":1,"a":2,"b":3} gives b, a, b.
            elements.append(keys);
        }
        return elements;
    }
    simdjson::dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<QList<QStringList>> found;
    const QString &wanted = path.at(depth);
    // A later match overwrites an earlier result even with nullopt: if the last of two equal keys
    // leads to no list, the answer is none.
    for (const simdjson::dom::key_value_pair field : object)
        if (jsonKeyOrderText(field.key) == wanted)
            found = jsonKeyOrderFollow(field.value, path, depth + 1);
    return found;
}

} // namespace

namespace JsonKeyOrder {

std::optional<QList<QStringList>> ofListElements(const QByteArray &body, const QStringList &path)
{
    // Elements point into the parser's memory, so it must outlive the walk; the returned QStrings
    // are copies.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(body.constData(), static_cast<size_t>(body.size())).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    return jsonKeyOrderFollow(root, path, 0);
}

std::optional<QStringList> ofObject(const QByteArray &body, const QStringList &path)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(body.constData(), static_cast<size_t>(body.size())).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    const std::optional<simdjson::dom::element> found = jsonKeyOrderAt(root, path);
    simdjson::dom::object object;
    if (!found || found->get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    QStringList keys;
    for (const simdjson::dom::key_value_pair field : object) {
        const QString key = jsonKeyOrderText(field.key);
        // Unlike ofListElements, repeats are dropped: {"b":1,"a":2,"b":3} gives b, a.
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

} // namespace JsonKeyOrder

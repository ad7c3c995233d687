/*
 * Keeps a request's fields as an ordered list of name and value pairs. Plain values go through
 * set(), which keeps a name unique, while list items share one name ending in "[]" and are handled
 * as a group by setList(), values() and merge(). Lookups scan the list from the front.
 */
#include "request_fields.h"

#include "platform/http_client.h"

#include <QJsonDocument>
#include <QJsonObject>

RequestFields::RequestFields(std::initializer_list<QPair<QString, QString>> entries)
{
    // Going through set() settles repeated keys: a=1, b=2, a=3 ends as a=3, b=2.
    for (const auto &entry : entries)
        set(entry.first, entry.second);
}

RequestFields::RequestFields(const QList<QPair<QString, QString>> &entries)
{
    for (const auto &entry : entries)
        set(entry.first, entry.second);
}

RequestFields &RequestFields::set(const QString &key, const QString &value)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return *this;
        }
    }
    m_entries.append({key, value});
    return *this;
}

RequestFields &RequestFields::setPresent(const QString &key, const std::optional<QString> &value)
{
    // An absent value does not clear the field: one set earlier under this key stays.
    if (value)
        set(key, *value);
    return *this;
}

namespace {
// Shared by the list methods so that they agree on what a list entry is; merge() tells lists from
// plain fields by this ending alone.
const QString kListSuffix = QStringLiteral("[]");
}

RequestFields &RequestFields::setList(const QString &key, const QStringList &values)
{
    const QString name = key + kListSuffix;
    qsizetype at = -1;
    // Runs backwards so that a removal does not shift entries still to be checked. The last index
    // stored is the lowest one: with the list's items at 1 and 3, `at` ends as 1 and the new items
    // start there.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).first == name) {
            m_entries.removeAt(i);
            at = i;
        }
    }
    if (at < 0)
        at = m_entries.size();
    for (const QString &item : values)
        m_entries.insert(at++, {name, item});
    return *this;
}

QStringList RequestFields::values(const QString &key) const
{
    const QString name = key + kListSuffix;
    QStringList items;
    for (const auto &entry : m_entries)
        if (entry.first == name)
            items.append(entry.second);
    return items;
}

RequestFields &RequestFields::merge(const RequestFields &other)
{
    QStringList listsDone;
    for (const auto &entry : other.m_entries) {
        // Calling set() for each "[]" entry would overwrite the same field and keep only the last
        // item, so lists take the path below, once per key.
        if (!entry.first.endsWith(kListSuffix)) {
            set(entry.first, entry.second);
            continue;
        }
        const QString key = entry.first.chopped(kListSuffix.size());
        if (listsDone.contains(key))
            continue;
        listsDone.append(key);
        setList(key, other.values(key));
    }
    return *this;
}

bool RequestFields::contains(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QString RequestFields::value(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    // A missing key and an empty value look alike here; contains() tells them apart.
    return {};
}

QStringList RequestFields::keys() const
{
    QStringList list;
    for (const auto &entry : m_entries)
        list.append(entry.first);
    return list;
}

QString RequestFields::toJson() const
{
    QJsonObject object;
    for (const auto &entry : m_entries)
        object.insert(entry.first, entry.second);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void RequestFields::addTo(HttpForm &form) const
{
    for (const auto &entry : m_entries)
        form.add(entry.first, entry.second);
}

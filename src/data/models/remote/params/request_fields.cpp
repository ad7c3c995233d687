#include "request_fields.h"

#include "platform/http_client.h"

#include <QJsonDocument>
#include <QJsonObject>

RequestFields::RequestFields(std::initializer_list<QPair<QString, QString>> entries)
{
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

RequestFields &RequestFields::merge(const RequestFields &other)
{
    for (const auto &entry : other.m_entries)
        set(entry.first, entry.second);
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

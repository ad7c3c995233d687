/*
 * Numbers the keys a record reads, then sorts an object's values into those places in one walk.
 */
#include "reply_members.h"

ReplyMembers::Keys::Keys(std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        // The size before the append is the key's index, so this line must come first.
        m_places.insert(QString::fromLatin1(key), int(m_keys.size()));
        m_keys.append(QString::fromLatin1(key));
    }
}

ReplyMembers::ReplyMembers(const QJsonObject &object, const Keys &keys)
    : m_keys(keys), m_values(keys.size(), QJsonValue(QJsonValue::Undefined))
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (const int place = keys.placeOf(it.key()); place >= 0)
            m_values[place] = it.value();
}

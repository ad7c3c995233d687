/*
 * Composes the error's whole text once, in the constructor, so that what() only hands out a
 * pointer and cannot throw.
 */
#include "object_store_error.h"

ObjectStoreError::ObjectStoreError(QString message, Kind kind) : m_message(std::move(message)), m_kind(kind)
{
    QString text = QString::fromLatin1(typeName) + QStringLiteral(": ");
    if (m_kind == Kind::Corrupted)
        text += QString::fromLatin1(corruptionCode) + QStringLiteral(": ");
    // Uses the member, since the parameter was moved from above.
    m_text = (text + m_message).toUtf8();
}

const char *ObjectStoreError::what() const noexcept
{
    // Valid only while this error object lives.
    return m_text.constData();
}

void ObjectStoreError::throwRange(const char *what)
{
    throw ObjectStoreError(QString::fromLatin1(what), Kind::Range);
}

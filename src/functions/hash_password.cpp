/*
 * Hashes a text in one step; equal texts give equal results.
 */
#include "functions/hash_password.h"

#include <QCryptographicHash>

QString hashPassword(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

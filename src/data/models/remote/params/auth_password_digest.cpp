/*
 * Hashes the password's UTF-8 bytes, so the digest does not depend on the platform's locale, and
 * gives 64 characters.
 */
#include "auth_password_digest.h"

#include <QCryptographicHash>

QString AuthPasswordDigest::of(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

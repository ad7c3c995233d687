/*
 * Encrypts short texts with AES-256-GCM under a key kept in a file, and opens them again.
 * protect() and unprotect() both get the key from key(), which caches it after the first load;
 * only protect() may create the file. The stored form is a prefix followed by the Base64 of nonce,
 * ciphertext and tag, in that order, so both methods must agree on the sizes below. OpenSSL is
 * reached through a table of function pointers filled on first use, and failures surface as
 * exceptions.
 */
#include "secret_protector.h"

#include "platform/crypto_library.h"
#include "platform/folder_access.h"
#include "platform/lazy_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Sizes in bytes. They are part of the stored format and of the key file, so changing one makes
// existing secrets unreadable.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const QString kPrefix = QStringLiteral("vtxsec1:");

// The OpenSSL functions used here, from its library opened when a secret is first protected or
// read: a start without a stored sign-in never loads it.
struct OpenSsl {
    decltype(&EVP_CIPHER_CTX_new) newContext;
    decltype(&EVP_CIPHER_CTX_free) freeContext;
    decltype(&EVP_CIPHER_CTX_ctrl) control;
    decltype(&EVP_aes_256_gcm) aes256Gcm;
    decltype(&EVP_EncryptInit_ex) encryptInit;
    decltype(&EVP_EncryptUpdate) encryptUpdate;
    decltype(&EVP_EncryptFinal_ex) encryptFinal;
    decltype(&EVP_DecryptInit_ex) decryptInit;
    decltype(&EVP_DecryptUpdate) decryptUpdate;
    decltype(&EVP_DecryptFinal_ex) decryptFinal;
    decltype(&RAND_bytes) randomBytes;
};

const OpenSsl &openSsl()
{
    // Both objects are static, so the library outlives the pointers taken from it and the look-up
    // happens once.
    static LazyLibrary crypto(QStringLiteral(VTX_CRYPTO_LIBRARY_FILE));
    static const OpenSsl functions{
        VTX_LAZY_FUNCTION(crypto, EVP_CIPHER_CTX_new),  VTX_LAZY_FUNCTION(crypto, EVP_CIPHER_CTX_free),
        VTX_LAZY_FUNCTION(crypto, EVP_CIPHER_CTX_ctrl), VTX_LAZY_FUNCTION(crypto, EVP_aes_256_gcm),
        VTX_LAZY_FUNCTION(crypto, EVP_EncryptInit_ex),  VTX_LAZY_FUNCTION(crypto, EVP_EncryptUpdate),
        VTX_LAZY_FUNCTION(crypto, EVP_EncryptFinal_ex), VTX_LAZY_FUNCTION(crypto, EVP_DecryptInit_ex),
        VTX_LAZY_FUNCTION(crypto, EVP_DecryptUpdate),   VTX_LAZY_FUNCTION(crypto, EVP_DecryptFinal_ex),
        VTX_LAZY_FUNCTION(crypto, RAND_bytes)};
    return functions;
}

// Owns one cipher context for the length of a call, so it is freed on the throwing paths too. The
// allocation may give null; keyed() tests for that.
struct CipherContext {
    const OpenSsl &ssl = openSsl();
    EVP_CIPHER_CTX *ctx = ssl.newContext();
    ~CipherContext() { ssl.freeContext(ctx); }
};

// Sets the context up for AES-256-GCM with the nonce's length and keys it, through `init`: the
// library's encrypting or decrypting set-up. False when a step fails.
bool keyed(const CipherContext &c, decltype(&EVP_EncryptInit_ex) init, const QByteArray &key, const QByteArray &nonce)
{
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce given, since the nonce is read at the length set by then.
    return c.ctx && init(c.ctx, c.ssl.aes256Gcm(), nullptr, nullptr, nullptr) == 1
           && c.ssl.control(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
           && init(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                   reinterpret_cast<const unsigned char *>(nonce.constData()))
                  == 1;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    if (openSsl().randomBytes(reinterpret_cast<unsigned char *>(bytes.data()), size) != 1)
        throw std::runtime_error("No random bytes for the secret key");
    return bytes;
}

// Writes a new key file readable only by its owner, in a folder of the user alone; false when
// another process made it first.
bool createKeyFile(const QString &path, const QByteArray &key)
{
    FolderAccess::makePrivate(QFileInfo(path).absolutePath());
    QFile file(path);
    // Created here or not at all (no earlier file is opened), with the owner's rights only.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // A file that exists now means another process won the race, and the caller should read
        // that key; otherwise the creation itself failed.
        if (QFileInfo::exists(path))
            return false;
        throw std::runtime_error("Cannot create the secret key file");
    }
    const bool written = file.write(key) == key.size() && file.flush();
    file.close();
    // A partial file is removed, or later calls would find it and reject its key as damaged.
    if (!written) {
        QFile::remove(path);
        throw std::runtime_error("Cannot write the secret key file");
    }
    return true;
}

} // namespace

std::shared_ptr<SecretProtector> SecretProtector::forCurrentUser()
{
    static const auto protector = std::make_shared<SecretProtector>(defaultKeyFilePath());
    return protector;
}

QString SecretProtector::defaultKeyFilePath()
{
    // The generic configuration folder does not depend on the application's name, so the path
    // spells out its own subfolder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vantorix-desk/session.key"));
}

SecretProtector::SecretProtector(QString keyFilePath) : m_keyFilePath(std::move(keyFilePath)) {}

SecretProtector::~SecretProtector()
{
    m_key.fill('\0');
}

bool SecretProtector::isProtected(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

// Returns the cached key, or loads it from the file. With `create` false a missing file is an
// error, because a new key could not open an existing secret.
QByteArray SecretProtector::key(bool create)
{
    if (!m_key.isEmpty())
        return m_key;
    QFile file(m_keyFilePath);
    if (!file.exists()) {
        if (!create)
            throw SecretUnavailable("The key of the stored secret is missing");
        const QByteArray fresh = randomBytes(kKeySize);
        // On false the code goes on to read the file the other process made, so both end up with
        // the same key.
        if (createKeyFile(m_keyFilePath, fresh)) {
            m_key = fresh;
            return m_key;
        }
    }
    if (!file.open(QIODevice::ReadOnly))
        throw SecretUnavailable("The key of the stored secret cannot be read");
    // Keep the key the user's alone, whatever made the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = file.readAll();
    if (bytes.size() != kKeySize)
        throw SecretUnavailable("The key of the stored secret is damaged");
    m_key = bytes;
    return m_key;
}

QString SecretProtector::protect(const QString &plain)
{
    const QByteArray k = key(true);
    // A new nonce for each call, as GCM loses its protection when one repeats under the same key.
    // Protecting the same text twice therefore gives different results.
    const QByteArray nonce = randomBytes(kNonceSize);
    const QByteArray input = plain.toUtf8();
    // Room for the ciphertext, which in GCM is as long as the input, and the tag behind it.
    // "hello" gives 5 + 16 = 21 bytes; with the nonce 33, which is 44 Base64 characters after the
    // 8 of the prefix.
    QByteArray output(input.size() + kTagSize, Qt::Uninitialized);
    CipherContext c;
    int length = 0;
    int finalLength = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    const OpenSsl &ssl = c.ssl;
    if (!keyed(c, ssl.encryptInit, k, nonce)
        || ssl.encryptUpdate(c.ctx, out, &length, reinterpret_cast<const unsigned char *>(input.constData()),
                             int(input.size()))
               != 1
        || ssl.encryptFinal(c.ctx, out + length, &finalLength) != 1
        || ssl.control(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out + length + finalLength) != 1)
        throw std::runtime_error("The secret could not be protected");
    output.truncate(length + finalLength + kTagSize);
    return kPrefix + QString::fromLatin1((nonce + output).toBase64());
}

QString SecretProtector::unprotect(const QString &stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray k = key(false);
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // At least 12 + 16 = 28 bytes are needed; exactly 28 is the protected form of an empty text.
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        throw SecretUnavailable("The stored secret is damaged");
    const QByteArray &bytes = decoded.decoded;
    const QByteArray nonce = bytes.left(kNonceSize);
    const QByteArray tag = bytes.right(kTagSize);
    // What lies between nonce and tag: of 33 bytes, 33 - 12 - 16 = 5.
    const QByteArray cipher = bytes.mid(kNonceSize, bytes.size() - kNonceSize - kTagSize);
    QByteArray plain(cipher.size() + 16, Qt::Uninitialized);
    CipherContext c;
    int length = 0;
    int finalLength = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    QByteArray tagCopy = tag;
    const OpenSsl &ssl = c.ssl;
    // The tag has to be set before the final step, which compares it. Until that step succeeds the
    // decrypted bytes are unverified, so nothing is returned earlier; a wrong key or a changed
    // byte ends in the exception.
    if (!keyed(c, ssl.decryptInit, k, nonce)
        || ssl.decryptUpdate(c.ctx, out, &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                             int(cipher.size()))
               != 1
        || ssl.control(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tagCopy.data()) != 1
        || ssl.decryptFinal(c.ctx, out + length, &finalLength) != 1)
        throw SecretUnavailable("The stored secret cannot be opened with this account's key");
    plain.truncate(length + finalLength);
    return QString::fromUtf8(plain);
}

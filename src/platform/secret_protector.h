#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

// A protected secret that cannot be opened here: the key is gone or the text was changed.
class SecretUnavailable final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps secrets (the session token) protected at rest with a per-user key kept outside the
// database: AES-256-GCM under a random key in a file that only the user can read. A text that
// is not in the protected form is read back unchanged, so plain stored values keep working.
class SecretProtector final {
public:
    // The key file of the current user (in the user's configuration folder).
    [[nodiscard]] static std::shared_ptr<SecretProtector> forCurrentUser();
    [[nodiscard]] static QString defaultKeyFilePath();

    explicit SecretProtector(QString keyFilePath);
    ~SecretProtector();

    // The protected form of `plain`. Creates the key on first use. Throws std::runtime_error
    // when no key can be made or read.
    [[nodiscard]] QString protect(const QString &plain);
    // The plain text again; unprotected texts unchanged. Throws SecretUnavailable.
    [[nodiscard]] QString unprotect(const QString &stored);

    [[nodiscard]] static bool isProtected(const QString &stored);
    [[nodiscard]] const QString &keyFilePath() const { return m_keyFilePath; }

private:
    [[nodiscard]] QByteArray key(bool create);

    QString m_keyFilePath;
    QByteArray m_key;
};

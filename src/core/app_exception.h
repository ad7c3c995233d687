#pragma once

#include <QString>
#include <QtGlobal>

#include <exception>
#include <typeinfo>

// The one failure family that repositories raise. Only the four leaf types are ever made.
class AppException : public std::exception {
public:
    [[nodiscard]] const QString &message() const noexcept { return m_message; }
    [[nodiscard]] qint64 statusCode() const noexcept { return m_statusCode; }
    [[nodiscard]] const QString &actualMessage() const noexcept { return m_actualMessage; }

    // The subtype's name alone, without message or code.
    [[nodiscard]] virtual QString typeName() const = 0;
    [[nodiscard]] QString toString() const { return typeName(); }
    const char *what() const noexcept override;

    // Same subtype, same message and code; the technical detail takes no part.
    bool operator==(const AppException &other) const;
    [[nodiscard]] size_t hash() const;

    // Throws a copy of this exception with its dynamic type preserved.
    [[noreturn]] virtual void raise() const = 0;

protected:
    AppException(QString message, qint64 statusCode, QString actualMessage);

private:
    QString m_message;
    qint64 m_statusCode;
    QString m_actualMessage;
    mutable QByteArray m_what;
};

#define VTX_DECLARE_APP_EXCEPTION(Name)                                                                                \
    class Name final : public AppException {                                                                           \
    public:                                                                                                            \
        Name(QString message, qint64 statusCode, QString actualMessage)                                                \
            : AppException(std::move(message), statusCode, std::move(actualMessage))                                   \
        {                                                                                                              \
        }                                                                                                              \
        [[nodiscard]] QString typeName() const override { return QStringLiteral(#Name); }                              \
        [[noreturn]] void raise() const override { throw *this; }                                                      \
    };

VTX_DECLARE_APP_EXCEPTION(AppUnknownException)
VTX_DECLARE_APP_EXCEPTION(AppHttpException)
VTX_DECLARE_APP_EXCEPTION(AppNoInternetConnectionException)
VTX_DECLARE_APP_EXCEPTION(AppMissingPlatformDirectoryException)

#undef VTX_DECLARE_APP_EXCEPTION

// True for exactly the four family members.
[[nodiscard]] bool isAppException(const std::exception_ptr &error);

#pragma once

#include <QString>

#include <exception>

// The object database's own error. Its text form is "ObjectStoreError: " followed by the message;
// a damaged database file (SQLite's corrupt or not-a-database result) carries the code "DbCorrupted"
// in front of the message, and only such an error counts as a corruption.
class ObjectStoreError : public std::exception {
public:
    enum class Kind {
        General,   // any other failure of the database
        Corrupted, // the file is damaged or not a database
        Range,     // stored bytes point outside the object, or a value is beyond the layout's limits
        Format,    // stored text is not well-formed UTF-8
        Argument,  // an argument outside what the operation accepts
    };

    explicit ObjectStoreError(QString message, Kind kind = Kind::General);
    // Throws a Range error with `what` (a Latin-1 literal) as its message.
    [[noreturn]] static void throwRange(const char *what);

    [[nodiscard]] const char *what() const noexcept override;
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isCorruption() const { return m_kind == Kind::Corrupted; }
    [[nodiscard]] QString text() const { return QString::fromUtf8(m_text); }

    static constexpr const char *typeName = "ObjectStoreError";
    static constexpr const char *corruptionCode = "DbCorrupted";

private:
    QString m_message;
    Kind m_kind;
    QByteArray m_text;
};

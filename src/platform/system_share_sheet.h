#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <QCoroTask>

#include <memory>

// The system share sheet as this desktop offers it: text goes to a small menu (Copy, E-mail)
// at the anchor; a file is written into a fresh temporary folder, which is then shown.
class SystemShareSheet final {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual QCoro::Task<void> shareText(QString text, QRect anchor) = 0;
        // Gives the path the file was written to.
        virtual QCoro::Task<QString> shareFile(QByteArray bytes, QString fileName) = 0;
    };

    static QCoro::Task<void> shareText(QString text, QRect anchor);
    // Throws AppUnknownException when the file cannot be written.
    static QCoro::Task<QString> shareFile(QByteArray bytes, QString fileName);

    // Replaces the desktop's sheet (tests); nullptr restores it.
    static void setBackend(std::unique_ptr<Backend> backend);
};

#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The update check's answer: the offered version, its release notes and the installer's address.
struct AppUpdateResponseModel {
    QString version;
    QStringList releaseNotes;
    QString url;
    // The installer's SHA-256 in hex, when the reply names one ("sha256"); empty otherwise.
    QString sha256;

    // Texts must be texts or null; "release_note" is a JSON text holding an array of texts.
    // A value of another shape raises ReplyFormatError.
    [[nodiscard]] static AppUpdateResponseModel fromMap(const QJsonObject &map);
    bool operator==(const AppUpdateResponseModel &) const = default;
};

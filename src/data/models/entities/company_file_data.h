#pragma once

#include <QString>

// One document picked for the partner application. The record holds what the picker reported
// (name, path, size); the file's content is read only when the application is sent.
struct CompanyFileData final {
    // Files above this many bytes are not sent.
    static constexpr qint64 sizeLimit = 5'000'000;

    QString name;
    // The part of the name after its last ".", the whole name when it holds none.
    QString type;
    QString path;
    qint64 sizeBytes = 0;
    QString sizeText;
    bool isSizeExceeded = false;

    // A record from what the picker reported.
    [[nodiscard]] static CompanyFileData fromPicked(const QString &name, const QString &path, qint64 sizeBytes);
    // "999 B", "1 KB", "1000 KB", "5 MB": decimal units, halves rounded away from zero.
    [[nodiscard]] static QString sizeTextOf(qint64 sizeBytes);
    // The wire form, the JSON object {"name", "type", "data"} in that order, with the content
    // in standard Base64.
    [[nodiscard]] QString toJson(const QString &base64Data) const;

    friend bool operator==(const CompanyFileData &, const CompanyFileData &) = default;
};

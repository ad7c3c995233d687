/*
 * Builds the record of a picked file from the reported name, path and size, and wraps Base64
 * content supplied by the caller in its JSON wire form.
 */
#include "company_file_data.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {
// A text as a JSON string literal.
QString jsonString(const QString &text)
{
    // The text goes through a one-element array whose brackets are then cut off, so the JSON
    // writer does the quoting and escaping: ["a"] becomes "a".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
} // namespace

CompanyFileData CompanyFileData::fromPicked(const QString &name, const QString &path, qint64 sizeBytes)
{
    CompanyFileData file;
    file.name = name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    file.type = dot < 0 ? name : name.mid(dot + 1);
    file.path = path;
    file.sizeBytes = sizeBytes;
    file.sizeText = sizeTextOf(sizeBytes);
    // Exactly 5,000,000 bytes still pass. The flag goes by the bytes, not the text: 5,400,000 also
    // shows as "5 MB" but is exceeded.
    file.isSizeExceeded = sizeBytes > sizeLimit;
    return file;
}

QString CompanyFileData::sizeTextOf(qint64 sizeBytes)
{
    if (sizeBytes < 1000)
        return QStringLiteral("%1 B").arg(sizeBytes);
    if (sizeBytes < 1'000'000)
        return QStringLiteral("%1 KB").arg(qint64(std::round(double(sizeBytes) / 1000.0)));
    return QStringLiteral("%1 MB").arg(qint64(std::round(double(sizeBytes) / 1'000'000.0)));
}

QString CompanyFileData::toJson(const QString &base64Data) const
{
    return QStringLiteral("{\"name\":%1,\"type\":%2,\"data\":%3}")
        .arg(jsonString(name), jsonString(type), jsonString(base64Data));
}

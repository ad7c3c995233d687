/*
 * Implements the download record as a value: changing it means building a new one with copyWith,
 * which carries the id over. The map, JSON and text forms each list all five fields and mark an
 * absent text as null rather than leaving it out.
 */
#include "data/models/general/download_file.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>

namespace {
QVariant orNull(const std::optional<QString> &text)
{
    // A QVariant holding nullptr keeps the key present with a null value, unlike a default
    // QVariant, which is invalid.
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

QString textOrNull(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("null");
}

size_t hashOf(const std::optional<QString> &text)
{
    return text ? qHash(*text) : 0;
}
} // namespace

DownloadFile::DownloadFile(QString id, std::optional<QString> filePath, std::optional<QString> savedPath,
                           std::optional<QString> fileName, double progress)
    : m_id(std::move(id)), m_filePath(std::move(filePath)), m_savedPath(std::move(savedPath)),
      m_fileName(std::move(fileName)), m_progress(progress)
{
}

DownloadFile DownloadFile::empty()
{
    return DownloadFile(autoGenerateId(), std::nullopt, std::nullopt, std::nullopt, 0.0);
}

QString DownloadFile::autoGenerateId()
{
    QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QRandomGenerator *random = QRandomGenerator::global();
    // Fisher-Yates shuffle: bounded(i + 1) draws from 0 to i, first 0 to 51, so a letter may also
    // stay in place.
    for (qsizetype i = letters.size() - 1; i > 0; --i)
        std::swap(letters[i], letters[random->bounded(static_cast<int>(i + 1))]);
    return letters;
}

DownloadFile DownloadFile::copyWith(std::optional<QString> filePath, std::optional<QString> savedPath,
                                    std::optional<QString> fileName, std::optional<double> progress) const
{
    // An absent argument means keep, so a text once set cannot be cleared here; a progress of 0.0
    // is a value and does replace.
    return DownloadFile(m_id, filePath ? filePath : m_filePath, savedPath ? savedPath : m_savedPath,
                        fileName ? fileName : m_fileName, progress.value_or(m_progress));
}

QVariantMap DownloadFile::toMap() const
{
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("filePath"), orNull(m_filePath)},
            {QStringLiteral("savedPath"), orNull(m_savedPath)},
            {QStringLiteral("fileName"), orNull(m_fileName)},
            {QStringLiteral("progress"), m_progress}};
}

QString DownloadFile::toJson() const
{
    // QJsonObject orders its keys itself, so the output starts with fileName whatever the order of
    // insertion.
    QJsonObject object;
    object.insert(QStringLiteral("id"), m_id);
    object.insert(QStringLiteral("filePath"), m_filePath ? QJsonValue(*m_filePath) : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("savedPath"), m_savedPath ? QJsonValue(*m_savedPath) : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("fileName"), m_fileName ? QJsonValue(*m_fileName) : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("progress"), m_progress);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString DownloadFile::toString() const
{
    QString progress = QString::number(m_progress, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get a decimal part: 0 becomes "0.0", while 0.5 and 1e-07 stay as they are.
    if (!progress.contains(QLatin1Char('.')) && !progress.contains(QLatin1Char('e')))
        progress += QStringLiteral(".0");
    // All five texts go into one arg call, which replaces in a single pass, so a file name
    // containing "%5" is left alone.
    return QStringLiteral("DownloadFile(id: %1, filePath: %2, savedPath: %3, fileName: %4, progress: %5)")
        .arg(m_id, textOrNull(m_filePath), textOrNull(m_savedPath), textOrNull(m_fileName), progress);
}

size_t qHash(const DownloadFile &file, size_t seed)
{
    // Progress counts here as it does in operator==, so a copy with new progress is not found in a
    // hash under the old record.
    return (qHash(file.id()) ^ hashOf(file.filePath()) ^ hashOf(file.savedPath()) ^ hashOf(file.fileName())
            ^ qHash(file.progress()))
           ^ seed;
}

#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// One file of the user's download queue; replaced by a copy whenever its progress changes.
class DownloadFile final {
public:
    DownloadFile(QString id, std::optional<QString> filePath, std::optional<QString> savedPath,
                 std::optional<QString> fileName, double progress);

    // A new record with a fresh id, progress 0 and no texts.
    [[nodiscard]] static DownloadFile empty();
    // The 26 lower-case and 26 upper-case letters, each once, in a random order.
    [[nodiscard]] static QString autoGenerateId();

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const std::optional<QString> &filePath() const { return m_filePath; }
    [[nodiscard]] const std::optional<QString> &savedPath() const { return m_savedPath; }
    [[nodiscard]] const std::optional<QString> &fileName() const { return m_fileName; }
    [[nodiscard]] double progress() const { return m_progress; }

    // Given fields replace, absent ones keep; the id never changes.
    [[nodiscard]] DownloadFile copyWith(std::optional<QString> filePath = std::nullopt,
                                        std::optional<QString> savedPath = std::nullopt,
                                        std::optional<QString> fileName = std::nullopt,
                                        std::optional<double> progress = std::nullopt) const;

    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] QString toString() const;

    bool operator==(const DownloadFile &other) const = default;

private:
    QString m_id;
    std::optional<QString> m_filePath;
    std::optional<QString> m_savedPath;
    std::optional<QString> m_fileName;
    double m_progress = 0;
};

[[nodiscard]] size_t qHash(const DownloadFile &file, size_t seed = 0);

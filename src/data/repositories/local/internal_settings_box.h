#pragma once

#include <QString>

#include <optional>

// A small key-value box of the app kept as one INI file in a home folder (the
// application-support folder). Each box is opened for one operation and closed again.
class InternalSettingsBox final {
public:
    InternalSettingsBox(QString homeFolder, QString name);

    [[nodiscard]] QString filePath() const;
    // The text under the key, or none. A stored value that is not a text is an error.
    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    // Writes the text and waits until it is on disk; a failed write is an error.
    void setText(const QString &key, const QString &value);

    static constexpr const char *appBoxName = "app-internal-settings-box";

private:
    QString m_homeFolder;
    QString m_name;
};

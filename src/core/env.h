#pragma once

#include <QString>

class QByteArray;

// The app's environment file: key=value lines shipped among the app's assets.
// Each key is read once, on first use; a missing key reads as an empty text.
class Env final {
public:
    // Loads the shipped file. Throws std::runtime_error when it is missing or holds no key.
    static void load();
    // Replaces the loaded values with the given file text (tests and tools).
    static void loadFromText(const QByteArray &text);
    [[nodiscard]] static bool isLoaded();

    [[nodiscard]] static QString value(const QString &key);
    // For keys without a default: throws std::runtime_error naming the key when it is missing.
    [[nodiscard]] static QString require(const QString &key);
    [[nodiscard]] static bool contains(const QString &key);
    [[nodiscard]] static QStringList keys();

    static constexpr const char *resourcePath = ":/assets/.env";
};

#pragma once

#include <QWidget>

class SettingsTileButton;

// The interface languages as a two-column grid of flag tiles; the tile of the language in force is
// selected. Choosing one switches the interface and stores the choice, then asks to close.
class SettingsAppLanguagePage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAppLanguagePage(QWidget *parent = nullptr);

    // The tile of a language code, or nullptr.
    [[nodiscard]] SettingsTileButton *tile(const QString &languageCode) const;

Q_SIGNALS:
    void languageChosen(const QString &languageCode);

private:
    void markSelected(const QString &languageCode);

    QHash<QString, SettingsTileButton *> m_tiles;
};

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AppLocalizations;

// The catalog's keys as data: for code that holds a key in a table and for the catalog's own
// checks. Screens use the accessors of AppLocalizations instead.
class AppLocalizationsKeyTable final {
public:
    AppLocalizationsKeyTable() = delete;

    // Keys of the plain texts and of the text-building operations, in the data file's order.
    [[nodiscard]] static QStringList textKeys();
    [[nodiscard]] static QStringList builderKeys();
    // The text of `key` in `catalog`; nullopt for an unknown key (or a builder key).
    [[nodiscard]] static std::optional<QString> text(const AppLocalizations &catalog, const QString &key);
    // The built text of the builder `key` with `value`; nullopt for an unknown key.
    [[nodiscard]] static std::optional<QString> build(const AppLocalizations &catalog, const QString &key,
                                                      const QString &value);
};

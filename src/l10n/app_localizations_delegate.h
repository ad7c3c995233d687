#pragma once

#include <memory>

class AppLocalizations;
class QLocale;

// The catalog's loader, the three operations a localization loader offers: which locales it
// serves, the catalog of a locale (complete on return) and whether a new loader should load
// again (never).
class AppLocalizationsDelegate final {
public:
    [[nodiscard]] bool isSupported(const QLocale &locale) const;
    [[nodiscard]] std::unique_ptr<AppLocalizations> load(const QLocale &locale) const;
    [[nodiscard]] bool shouldReload(const AppLocalizationsDelegate &old) const;
};

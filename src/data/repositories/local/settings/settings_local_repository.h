#pragma once

#include "data/models/local/settings/settings_local_model.h"

#include <optional>

// The three exchange rates; none for a rate the back-end did not send.
struct ExchangeRates {
    std::optional<double> aed;
    std::optional<double> rmb;
    std::optional<double> inr;
    bool operator==(const ExchangeRates &) const = default;
};

// What one update changes: each value given replaces the stored one. Given rates replace all
// three, none included, so stored rates can be cleared.
struct SettingsUpdate {
    std::optional<QString> locale{};
    std::optional<ExchangeRates> rates{};
    std::optional<QString> forceLogoutId{};
    std::optional<bool> presentationMode{};
    std::optional<QStringList> roundPriceColumns{};
    std::optional<QList<ProductPriceV2ColumnFilterDataLocalModel>> productPricesColFilterData{};
    std::optional<ProductSidebarLocalModel> sidebarModel{};
};

// The only reader and writer of the settings record, in the process's open database.
class SettingsLocalRepository final {
public:
    // Merges and writes in one transaction, so updates close together all survive.
    void updateSettings(const SettingsUpdate &update) const;
    // The stored record, or a new one when nothing was stored; never writes.
    [[nodiscard]] SettingsLocalModel model() const;

    [[nodiscard]] std::optional<QString> getLocale() const { return model().locale; }
    [[nodiscard]] ExchangeRates getExchangeRates() const;
    [[nodiscard]] bool getPresentationMode() const { return model().presentationMode; }
    [[nodiscard]] std::optional<QStringList> getRoundPriceColumns() const { return model().roundPriceColumns; }
    [[nodiscard]] std::optional<QString> getForceLogoutId() const { return model().forceLogoutId; }
};

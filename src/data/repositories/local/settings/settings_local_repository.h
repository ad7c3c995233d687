#pragma once

#include "data/models/local/settings/settings_local_model.h"

#include <QCoroTask>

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

// The only reader and writer of the settings record, in the process's open database. Writes run on
// the store's worker thread (StoreQueue), reads at once on the calling thread, never waiting on a
// writer: a read sees every update asked for before it, stored or still queued.
class SettingsLocalRepository final {
public:
    // Merges and writes in one transaction, so updates close together all survive. Queued at
    // once; the task ends when it is stored, with its failure if it failed (the record then stays
    // as it was and reads no longer show the update).
    QCoro::Task<void> updateSettings(SettingsUpdate update) const;
    // The stored record with the queued updates applied, or a new one when nothing was stored;
    // never writes.
    [[nodiscard]] SettingsLocalModel model() const;

    [[nodiscard]] std::optional<QString> getLocale() const { return model().locale; }
    [[nodiscard]] ExchangeRates getExchangeRates() const;
    [[nodiscard]] bool getPresentationMode() const { return model().presentationMode; }
    [[nodiscard]] std::optional<QStringList> getRoundPriceColumns() const { return model().roundPriceColumns; }
    [[nodiscard]] std::optional<QString> getForceLogoutId() const { return model().forceLogoutId; }
};

#pragma once

#include "data/models/entities/quote_tool/qt_currency_entity.h"
#include "data/models/entities/quote_tool/qt_exwork_entity.h"
#include "data/models/entities/shared/vtx_tax_entity.h"

#include <QList>
#include <QString>

#include <optional>

struct CountryRemoteModel;
struct FromCompanyBranchRemoteModel;
struct ProductPriceV2ColumnFilterDataEntity;

// The defaults a quote takes from its customer, its ex-works and its sender branch.
class QuoteToolCustomerRules final {
public:
    // The ex-works code of a country name (trimmed, any case): "uae", "india", "china" or none.
    [[nodiscard]] static std::optional<QString> getExworkCountry(const std::optional<QString> &country);
    // The trimmed, lower-cased text; none when that is empty.
    [[nodiscard]] static std::optional<QString> normalized(const std::optional<QString> &text);
    // The quote currency whose symbol or code is the customer's currency (lower case), else the first.
    [[nodiscard]] static QTCurrencyEntity currencyForCustomer(const QString &customerCurrency);
    // Whether the local-currency column shows for a customer with a currency: off exactly when the
    // country's currency is a quote currency and equals the customer's or the quote's currency.
    [[nodiscard]] static bool showLocalCurrency(const QList<CountryRemoteModel> *countries,
                                                const std::optional<QString> &customerCountry,
                                                const QString &customerCurrency, const QString &quoteCurrencyCode);
    // The tax of the customer's country and its switch: a matching entry switched on, else the
    // first entry switched off.
    [[nodiscard]] static std::pair<VTXTaxEntity, bool> taxForCustomer(const std::optional<QString> &countryIso2);
    // GST for India, VAT otherwise.
    [[nodiscard]] static VTXTaxEntity taxForExwork(const QTExworkEntity &exwork);
    // The currency a new ex-works brings, or none when the currency stays.
    [[nodiscard]] static std::optional<QTCurrencyEntity>
    currencyForExwork(const QTExworkEntity &exwork, bool hasCustomer,
                      const QList<ProductPriceV2ColumnFilterDataEntity> &visibleColumns);
    // The branch of the ex-works, else the first; none for an empty list.
    [[nodiscard]] static std::optional<FromCompanyBranchRemoteModel>
    branchForExwork(const QList<FromCompanyBranchRemoteModel> &branches, const QTExworkEntity &exwork);
};

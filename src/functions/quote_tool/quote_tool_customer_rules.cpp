/*
 * Chooses the quote defaults that follow from a customer's country and currency or from the
 * ex-works: currency, tax, sender branch and whether the local-currency column shows. Choices are
 * looked up in fixed tables or in lists the caller passes. The customer's currency, the tax and
 * the branch fall back to the first entry of their list when nothing matches. Several comparisons
 * lower only one side, so callers must pass codes and names in lower case, the form normalized()
 * produces.
 */
#include "quote_tool_customer_rules.h"

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "data/models/remote/country_remote_model.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"

std::optional<QString> QuoteToolCustomerRules::getExworkCountry(const std::optional<QString> &country)
{
    if (!country)
        return std::nullopt;
    // Only the full names match after this: " India " gives "india", while the abbreviation "UAE"
    // gives none.
    const QString lower = country->trimmed().toLower();
    if (lower == QLatin1String("united arab emirates"))
        return QStringLiteral("uae");
    if (lower == QLatin1String("india"))
        return QStringLiteral("india");
    if (lower == QLatin1String("china"))
        return QStringLiteral("china");
    return std::nullopt;
}

std::optional<QString> QuoteToolCustomerRules::normalized(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString value = text->trimmed().toLower();
    // Text made only of spaces ends up as none too, so a present result is never blank.
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

QTCurrencyEntity QuoteToolCustomerRules::currencyForCustomer(const QString &customerCurrency)
{
    // Only the table side is lowered, so a customer currency in capitals would match nothing and
    // get the first entry.
    for (const QTCurrencyEntity &currency : QuoteToolFixedTables::currenciesList())
        if (currency.symbol.toLower() == customerCurrency || currency.code.toLower() == customerCurrency)
            return currency;
    return QuoteToolFixedTables::currenciesList().first();
}

bool QuoteToolCustomerRules::showLocalCurrency(const QList<CountryRemoteModel> *countries,
                                               const std::optional<QString> &customerCountry,
                                               const QString &customerCurrency, const QString &quoteCurrencyCode)
{
    if (!countries || !customerCountry)
        return true;
    for (const CountryRemoteModel &country : *countries) {
        // The customer's country must arrive in lower case. The first country with that name
        // decides the result.
        if (country.countryName.toLower() != *customerCountry)
            continue;
        // A country without a currency matches no quote currency: the column shows.
        const QString code = country.currency.trimmed().toLower();
        if (code.isEmpty() || !QuoteToolFixedTables::findCurrency(code))
            return true;
        // With a country currency of "inr", a customer in "inr" hides the column; customer and
        // quote both in "usd" show it.
        return !(code == customerCurrency || code == quoteCurrencyCode);
    }
    return true;
}

std::pair<VTXTaxEntity, bool> QuoteToolCustomerRules::taxForCustomer(const std::optional<QString> &countryIso2)
{
    const QList<VTXTaxEntity> &taxes = QuoteToolFixedTables::taxChoices();
    // A blank code is kept from matching an entry whose own country code is empty; it ends in the
    // switched-off default instead.
    if (countryIso2) {
        const QString iso = countryIso2->trimmed().toLower();
        for (const VTXTaxEntity &tax : taxes)
            if (!iso.isEmpty() && tax.countryIso2 == iso)
                return {tax, true};
    }
    return {taxes.first(), false};
}

VTXTaxEntity QuoteToolCustomerRules::taxForExwork(const QTExworkEntity &exwork)
{
    const QList<VTXTaxEntity> &taxes = QuoteToolFixedTables::taxChoices();
    const VTXTaxTypeEnum wanted = exwork.code == QLatin1String("india") ? VTXTaxTypeEnum::gst : VTXTaxTypeEnum::vat;
    for (const VTXTaxEntity &tax : taxes)
        if (tax.type == wanted)
            return tax;
    return taxes.first();
}

std::optional<QTCurrencyEntity>
QuoteToolCustomerRules::currencyForExwork(const QTExworkEntity &exwork, bool hasCustomer,
                                          const QList<ProductPriceV2ColumnFilterDataEntity> &visibleColumns)
{
    // Stays false when no visible column belongs to the ex-works, which then counts as not having
    // a single currency.
    bool singleCurrency = false;
    for (const ProductPriceV2ColumnFilterDataEntity &column : visibleColumns) {
        if (column.iso2.toLower() == exwork.code) {
            singleCurrency = column.currencies.size() == 1;
            break;
        }
    }
    // A customer's currency gives way only if the ex-works offers exactly one. With two on offer
    // the quote keeps its currency; without a customer the ex-works currency is taken regardless.
    if (hasCustomer && !singleCurrency)
        return std::nullopt;
    return QuoteToolFixedTables::findCurrency(exwork.currencyCode);
}

std::optional<FromCompanyBranchRemoteModel>
QuoteToolCustomerRules::branchForExwork(const QList<FromCompanyBranchRemoteModel> &branches,
                                        const QTExworkEntity &exwork)
{
    for (const FromCompanyBranchRemoteModel &branch : branches)
        if (branch.branch == exwork.code)
            return branch;
    // Guards first(), which must not be called on an empty list.
    if (branches.isEmpty())
        return std::nullopt;
    return branches.first();
}

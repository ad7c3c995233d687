/*
 * Holds the rows the quote tool offers for ex-works places, currencies, quote types and taxes, and
 * looks some of them up by code. Each table is a function-local static: built on the first call
 * and shared by reference until the program ends, while the lookups return copies. Codes are
 * compared exactly, case included.
 */
#include "quote_tool_fixed_tables.h"

const QList<QTExworkEntity> &QuoteToolFixedTables::exworksList()
{
    static const QList<QTExworkEntity> list{
        {QStringLiteral("Dubai"), QStringLiteral("uae"), QStringLiteral("aed"), QStringLiteral("Dubai")},
        {QStringLiteral("China"), QStringLiteral("china"), QStringLiteral("usd"), QStringLiteral("China")},
        {QStringLiteral("India"), QStringLiteral("india"), QStringLiteral("inr"), QStringLiteral("India")},
    };
    return list;
}

const QList<QTCurrencyEntity> &QuoteToolFixedTables::currenciesList()
{
    // The first row doubles as the fallback of currencyForCode, so putting another row on top
    // changes which currency an unknown code gets.
    static const QList<QTCurrencyEntity> list{
        {QStringLiteral("$"), QStringLiteral("usd"), QStringLiteral("USD")},
        {QStringLiteral("AED"), QStringLiteral("aed"), QStringLiteral("AED")},
        {QStringLiteral("₹"), QStringLiteral("inr"), QStringLiteral("INR")},
        {QStringLiteral("¥"), QStringLiteral("rmb"), QStringLiteral("RMB")},
    };
    return list;
}

const QList<QTQuoteTypeEntity> &QuoteToolFixedTables::quoteTypeList()
{
    static const QList<QTQuoteTypeEntity> list{
        {QStringLiteral("Basic"), QStringLiteral("basic"), QStringLiteral("basic")},
        {QStringLiteral("Standard"), QStringLiteral("standard"), QStringLiteral("standard")},
    };
    return list;
}

const QStringList &QuoteToolFixedTables::currenciesSuggestions()
{
    // The order differs from currenciesList: index 2 is RMB here but INR there, so an index must
    // not be carried from one list to the other.
    static const QStringList list{QStringLiteral("USD - $"), QStringLiteral("UAE - AED"), QStringLiteral("RMB - ¥"),
                                  QStringLiteral("INR - ₹")};
    return list;
}

const QList<VTXTaxEntity> &QuoteToolFixedTables::taxChoices()
{
    // The label and the fraction are separate values and must change together: caption() shows
    // "GST (18%)" from the label, while rate holds 0.18.
    static const QList<VTXTaxEntity> list{
        {QStringLiteral("VAT"), QStringLiteral("5%"), 0.05, VTXTaxTypeEnum::vat, QStringLiteral("VAT"),
         QStringLiteral("ae")},
        {QStringLiteral("GST"), QStringLiteral("18%"), 0.18, VTXTaxTypeEnum::gst, QStringLiteral("GST"),
         QStringLiteral("in")},
    };
    return list;
}

std::optional<QTCurrencyEntity> QuoteToolFixedTables::findCurrency(const QString &code)
{
    for (const QTCurrencyEntity &currency : currenciesList())
        if (currency.code == code)
            return currency;
    return std::nullopt;
}

QTCurrencyEntity QuoteToolFixedTables::currencyForCode(const QString &code)
{
    return findCurrency(code).value_or(currenciesList().first());
}

std::optional<QTExworkEntity> QuoteToolFixedTables::findExwork(const QString &code)
{
    for (const QTExworkEntity &exwork : exworksList())
        if (exwork.code == code)
            return exwork;
    return std::nullopt;
}

QTQuoteTypeEntity QuoteToolFixedTables::defaultQuoteType()
{
    // Searched by code because "standard" is the second row; taking the first would give "basic".
    for (const QTQuoteTypeEntity &type : quoteTypeList())
        if (type.code == QLatin1String("standard"))
            return type;
    return quoteTypeList().first();
}

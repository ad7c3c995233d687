#pragma once

#include <functional>

#include "constants/app_enumerations.h"
#include "data/models/entities/quote_tool/quote_single_product_model.h"

#include <QList>
#include <QString>

#include <optional>

class AppAccessLevelEntity;
class CustomerRemoteModel;
class ProductsCatalogMap;
struct ProductLocalModelV2;

// The price rights of the signed-in user that pricing reads.
struct QuotePriceAccess {
    bool priceView = false;
    bool showL1price = false;
    bool showL2price = false;
    bool showL3price = false;

    [[nodiscard]] static QuotePriceAccess of(const AppAccessLevelEntity &access);
    bool operator==(const QuotePriceAccess &) const = default;
};

// The quote's price format: by one level or by quantity bands.
struct QuotePriceFormat {
    QTGlobalPriceFormatEnum global = QTGlobalPriceFormatEnum::level;
    ProductPriceFormatEnum level = ProductPriceFormatEnum::l3;
    bool operator==(const QuotePriceFormat &) const = default;
};

// A product's three level prices at one ex-works and currency.
struct QuoteLevelPrices {
    std::optional<double> l1;
    std::optional<double> l2;
    std::optional<double> l3;
    bool operator==(const QuoteLevelPrices &) const = default;
};

// Every price on a quote line: the product's stored prices for the quote's ex-works and
// currency, within the user's price rights, by a level or by quantity bands. No rounding here.
class QuoteToolPricing final {
public:
    // The level prices of the first price entry of the ex-works and currency (any case); none
    // when there is no such entry.
    [[nodiscard]] static std::optional<QuoteLevelPrices>
    getProductPriceV2(const QString &currencyCode, const QString &exworkCode, const ProductLocalModelV2 &product);
    // The list price (GPL) of the same entry.
    [[nodiscard]] static std::optional<double> listPrice(const QString &currencyCode, const QString &exworkCode,
                                                         const ProductLocalModelV2 &product);
    // The unit price of a line: its own level when given, else the quote's format.
    [[nodiscard]] static std::optional<double>
    evaluatePriceAsPerPriceFormat(const QString &currencyCode, const QString &exworkCode,
                                  const std::optional<ProductPriceFormatEnum> &level,
                                  const ProductLocalModelV2 &product, qint64 quantity, const QuotePriceFormat &format,
                                  const QuotePriceAccess &access);
    // The volume-band price; L1 comes masked, L2 and L3 as stored.
    [[nodiscard]] static std::optional<double>
    getProductPriceVolumeBase(const std::optional<double> &l1, const std::optional<double> &l2,
                              const std::optional<double> &l3, const ProductLocalModelV2 &product, qint64 quantity);
    // 100 − unit ÷ list × 100; none without a list price (or one of 0) or a unit price.
    [[nodiscard]] static std::optional<double> evalDiscount(const std::optional<double> &listPrice,
                                                            const std::optional<double> &unitPrice);
    // The levels the user may price by: l3, l2, l1 as allowed.
    [[nodiscard]] static QList<ProductPriceFormatEnum> getLevelPriceList(const QuotePriceAccess &access);
    // The format that the access rule gives: volume without usable levels, else level at the first.
    [[nodiscard]] static QuotePriceFormat formatForAccess(const QuotePriceFormat &current,
                                                          const QuotePriceAccess &access);
    // The format after the customer's default level (force: also with fewer than two levels).
    [[nodiscard]] static QuotePriceFormat defaultLevelForCustomer(const QuotePriceFormat &current,
                                                                  const QuotePriceAccess &access,
                                                                  const std::optional<CustomerRemoteModel> &customer,
                                                                  bool force);
    // The carton quantity of the product when above 0, else 10.
    [[nodiscard]] static qint64 defaultQuantity(const std::optional<ProductLocalModelV2> &product);

    // The units of a currency that one US dollar buys ("usd" 1); none when no rate is known.
    using UsdRates = std::function<std::optional<double>(const QString &currencyCode)>;
    // A price in one currency in another, through the dollar; none when a rate is missing or 0.
    [[nodiscard]] static std::optional<double> convertPrice(double price, const QString &fromCode,
                                                            const QString &toCode, const UsdRates &rates);

    // Every line re-priced for a new ex-works or currency (the list price is read again for every
    // line). A hand-priced line keeps its price, converted from `fromCurrencyCode` with the rates
    // (as typed when no rate converts it), and its discount follows the new list price.
    [[nodiscard]] static QList<QuoteSingleProductModel>
    repriceForExworkAndCurrency(const QList<QuoteSingleProductModel> &lines, const QString &currencyCode,
                                const QString &exworkCode, const ProductsCatalogMap &catalog,
                                const QuotePriceFormat &format, const QuotePriceAccess &access,
                                const QString &fromCurrencyCode = {}, const UsdRates &rates = {});
    // Every line re-priced for a new price format; list prices stay.
    [[nodiscard]] static QList<QuoteSingleProductModel>
    repriceForPriceFormat(const QList<QuoteSingleProductModel> &lines, const QString &currencyCode,
                          const QString &exworkCode, const ProductsCatalogMap &catalog, const QuotePriceFormat &format,
                          const QuotePriceAccess &access);
};

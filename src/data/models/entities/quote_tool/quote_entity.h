/*
 * Gathers a quote's choices, amounts, parties and lines into one plain value, compared member by
 * member, without checking that the members agree with each other.
 */
#pragma once

#include "constants/app_enumerations.h"
#include "data/models/entities/quote_tool/qt_currency_entity.h"
#include "data/models/entities/quote_tool/qt_exwork_entity.h"
#include "data/models/entities/quote_tool/qt_quote_type_entity.h"
#include "data/models/entities/quote_tool/quote_product_entity.h"
#include "data/models/entities/shared/vtx_tax_entity.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"

#include <QDateTime>
#include <QList>

#include <optional>

// A snapshot of a whole working quote (the export builds one; reopening a saved quote too).
struct QuoteEntity {
    QTQuoteTypeEntity quoteType;
    QTExworkEntity exwork;
    QTCurrencyEntity currency;
    // Nothing here stops both discounts from being set at once; none means no value was given,
    // which differs from a discount of zero.
    std::optional<double> percentDiscount;
    std::optional<double> amountDiscount;
    // Two snapshots with tax off still differ when their `tax` differs, since equality reads both
    // members.
    bool taxEnabled = false;
    VTXTaxEntity tax;
    bool showLocalCurrency = true;
    std::optional<double> shippingAmount;
    std::optional<CustomerRemoteModel> customer;
    std::optional<FromCompanyBranchRemoteModel> fromCompany;
    QList<QuoteProductEntity> products;
    QString discountTitle;
    QTGlobalPriceFormatEnum globalPriceFormat = QTGlobalPriceFormatEnum::level;
    ProductPriceFormatEnum levelPriceFormat = ProductPriceFormatEnum::l3;
    QDateTime quoteDate;

    // Doubles are compared exactly, with no tolerance, and the products must match in order too.
    bool operator==(const QuoteEntity &) const = default;
};

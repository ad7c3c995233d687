#pragma once

#include "data/models/entities/quote_tool/qt_currency_entity.h"
#include "data/models/entities/quote_tool/qt_exwork_entity.h"
#include "data/models/entities/quote_tool/qt_quote_type_entity.h"
#include "data/models/entities/shared/vtx_tax_entity.h"

#include <QList>
#include <QStringList>

#include <optional>

// The quote tool's fixed choice tables, built once, in the order their tabs and menus show them
// and in which "the first" is taken.
class QuoteToolFixedTables final {
public:
    [[nodiscard]] static const QList<QTExworkEntity> &exworksList();
    [[nodiscard]] static const QList<QTCurrencyEntity> &currenciesList();
    [[nodiscard]] static const QList<QTQuoteTypeEntity> &quoteTypeList();
    [[nodiscard]] static const QStringList &currenciesSuggestions();
    [[nodiscard]] static const QList<VTXTaxEntity> &taxChoices();

    // The currency whose code is `code`, else the first.
    [[nodiscard]] static QTCurrencyEntity currencyForCode(const QString &code);
    [[nodiscard]] static std::optional<QTCurrencyEntity> findCurrency(const QString &code);
    [[nodiscard]] static std::optional<QTExworkEntity> findExwork(const QString &code);
    // The "standard" type, else the first.
    [[nodiscard]] static QTQuoteTypeEntity defaultQuoteType();
};

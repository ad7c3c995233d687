#pragma once

#include "constants/app_enumerations.h"
#include "data/models/remote/customer_analysis/customer_analysis_am_remote_model.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The parts of a saved quote as the quote matrix's replies carry them. Each fromMap reads one
// JSON object; a kept field whose value has the wrong type fails with ReplyFormatError. Keys that
// no record keeps are not looked at.

// An account manager of a quote: the one who made it, or its customer's. The same record as an
// account manager on a customer's contact card, but a quote's are read from the four kept keys
// alone.
using QuoteMatrixQuoteAMRemoteModel = CustomerAnalysisAMRemoteModel;

namespace QuoteMatrixQuoteAM {
// The account manager who made the quote.
[[nodiscard]] QuoteMatrixQuoteAMRemoteModel fromMap(const QJsonObject &map);
// The account manager of the quote's customer (its format errors name it so).
[[nodiscard]] QuoteMatrixQuoteAMRemoteModel customerAmFromMap(const QJsonObject &map);
} // namespace QuoteMatrixQuoteAM

// The account manager of a quote's customer.
using QuoteMatrixQuoteCustomerAMRemoteModel = QuoteMatrixQuoteAMRemoteModel;

// A quote's customer; its account manager only when "am" is an object.
struct QuoteMatrixQuoteCustomerRemoteModel {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> type;
    std::optional<QuoteMatrixQuoteCustomerAMRemoteModel> am;
    [[nodiscard]] static QuoteMatrixQuoteCustomerRemoteModel fromMap(const QJsonObject &map);
};

// A quote's sender company: the branch's company id.
struct QuoteMatrixQuoteFromCompanyRemoteModel {
    std::optional<QString> id;
    [[nodiscard]] static QuoteMatrixQuoteFromCompanyRemoteModel fromMap(const QJsonObject &map);
};

// One line of a saved quote.
struct QuoteMatrixQuoteProductRemoteModel {
    QString modelId;
    QString productCode;
    std::optional<QString> description;
    std::optional<QString> qty;
    std::optional<QString> listPrice;
    std::optional<QString> unitPrice;
    std::optional<QString> discount;
    std::optional<ProductPriceFormatEnum> productPl;
    [[nodiscard]] static QuoteMatrixQuoteProductRemoteModel fromMap(const QJsonObject &map);
};

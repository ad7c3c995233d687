#pragma once

#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_part_remote_models.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>

#include <memory>
#include <optional>

// One saved quote as the quote matrix lists it, or with its lines as the details call gives it.
// Made once per reply and then shared by reference (QuoteMatrixQuoteRef) between the matrix's
// cached lists, its rows and the analysis; only `status` ever changes afterwards, in place.
struct QuoteMatrixQuoteRemoteModel {
    QString quoteId;
    QString quoteNo;
    std::optional<QString> quoteType;
    std::optional<QString> exwork;
    std::optional<QString> currency;
    std::optional<QString> country;
    std::optional<QDateTime> quoteDate;
    std::optional<QTGlobalPriceFormatEnum> priceType;
    std::optional<ProductPriceFormatEnum> priceLevel;
    std::optional<QString> discountTitle;
    std::optional<QString> companyDiscount;
    std::optional<QString> taxAmount;
    std::optional<QString> taxType;
    std::optional<QString> shipment;
    std::optional<QString> totalQuantity;
    // Kept only when a text with something besides blanks (kept untrimmed); else none.
    std::optional<QString> status;
    std::optional<QString> totalPrice;
    std::optional<QString> localCurrency;
    std::optional<QDateTime> createdAt;
    std::optional<QString> createdBy;
    std::optional<QString> email1;
    std::optional<QString> email2;
    std::optional<QuoteMatrixQuoteFromCompanyRemoteModel> fromCompany;
    std::optional<QuoteMatrixQuoteCustomerRemoteModel> customer;
    std::optional<QuoteMatrixQuoteAMRemoteModel> am;
    // None when the reply carries no line list (the tab lists never do).
    std::optional<QList<QuoteMatrixQuoteProductRemoteModel>> products;

    // `quote` is the quote object; the three parts are passed only when the reply holds them as
    // objects. Lines whose "quote_product_id" is missing or null are left out; every other line
    // must be an object. A required text that is missing or a kept field of the wrong type fails
    // the whole quote with ReplyFormatError.
    [[nodiscard]] static QuoteMatrixQuoteRemoteModel
    fromMap(const QJsonObject &quote, const std::optional<QJsonObject> &am, const std::optional<QJsonObject> &customer,
            const std::optional<QJsonObject> &fromCompany, const std::optional<QJsonArray> &products = std::nullopt);
    // `value` when it is an object, else none: how the replies' parts are handed to fromMap.
    [[nodiscard]] static std::optional<QJsonObject> objectOrNone(const QJsonValue &value);
    // The customer (none without one) and the country whose analysis the quote opens.
    [[nodiscard]] CustomerAnalysisParamsEntity analysisSubject() const;
    // ISO-8601 read leniently: a date, optionally "T" or a blank and a time with optional
    // seconds, fraction and zone; local time without a zone. Unreadable gives none.
    [[nodiscard]] static std::optional<QDateTime> parseDate(const QJsonValue &value);
    // The date the matrix sorts and groups by: the quote date, else the creation date.
    [[nodiscard]] std::optional<QDateTime> recordDate() const { return quoteDate ? quoteDate : createdAt; }
};

using QuoteMatrixQuoteRef = std::shared_ptr<QuoteMatrixQuoteRemoteModel>;
using QuoteMatrixQuoteList = QList<QuoteMatrixQuoteRef>;

#pragma once

#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/params/request_fields.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// The request records of the quote matrix's calls. toMap() gives the form fields in the order
// they are sent (a value of none travels as an empty text); toJson() the same fields as JSON.

namespace QuoteMatrixTabEnum {
// A new list on every call: "all", "product", "company", "country", "am".
[[nodiscard]] QStringList values();
// The key of the tab's list in the tab call's reply ("quote_list" for "all" and unknown tabs).
[[nodiscard]] QString replyListKey(const QString &tab);
} // namespace QuoteMatrixTabEnum

struct QuoteMatrixTabParamsModel {
    QString tab;
    LoginProfileLocalModel profile;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    // "tab"; for a team user (role exactly "user") "role", "user_id", "dept", "degnitation";
    // then "startDate" and "endDate" as yyyy-MM-dd, each only when set.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct QuoteMatrixQuoteDetailsParams {
    QString quoteNo;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct QuoteMatrixUpdateQuoteStatusParamsModel {
    QString quoteId;
    QString status;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct QuoteMatrixDeleteQuoteParamsModel {
    QString quoteId;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One aggregate row of the quote matrix's Products, Company, Country and AM tabs, as the server
// totalled it. A kept field whose value is not a text fails with ReplyFormatError.
struct QuoteMatrixOtherDataRemoteModel {
    std::optional<QString> freqCnt;
    std::optional<QString> totalQty;
    std::optional<QString> totalPrice;
    std::optional<QString> productCode;
    std::optional<QString> country;
    std::optional<QString> amName;
    std::optional<QString> companyName;

    [[nodiscard]] static QuoteMatrixOtherDataRemoteModel fromMap(const QJsonObject &map);
    // The row's subject on a tab ("product", "company", "country", "am"); none for another tab.
    [[nodiscard]] std::optional<QString> subjectOf(const QString &tab) const;

    bool operator==(const QuoteMatrixOtherDataRemoteModel &) const = default;
};

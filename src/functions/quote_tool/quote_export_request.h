#pragma once

#include "data/models/entities/quote_tool/quote_entity.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"

#include <QString>

#include <optional>

// Everything the saved quote's request is built from besides the quote itself.
struct QuoteExportContext {
    std::optional<double> aedRate;
    std::optional<double> rmbRate;
    std::optional<double> inrRate;
    QString userId;              // "" when none
    std::optional<QString> role; // "user" when none
    ExportQuoteType type = ExportQuoteType::excel;
    std::optional<double> localRate;
    std::optional<QString> taxAmountText;
    std::optional<QString> discountAmountText;
    std::optional<QString> grandTotalText;
    std::optional<QString> quoteNumber;
    QString customerUserId;
};

// The saved quote as the back-end receives it: the JSON text of 29 keys in a fixed order.
class QuoteExportRequest final {
public:
    [[nodiscard]] static QString postData(const QuoteEntity &quote, const QuoteExportContext &context);
    // A line amount: two decimals, no grouping, trailing zero decimals dropped; "0" for none.
    [[nodiscard]] static QString amountText(const std::optional<double> &value);
    // The shortest text that reads back to the same number; a whole number keeps ".0".
    [[nodiscard]] static QString rateText(const std::optional<double> &value);
    // The name a saved document takes: the reply's base name (path parts dropped, an unsafe or
    // empty one replaced by "quote"), with the type's extension.
    [[nodiscard]] static QString documentBaseName(const QString &replyName, ExportQuoteType type);
    // The extension of a document of the type: "pdf" or "xlsx".
    [[nodiscard]] static QString documentExtension(ExportQuoteType type);
};

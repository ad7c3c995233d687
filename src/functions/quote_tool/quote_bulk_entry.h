#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_tool_pricing.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The codes of the catalog, current and former, each leading to the first product in catalog
// order that carries it. Built once per catalog change, read by every evaluation.
class QuoteBulkCodeIndex final {
public:
    QuoteBulkCodeIndex() = default;
    explicit QuoteBulkCodeIndex(const QList<ProductLocalModelV2> &catalog);

    // The first product whose current code equals the token ignoring case or whose former
    // codes hold the token in upper case; null when none does.
    [[nodiscard]] const ProductLocalModelV2 *find(const QString &token) const;
    [[nodiscard]] bool isEmpty() const { return m_products.isEmpty(); }

private:
    QList<ProductLocalModelV2> m_products;
    QHash<QString, qsizetype> m_current;
    QHash<QString, qsizetype> m_former;
};

// What the evaluation prices the new lines with.
struct QuoteBulkPricing {
    QString currencyCode;
    QString exworkCode;
    QuotePriceFormat format;
    QuotePriceAccess access;
};

// The bulk editor's text as quote lines: one product code and a quantity per text line.
class QuoteBulkEntry final {
public:
    // Every text line that names a catalog product becomes a line, in text order; existing lines
    // with the same code and quantity are reused once each, keeping what was edited by hand.
    // A text line without product, or with a quantity below 1 or beyond a whole number, makes
    // no line.
    [[nodiscard]] static QList<QuoteSingleProductModel> evaluate(const QString &text,
                                                                 const QList<QuoteSingleProductModel> &current,
                                                                 const QuoteBulkCodeIndex &index,
                                                                 const QuoteBulkPricing &pricing);
    // For every text line (blank ones included), the position of the quote line it makes in
    // `evaluate`'s result, or -1 for a line that makes none (blank, unknown code, bad quantity).
    [[nodiscard]] static QList<int> lineOwners(const QString &text, const QuoteBulkCodeIndex &index);
    // One "code quantity\n" per line; empty for no lines.
    [[nodiscard]] static QString lineText(const QList<QuoteSingleProductModel> &lines);

    // The text after a paste replaced the selection [start, end) with the clipboard's text:
    // pasted lines upper-cased, every line trimmed, blank lines dropped; the caret after the
    // pasted block (at most at the end). A caret left at the very end gets a line break after it.
    struct Pasted {
        QString text;
        int caret = 0;
    };
    [[nodiscard]] static Pasted paste(const QString &text, int selectionStart, int selectionEnd,
                                      const QString &clipboard);

    // The quantity a text line asks for and the product it names, as the evaluation reads it.
    struct ParsedLine {
        const ProductLocalModelV2 *product = nullptr;
        std::optional<qint64> quantity;
        // The former code (upper case) when the line named the product by one.
        std::optional<QString> formerCode;
        bool failed = false;
    };
    [[nodiscard]] static ParsedLine parseLine(const QString &line, const QuoteBulkCodeIndex &index);
};

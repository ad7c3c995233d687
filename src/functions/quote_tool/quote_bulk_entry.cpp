/*
 * Turns typed text into quote lines and back. The catalog index maps codes to positions in its own
 * copy of the products; parseLine uses it to pick a product and a quantity out of one text line,
 * and evaluate builds a priced quote line from each usable result, taking over hand edits from the
 * lines the quote already has. lineOwners repeats evaluate's test for a usable line, so a change
 * to one needs the same change in the other. ParsedLine holds a bare pointer into the index, which
 * therefore has to outlive it.
 */
#include "quote_bulk_entry.h"

#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/stock_figures.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QRegularExpression &bulkNumberPattern()
{
    // Anchored at both ends: "10", "+2.5", ".5" and "1e3" are numbers, while "10pcs" is not and is
    // left to the code lookup and then to parseLine's second pass.
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return pattern;
}

// The whole number a decimal token rounds to (halves away from zero); none when it has none.
std::optional<qint64> bulkRoundedNumber(const QString &token, bool *isNumber)
{
    *isNumber = bulkNumberPattern().match(token).hasMatch();
    if (!*isNumber)
        return std::nullopt;
    const double value = std::round(token.toDouble());
    // A qint64 ends near 9.22e18 and casting a double beyond it is undefined, so larger values are
    // turned away first; "1e999" reads as infinity and stops here too.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return std::nullopt;
    return qint64(value);
}

// The digits of a token from its start; the first letter after a digit ends it.
QString bulkLeadingDigits(const QString &token)
{
    // Characters other than ASCII letters are skipped without ending the run: "AB12-34X5" gives
    // "1234", the X being the letter that stops it.
    QString digits;
    for (const QChar c : token) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
        else if (!digits.isEmpty()
                 && ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                     || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            break;
    }
    return digits;
}

QStringList bulkTokens(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.trimmed().split(blanks, Qt::SkipEmptyParts);
}

// An existing quote line beside the code and quantity it is matched by; evaluate removes the entry
// once a text line has claimed it.
struct BulkPoolEntry {
    QString partcode;
    qint64 qty = 0;
    QuoteSingleProductModel line;
};

} // namespace

QuoteBulkCodeIndex::QuoteBulkCodeIndex(const QList<ProductLocalModelV2> &catalog) : m_products(catalog)
{
    // Walked backwards: QHash::insert keeps the last value, so the first in catalog order wins.
    for (qsizetype i = m_products.size() - 1; i >= 0; --i) {
        const ProductLocalModelV2 &product = m_products.at(i);
        // Current codes are case-folded here and in find, and both sides must fold alike or
        // lookups miss. Former codes go in unchanged and are looked up in upper case.
        m_current.insert(product.partcode.toCaseFolded(), i);
        if (product.productHistory) {
            for (const QString &former : *product.productHistory)
                m_former.insert(former, i);
        }
    }
}

const ProductLocalModelV2 *QuoteBulkCodeIndex::find(const QString &token) const
{
    const qsizetype current = m_current.value(token.toCaseFolded(), -1);
    const qsizetype former = m_former.value(token.toUpper(), -1);
    // The smaller position wins across both maps: with a current code at 7 and a former one at 3,
    // product 3 is returned. -1 stands for a code that is absent.
    qsizetype at = current;
    if (former >= 0 && (at < 0 || former < at))
        at = former;
    return at >= 0 ? &m_products.at(at) : nullptr;
}

QuoteBulkEntry::ParsedLine QuoteBulkEntry::parseLine(const QString &line, const QuoteBulkCodeIndex &index)
{
    ParsedLine parsed;
    const QStringList tokens = bulkTokens(line);
    bool anyNumber = false;
    for (const QString &token : tokens) {
        if (parsed.quantity && parsed.product)
            break;
        bool isNumber = false;
        const std::optional<qint64> number = bulkRoundedNumber(token, &isNumber);
        // A number token is only a candidate for the quantity and is never looked up as a code.
        if (isNumber) {
            // Only the first number token can fail the line, and the failure stays even if a later
            // number fills the quantity.
            if (!anyNumber && !number)
                parsed.failed = true; // a number without a whole-number value
            if (!parsed.quantity && number)
                parsed.quantity = number;
            // Set for a failed number as well, which keeps the second pass from taking another
            // quantity out of the line.
            anyNumber = true;
            continue;
        }
        if (parsed.product)
            continue;
        if (const ProductLocalModelV2 *found = index.find(token)) {
            parsed.product = found;
            const QString upper = token.toUpper();
            if (found->productHistory && found->productHistory->contains(upper))
                parsed.formerCode = upper;
        }
    }
    // The second pass is for quantities with something attached, such as "10pcs"; it needs a
    // product and no plain number in the line.
    if (anyNumber || !parsed.product)
        return parsed;
    for (const QString &token : tokens) {
        // The token that named the product is passed over, or "AB12" alone would ask for a
        // quantity of 12.
        if ((parsed.formerCode && token.compare(*parsed.formerCode, Qt::CaseInsensitive) == 0)
            || token.compare(parsed.product->partcode, Qt::CaseInsensitive) == 0)
            continue;
        const QString digits = bulkLeadingDigits(token);
        if (digits.isEmpty())
            continue;
        // More digits than a qint64 holds fail the line instead of moving on to the next token.
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok);
        if (ok)
            parsed.quantity = value;
        else
            parsed.failed = true;
        break;
    }
    return parsed;
}

QList<QuoteSingleProductModel> QuoteBulkEntry::evaluate(const QString &text,
                                                        const QList<QuoteSingleProductModel> &current,
                                                        const QuoteBulkCodeIndex &index,
                                                        const QuoteBulkPricing &pricing)
{
    // A working copy of the current lines, so that claimed ones can be taken out while the
    // caller's list stays as it is.
    QList<BulkPoolEntry> pool;
    pool.reserve(current.size());
    for (const QuoteSingleProductModel &line : current)
        pool.append({line.partcode, line.qty, line});

    QList<QuoteSingleProductModel> result;
    const QStringList textLines = text.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &textLine : textLines) {
        const ParsedLine parsed = parseLine(textLine, index);
        if (parsed.failed || !parsed.product)
            continue;
        const ProductLocalModelV2 &product = *parsed.product;
        const qint64 qty = parsed.quantity ? *parsed.quantity : QuoteToolPricing::defaultQuantity(product);
        if (qty < 1)
            continue;
        // A line named by a former code keeps that code, so it matches an existing line written
        // with the former code and not one with the current code.
        const QString code = parsed.formerCode.value_or(product.partcode);
        std::optional<QuoteSingleProductModel> hit;
        for (qsizetype i = 0; i < pool.size(); ++i) {
            if (pool.at(i).partcode == code && pool.at(i).qty == qty) {
                // Taking the entry out lets it serve once: with one existing line "A 5" and the
                // text "A 5" twice, the second becomes a new line.
                hit = pool.takeAt(i).line;
                break;
            }
        }
        QuoteSingleProductModel line;
        line.modelId = hit ? hit->modelId : product.modelId;
        line.partcode = hit ? hit->partcode : code;
        line.title = hit ? hit->title : product.onelineDescription;
        line.qty = qty;
        // The list price is computed afresh even for a reused line, so a change of currency or
        // exwork reaches it.
        line.listPrice = QuoteToolPricing::listPrice(pricing.currencyCode, pricing.exworkCode, product);
        const std::optional<ProductPriceFormatEnum> level = hit ? hit->priceFormat : std::nullopt;
        line.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(
            pricing.currencyCode, pricing.exworkCode, level, product, qty, pricing.format, pricing.access);
        const bool handPriced = hit && hit->priceEdited;
        // A hand-set price survives only on a line without its own price level; otherwise the
        // price evaluated above stands.
        if (handPriced && !hit->priceFormat && hit->unitPrice)
            line.unitPrice = hit->unitPrice;
        if (handPriced && hit->discount)
            line.discount = hit->discount;
        else
            line.discount = QuoteToolPricing::evalDiscount(line.listPrice, line.unitPrice);
        line.priceEdited = hit && hit->priceEdited && !hit->priceFormat;
        line.priceFormat = level;
        result.append(line);
    }
    return result;
}

QList<int> QuoteBulkEntry::lineOwners(const QString &text, const QuoteBulkCodeIndex &index)
{
    // Empty parts are kept here, unlike in evaluate, to get one entry per text line: "A 5", a
    // blank line and "B 2" give 0, -1 and 1 when both codes are known.
    QList<int> owners;
    int next = 0;
    for (const QString &textLine : text.split(QLatin1Char('\n'))) {
        const ParsedLine parsed = textLine.trimmed().isEmpty() ? ParsedLine{} : parseLine(textLine, index);
        const qint64 qty =
            parsed.product ? parsed.quantity.value_or(QuoteToolPricing::defaultQuantity(*parsed.product)) : 0;
        owners.append(!parsed.failed && parsed.product && qty >= 1 ? next++ : -1);
    }
    return owners;
}

QString QuoteBulkEntry::lineText(const QList<QuoteSingleProductModel> &lines)
{
    QString text;
    for (const QuoteSingleProductModel &line : lines)
        text += line.partcode + QLatin1Char(' ') + QString::number(line.qty) + QLatin1Char('\n');
    return text;
}

QuoteBulkEntry::Pasted QuoteBulkEntry::paste(const QString &text, int selectionStart, int selectionEnd,
                                             const QString &clipboard)
{
    const auto cleanLines = [](const QString &block) {
        QStringList kept;
        for (const QString &piece : block.split(QLatin1Char('\n'))) {
            const QString trimmed = piece.trimmed();
            if (!trimmed.isEmpty())
                kept.append(trimmed);
        }
        return kept.join(QLatin1Char('\n'));
    };
    // The selection may run backwards or reach outside the text; ordering and clamping both ends
    // makes the cuts below valid.
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, int(text.size()));
    const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, int(text.size()));
    const QString block = cleanLines(clipboard.toUpper().trimmed());
    const QString before = text.left(start);
    const QString after = text.mid(end);
    Pasted pasted;
    pasted.text = cleanLines(before + block + after);
    // Pasting "b 2" at position 4 of "A 1\n" gives "A 1\nB 2" with the caret at 7, the end, so a
    // break is added behind the caret. The minimum matters when cleaning has shortened the text.
    pasted.caret = std::min(int(before.size() + block.size()), int(pasted.text.size()));
    if (pasted.caret == pasted.text.size())
        pasted.text.append(QLatin1Char('\n'));
    return pasted;
}

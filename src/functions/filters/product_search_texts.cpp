/*
 * Passes product texts and the typed query through the same fold, which is what makes them
 * comparable. The texts are folded ahead of the search and the query once, by foldedQuery.
 * Matching then folds nothing itself, so it must be given a query that is already folded.
 */
#include "product_search_texts.h"

#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"

namespace {
QString folded(const QString &text)
{
    return TextFolding::searchCopy(text).trimmed();
}
} // namespace

ProductSearchTexts ProductSearchTexts::of(const ProductLocalModelV2 &product)
{
    ProductSearchTexts texts;
    texts.partcode = folded(product.partcode);
    // The test for "null" runs on the trimmed text before folding and minds case: " null " leaves
    // no description, while "NULL" is kept.
    const std::optional<QString> &description = product.onelineDescription;
    // A product sent without a description is stored with the text "null": it has none to match.
    if (description && description->trimmed() != QLatin1String("null"))
        texts.description = folded(*description);
    return texts;
}

QList<ProductSearchTexts> ProductSearchTexts::of(const QList<ProductLocalModelV2> &products)
{
    QList<ProductSearchTexts> out;
    out.reserve(products.size());
    for (const ProductLocalModelV2 &product : products)
        out.append(of(product));
    return out;
}

QString ProductSearchTexts::foldedQuery(const QString &query)
{
    return folded(query);
}

bool ProductSearchTexts::matches(const QString &foldedQuery) const
{
    return StringAdvancedContains::containsFoldedQuery(partcode, foldedQuery)
           || (description && StringAdvancedContains::containsFoldedQuery(*description, foldedQuery));
}

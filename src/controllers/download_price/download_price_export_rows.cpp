/*
 * Turns stored catalog products into the rows of a workbook request. Product conversion delegates
 * the shared price-list columns to priceListRow, passing it the two text functions that decide how
 * plain texts and figures are written, and then adds the stock-colour thresholds. Figures are
 * normalised in stages, from a cheap check for text that is already in its shortest form, through
 * integers, to floating-point numbers.
 */
#include "download_price_export_rows.h"

#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/stock_figures.h"

#include <cmath>

namespace {

// Whether the text is already the shortest text of its whole number ("7", "-12", not "007", "+7",
// "-0" or one too long to be sure of): then it is sent as it is, without a text made for it.
bool isShortestWholeNumber(QStringView text)
{
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = text.size() - digitsFrom;
    // Eighteen digits always fit a signed 64-bit integer; nineteen may not, so longer texts take
    // the parsing route.
    if (digits < 1 || digits > 18)
        return false;
    if (text.at(digitsFrom) == u'0' && (digits > 1 || digitsFrom == 1))
        return false;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    }
    return true;
}

// The stored text as it is, "" for a missing one.
QString storedText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

QString downloadPriceFigureText(const std::optional<QString> &stored)
{
    const std::optional<QString> usable = StockFigures::usableText(stored);
    if (!usable)
        return QString();
    if (isShortestWholeNumber(*usable))
        return *usable;
    // Integers are tried before doubles so that large whole numbers keep every digit: "1,200"
    // becomes 1200 and "007" becomes 7.
    const QString text = StockFigures::ungroupedFigure(*usable);
    bool whole = false;
    const qlonglong integer = text.toLongLong(&whole);
    if (whole)
        return QString::number(integer);
    const std::optional<double> number = StockFigures::getStoredFigure(usable);
    if (!number)
        return QString();
    QString written = QString::number(*number, 'g', QLocale::FloatingPointShortest);
    // A value that got this far was not written as a plain integer, so a whole result keeps a
    // decimal mark: "3.0" is formatted as "3" and gets its ".0" back. Text with an exponent is
    // left alone.
    if (!written.contains(QLatin1Char('.')) && !written.contains(QLatin1Char('e')))
        written += QStringLiteral(".0");
    return written;
}

DownloadPriceDownloadProductParamsModel convertDownloadPriceProductModel(const ProductLocalModelV2 &product,
                                                                         DownloadPriceDownloadActionType kind,
                                                                         const PriceListRowContext &context)
{
    DownloadPriceDownloadProductParamsModel made;
    made.row = priceListRow(product, context,
                            {&storedText, &downloadPriceFigureText, kind == DownloadPriceDownloadActionType::price});
    // The thresholds are copied as stored, without the figure formatting, and stay empty for a
    // product without a colour record.
    if (product.stockColor) {
        made.green = product.stockColor->green.value_or(QString());
        made.red = product.stockColor->red.value_or(QString());
    }
    return made;
}

DownloadPriceDownloadProductParamsModel convertDownloadPriceProductModel(const ProductLocalModelV2 &product,
                                                                         DownloadPriceDownloadActionType kind)
{
    // The context is fetched anew on each call; for many rows, fetch it once and use the overload
    // that takes it.
    return convertDownloadPriceProductModel(product, kind, PriceListRowContext::current());
}

PriceListProductParamsModel priceListRowOf(const DownloadPriceDownloadProductParamsModel &row)
{
    return row.row;
}

QList<ProductLocalModelV2> getProductsByCategory(const QList<ProductLocalModelV2> &products,
                                                 const std::optional<QString> &category)
{
    QList<ProductLocalModelV2> matching;
    for (const ProductLocalModelV2 &product : products) {
        const std::optional<QString> own = product.filter ? product.filter->category : std::nullopt;
        // A missing category equals only another missing one, not an empty text.
        if (own == category)
            matching.append(product);
    }
    return matching;
}

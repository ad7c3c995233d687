/*
 * Builds the content that shows the details of an order or a quote. Each of the three entry
 * functions takes one model and fills a GlobalSearchInfoContent with captions, fields, lines and
 * amounts; the two order kinds share one template, quotes have their own path. Blank optional
 * values add no field or amount row, while quantities and prices missing from a quote's lines
 * count as 0. Money texts pass through amountText, which puts the currency symbol of the order or
 * quote in front.
 */
#include "functions/global_search/global_search_info_content.h"

#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/format_text.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "functions/failure_reason.h"

namespace {

// Text of white space alone is blank too. A false answer also proves that the optional holds a
// value, which the callers rely on when they dereference it.
bool infoBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

QString infoStatusColor(OrderStatus status)
{
    // Cancelled leaves the switch and shares the last return with values outside the enum. With no
    // default label, compilers can warn when a new status is not handled.
    switch (status) {
    case OrderStatus::open: return QStringLiteral("#1DA1F2");
    case OrderStatus::partial: return QStringLiteral("#FFCA00");
    case OrderStatus::completed: return QStringLiteral("#00D748");
    case OrderStatus::cancelled: break;
    }
    return QStringLiteral("#FF3D57");
}

QString infoStatusTooltip(OrderStatus status)
{
    switch (status) {
    case OrderStatus::open: return Tr::constantOpen();
    case OrderStatus::partial: return Tr::constantPartial();
    case OrderStatus::completed: return Tr::constantCompleted();
    case OrderStatus::cancelled: break;
    }
    return Tr::constantCancelled();
}

QString infoQuantity(const QString &quantity)
{
    // The 0 is decimalRange and true is isQuantity: "150000" gives "x1,50,000", a blank text "x0",
    // and "2.5", not a whole number, "x2.5".
    return QStringLiteral("x")
           + formatText(quantity.trimmed().isEmpty() ? QStringLiteral("0") : quantity.trimmed(), {0, true});
}

// The header fields and amounts the two kinds of order share.
template<class Header>
void infoOrderHeader(GlobalSearchInfoContent &content, const Header &header)
{
    if (!infoBlank(header.emailTo))
        content.fields.append({Tr::constantEmail() + QLatin1Char(' ') + Tr::constantTo(), header.emailTo->trimmed()});
    // The caption and the address list are set even when there are no addresses; the other entries
    // are left out when blank.
    content.ccCaption = Tr::constantEmail() + QStringLiteral(" CC");
    content.ccAddresses = GlobalSearchInfoContents::splitAddresses(header.emailCc);
    const std::optional<QString> currency = header.currency;
    if (!infoBlank(header.discount))
        content.amounts.append(
            {(infoBlank(header.discountTitle) ? Tr::constantDiscount() : *header.discountTitle) + QLatin1Char(':'),
             GlobalSearchInfoContents::amountText(currency, header.discount->trimmed())});
    if (!infoBlank(header.vatAmount))
        content.amounts.append(
            {QStringLiteral("VAT:"), GlobalSearchInfoContents::amountText(currency, header.vatAmount->trimmed())});
    if (!infoBlank(header.shippingPrice))
        content.amounts.append({Tr::constantShippingAmount() + QLatin1Char(':'),
                                GlobalSearchInfoContents::amountText(currency, header.shippingPrice->trimmed())});
    if (!infoBlank(header.billingAddress))
        content.closingFields.append({Tr::constantBillingAddress(), header.billingAddress->trimmed()});
    if (!infoBlank(header.orderRemark))
        content.closingFields.append({Tr::constantOrderRemarks(), header.orderRemark->trimmed()});
}

} // namespace

namespace GlobalSearchInfoContents {

QStringList splitAddresses(const std::optional<QString> &text)
{
    QStringList addresses;
    if (!text)
        return addresses;
    QString joined = text->trimmed();
    // Both separators become one, so a single split is enough: "a; b,,c" gives a, b and c, the
    // empty piece being skipped.
    joined.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString &piece : joined.split(QLatin1Char(';'))) {
        const QString address = piece.trimmed();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

QString amountText(const std::optional<QString> &currency, const QString &amount)
{
    // A blank amount counts as 0. The decimals follow the text, so "1234.50" is written "1,234.5"
    // behind the symbol; a text that is no number stands there unchanged.
    const QString value = amount.trimmed().isEmpty() ? QStringLiteral("0") : amount.trimmed();
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(currency))
           + formatText(value, {TextConversions::getDecimalRange(value)});
}

QString taxLabel(const std::optional<QString> &taxType)
{
    const QList<VTXTaxEntity> &taxes = QuoteToolFixedTables::taxChoices();
    const VTXTaxEntity *chosen = nullptr;
    // The short name must match exactly; if it occurs twice, the last one wins.
    for (const VTXTaxEntity &tax : taxes)
        if (taxType && tax.shortName == *taxType)
            chosen = &tax;
    // Without a match, or with no tax type, the first VAT entry is taken: once chosen is set, the
    // condition fails for the rest.
    for (const VTXTaxEntity &tax : taxes)
        if (!chosen && tax.type == VTXTaxTypeEnum::vat)
            chosen = &tax;
    if (!chosen)
        return QStringLiteral("VAT :");
    return chosen->name + QStringLiteral(" (") + chosen->rateLabel + QStringLiteral(") :");
}

QString failureText(bool quote, const std::exception_ptr &error)
{
    return (quote ? Tr::constantFailedToFetchTheQuoteDetails() : Tr::constantFailedToFetchTheOrderDetails())
           + QStringLiteral(".\n")
           + FailureReason::textFor(error, Tr::constantTip() + QStringLiteral(": ")
                                               + Tr::constantPleaseCheckYourInternetConnectionIsStable()
                                               + QStringLiteral(" & ") + Tr::constantRetry() + QLatin1Char('.'));
}

// An order's details of either kind: its header (none shows the captions alone) and its lines,
// each in the header's currency with the header's status.
template<class Header, class Line>
GlobalSearchInfoContent infoOrderContent(const Header *header, const QList<Line> &lines)
{
    GlobalSearchInfoContent content;
    content.title = Tr::constantOrderDetails();
    content.linesCaption = Tr::sidebarTileProducts();
    // Without a header the lines are left out too, since their currency and status come from it.
    if (!header)
        return content;
    infoOrderHeader(content, *header);
    // The values go in by position. Orders leave the fourth, a quote line's discount, empty;
    // quotes leave the last two, color and tooltip, empty.
    for (const Line &line : lines)
        content.lines.append({line.partCode, infoQuantity(line.orderQty), amountText(header->currency, line.unitPrice),
                              QString(), infoStatusColor(header->orderStatus), infoStatusTooltip(header->orderStatus)});
    return content;
}

GlobalSearchInfoContent ofOrder(const OrderMatrixOrderRemoteModel &order)
{
    // This header sits behind a pointer that may be null, which the template handles; ofMyOrder
    // passes the address of a member, so its header is always there.
    return infoOrderContent(order.orderDetail.get(), order.orderProductList);
}

GlobalSearchInfoContent ofMyOrder(const MyOrderMatrixOrderRemoteModel &order)
{
    return infoOrderContent(&order.orderDetail, order.orderProductList);
}

GlobalSearchInfoContent ofQuote(const QuoteMatrixQuoteRemoteModel &quote)
{
    GlobalSearchInfoContent content;
    content.title = Tr::constantQuoteDetails();
    content.linesCaption = Tr::sidebarTileProducts();
    if (!infoBlank(quote.email1))
        content.fields.append({Tr::constantPrimaryEmail(), quote.email1->trimmed()});
    content.ccCaption = Tr::constantSecondaryEmail();
    content.ccAddresses = splitAddresses(quote.email2);
    if (quote.products) {
        // value_or covers an absent quantity or price; one that is present but blank becomes 0
        // inside infoQuantity or amountText.
        for (const QuoteMatrixQuoteProductRemoteModel &line : *quote.products)
            content.lines.append({line.productCode, infoQuantity(line.qty.value_or(QStringLiteral("0"))),
                                  amountText(quote.currency, line.unitPrice.value_or(QStringLiteral("0"))),
                                  line.discount.value_or(QStringLiteral("0")) + QLatin1Char('%'), QString(),
                                  QString()});
    }
    if (!infoBlank(quote.companyDiscount))
        content.amounts.append(
            {(infoBlank(quote.discountTitle) ? Tr::constantDiscount() : *quote.discountTitle) + QLatin1Char(':'),
             amountText(quote.currency, quote.companyDiscount->trimmed())});
    if (!infoBlank(quote.taxAmount)) {
        bool number = false;
        const double tax = quote.taxAmount->trimmed().toDouble(&number);
        if (!number || tax != 0)
            content.amounts.append({taxLabel(quote.taxType), amountText(quote.currency, quote.taxAmount->trimmed())});
    }
    if (!infoBlank(quote.shipment))
        content.amounts.append(
            {Tr::constantShippingAmount() + QLatin1Char(':'), amountText(quote.currency, quote.shipment->trimmed())});
    return content;
}

} // namespace GlobalSearchInfoContents

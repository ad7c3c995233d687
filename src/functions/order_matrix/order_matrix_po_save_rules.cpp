/*
 * Turns the raw texts of the PO form into what a save needs: e-mail lists, type and currency
 * names, whole quantities, line totals and a discount amount. The functions are static and depend
 * on their arguments, so they can be called in any order. Lines are narrowed by linesToSend, and
 * firstLineGap looks for gaps in that narrowed list, so a line that will not be sent is reported
 * only when there is no line to send at all. Unreadable numbers in a line count as 0 instead of
 * stopping the calculation.
 */
#include "order_matrix_po_save_rules.h"

#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"

#include <QRegularExpression>

#include <cmath>

// A leading or trailing space fails the match, so callers should pass trimmed text, as emailList
// does. The pattern is static so that it is built once, not on each call.
bool OrderMatrixPOSaveRules::isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@)"
                       R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return pattern.match(text).hasMatch();
}

// A bad piece does not stop the loop: a valid address, "bad" and another valid address on three
// lines give two e-mails and invalid "bad". Trimming each piece also drops the "\r" of a Windows
// line end.
OrderMatrixPOEmails OrderMatrixPOSaveRules::emailList(const QString &text)
{
    OrderMatrixPOEmails result;
    const QStringList pieces = text.trimmed().split(QLatin1Char('\n'));
    for (const QString &raw : pieces) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        if (!isValidEmail(piece)) {
            if (!result.invalid)
                result.invalid = piece;
            continue;
        }
        result.emails.append(piece);
    }
    return result;
}

namespace {
// Expects text already lower-cased, and returns nothing for an unknown type so that each caller
// can apply its own fallback.
std::optional<QString> poSaveKnownType(const QString &lower)
{
    if (lower == QLatin1String("distributor") || lower == QLatin1String("reseller") || lower == QLatin1String("admin"))
        return QStringLiteral("Partner");
    if (lower == QLatin1String("customer"))
        return QStringLiteral("Customer");
    return std::nullopt;
}
} // namespace

// An unknown type falls back to its lower-cased text, so "Dealer" becomes "dealer", while
// partnerTypeText keeps "Dealer". An absent type gives an empty text.
QString OrderMatrixPOSaveRules::customTypeText(const std::optional<QString> &type)
{
    const QString lower = type.value_or(QString()).toLower();
    return poSaveKnownType(lower).value_or(lower);
}

QString OrderMatrixPOSaveRules::partnerTypeText(const std::optional<QString> &type)
{
    return poSaveKnownType(type.value_or(QString()).toLower()).value_or(type.value_or(QString()));
}

// Tells a real dollar text from one that currencyFromText merely defaulted to usd: "AED" leaves at
// the enum test, "usd" at the dollar test, and "EUR" passes them all and comes back with its case
// kept.
std::optional<QString> OrderMatrixPOSaveRules::unknownCurrencyText(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QString lower = t.toLower();
    if (lower == QLatin1String("usd") || lower == QLatin1String("$"))
        return std::nullopt;
    if (currencyFromText(t) != OrderMatrixPOCurrencyEnum::usd)
        return std::nullopt;
    // The dollar's wire code and label are compared too, otherwise either spelling would be taken
    // for an unknown currency.
    for (const QString &dollar : {OrderMatrixRequestWire::_getOrderCurrency(OrderMatrixPOCurrencyEnum::usd),
                                  OrderMatrixRequestWire::currencyLabel(OrderMatrixPOCurrencyEnum::usd)})
        if (lower == dollar.toLower())
            return std::nullopt;
    return t;
}

// Wire codes and labels are tried first, then fixed spellings. As usd is also the fallback, the
// result alone cannot show that the text was unknown.
OrderMatrixPOCurrencyEnum OrderMatrixPOSaveRules::currencyFromText(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed().toLower();
    for (OrderMatrixPOCurrencyEnum c : {OrderMatrixPOCurrencyEnum::usd, OrderMatrixPOCurrencyEnum::aed,
                                        OrderMatrixPOCurrencyEnum::rmb, OrderMatrixPOCurrencyEnum::inr}) {
        if (t == OrderMatrixRequestWire::_getOrderCurrency(c).toLower()
            || t == OrderMatrixRequestWire::currencyLabel(c).toLower())
            return c;
    }
    if (t == QLatin1String("rmb") || t == QLatin1String("cny"))
        return OrderMatrixPOCurrencyEnum::rmb;
    if (t == QLatin1String("inr"))
        return OrderMatrixPOCurrencyEnum::inr;
    return OrderMatrixPOCurrencyEnum::usd;
}

QString OrderMatrixPOSaveRules::currencySign(OrderMatrixPOCurrencyEnum currency)
{
    switch (currency) {
    case OrderMatrixPOCurrencyEnum::usd: return QStringLiteral("$");
    case OrderMatrixPOCurrencyEnum::aed: return {};
    case OrderMatrixPOCurrencyEnum::rmb: return QStringLiteral("¥");
    case OrderMatrixPOCurrencyEnum::inr: return QStringLiteral("₹");
    }
    return QStringLiteral("$");
}

QString OrderMatrixPOSaveRules::currencyLocale(OrderMatrixPOCurrencyEnum currency)
{
    return currency == OrderMatrixPOCurrencyEnum::inr ? QStringLiteral("en_IN") : QStringLiteral("en_US");
}

OrderMatrixPOExworkEnum OrderMatrixPOSaveRules::exworksFromText(const std::optional<QString> &text)
{
    const QString t = text.value_or(QString()).trimmed().toLower();
    if (t == QLatin1String("china"))
        return OrderMatrixPOExworkEnum::china;
    if (t == QLatin1String("india"))
        return OrderMatrixPOExworkEnum::india;
    return OrderMatrixPOExworkEnum::dubai;
}

// The returned list shares its line objects with the input, so a change made through one is seen
// in the other. Order is kept and null entries are dropped, which lets firstLineGap dereference
// each entry.
OrderMatrixPOLines OrderMatrixPOSaveRules::linesToSend(const OrderMatrixPOLines &lines)
{
    OrderMatrixPOLines kept;
    for (const auto &line : lines) {
        // A line with a code and nothing else is kept, so its missing quantity is reported; so is
        // a saved line, which the server would keep unless it is sent or deleted.
        if (line && (!line->isEmpty() || !line->partcode.value_or(QString()).isEmpty() || line->orderProductId))
            kept.append(line);
    }
    return kept;
}

std::optional<OrderMatrixPOLineGap> OrderMatrixPOSaveRules::firstLineGap(const OrderMatrixPOLines &lines)
{
    const OrderMatrixPOLines sent = linesToSend(lines);
    // With nothing to send there is still a gap to report: the code cell of the first line, or key
    // 0 when there is no first line to point at.
    if (sent.isEmpty()) {
        if (lines.isEmpty() || !lines.first())
            return OrderMatrixPOLineGap{};
        return OrderMatrixPOLineGap{lines.first()->key, 0, lines.first()->partcode.value_or(QString())};
    }
    for (const auto &line : sent) {
        const QString code = line->partcode.value_or(QString());
        if (code.isEmpty())
            return OrderMatrixPOLineGap{line->key, 0, code};
        if (line->quantity.value_or(QString()).isEmpty())
            return OrderMatrixPOLineGap{line->key, 1, code};
        if (line->price.value_or(QString()).isEmpty())
            return OrderMatrixPOLineGap{line->key, 2, code};
    }
    return std::nullopt;
}

// A whole number is read as an integer first, because a double holds every integer exactly only up
// to 2^53. Otherwise "2.7" is read as a double and cut to 2, and "-2.7" to -2.
qint64 OrderMatrixPOSaveRules::wholeQuantity(const std::optional<QString> &quantity)
{
    const QString text = quantity.value_or(QString()).trimmed();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double value = text.toDouble(&ok);
    // qint64 ends near 9.22e18 and casting a larger double is undefined, so a magnitude beyond
    // 9.0e18 counts as 0.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e18)
        return 0;
    return static_cast<qint64>(std::trunc(value));
}

// The quantity is cut before multiplying: "2.7" at a price of "10" gives 20, not 27.
double OrderMatrixPOSaveRules::lineTotal(const OrderMatrixPOProductDataEntity &line)
{
    bool ok = false;
    double price = line.price.value_or(QString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(price))
        price = 0;
    return static_cast<double>(wholeQuantity(line.quantity)) * price;
}

std::optional<QString> OrderMatrixPOSaveRules::currencyTextToSend(const std::optional<QString> &unknownCurrency,
                                                                  OrderMatrixPOCurrencyEnum chosen)
{
    return chosen == OrderMatrixPOCurrencyEnum::usd ? unknownCurrency : std::nullopt;
}

// The number is parsed only as a test; the typed digits are returned without commas, so no
// rounding creeps in.
QString OrderMatrixPOSaveRules::plainDecimal(const QString &text)
{
    const QString plain = QString(text).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? plain : QString();
}

QString OrderMatrixPOSaveRules::amountText(double value)
{
    return OrderMatrixPOTotals::writtenBack(value);
}

// Type 0 is a percent: "10" with a subtotal of 200 becomes the amount 20, so the result depends on
// the subtotal passed in.
QString OrderMatrixPOSaveRules::discountToSend(const QString &discountText, int discountType, double subtotal)
{
    if (discountType != 0)
        return discountText.trimmed();
    const double percent = OrderMatrixPOTotals::readField(discountText.trimmed());
    const double amount = subtotal * percent / 100;
    if (amount == 0)
        return {};
    return amountText(amount);
}

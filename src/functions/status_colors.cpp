/*
 * Maps order, payment and customer states to colours, captions and edit rights. Status colours
 * mostly reuse the stock colour codes, which pass through hexToColor, so changing a stock colour
 * changes the matching statuses too. Customer checks build on isQuoteToolCustomer, and the profile
 * form of canEditQTCustomer only unpacks role and user id for the form that decides. The functions
 * keep no state of their own.
 */
#include "functions/status_colors.h"

#include "constants/app_styles.h"
#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "functions/stock_figures.h"
#include "functions/utils_texts.h"
#include "l10n/text_accessors.h"

namespace {
// hexToColor is absent only for an empty code, so the black fallback here covers that one case.
QColor fromCode(const char *code)
{
    return StatusColors::hexToColor(QString::fromLatin1(code)).value_or(QColor(Qt::black));
}
} // namespace

std::optional<QColor> StatusColors::hexToColor(const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    const QString digits = code.startsWith(QLatin1Char('#')) ? code.mid(1) : code;
    bool ok = false;
    // The conversion also fails when the number exceeds 64 bits, and such a code ends as opaque
    // black.
    quint64 value = digits.toULongLong(&ok, 16);
    // Only hexadecimal digits count (no sign, no "0x", no spaces).
    for (QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            ok = false;
    }
    if (!ok || digits.isEmpty())
        return QColor::fromRgba(0xFF000000u);
    // Six digits carry no alpha, so full alpha is put in the top byte: "FF3D57" becomes FFFF3D57.
    // Eight digits already hold their alpha there.
    if (digits.size() == 6)
        value |= 0xFF000000ull;
    // A colour holds 32 bits; longer codes keep their lowest eight digits.
    return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFull));
}

QColor StatusColors::getOrderStatusColor(OrderStatus status)
{
    switch (status) {
    // Open is the one order status coloured from the app's styles instead of a stock code.
    case OrderStatus::open: return styles().colors().accentColor;
    case OrderStatus::partial: return fromCode(StockFigures::incomingStockColor);
    case OrderStatus::completed: return fromCode(StockFigures::readyStockColor);
    case OrderStatus::cancelled: return fromCode(StockFigures::outOfStockColor);
    }
    // Reached only by a value outside the listed statuses; the result is an invalid QColor.
    // Without a default label, compilers can warn when a new status lacks a case.
    return {};
}

QString StatusColors::getOrderStatusTooltip(OrderStatus status)
{
    switch (status) {
    case OrderStatus::open: return Tr::constantOpen();
    case OrderStatus::partial: return Tr::constantPartial();
    case OrderStatus::completed: return Tr::constantCompleted();
    case OrderStatus::cancelled: return Tr::constantCancelled();
    }
    return {};
}

QColor StatusColors::getOrderPaymentStatusColor(OrderPaymentStatus status)
{
    switch (status) {
    case OrderPaymentStatus::pending: return fromCode(StockFigures::outOfStockColor);
    case OrderPaymentStatus::partial: return fromCode(StockFigures::incomingStockColor);
    case OrderPaymentStatus::received: return fromCode(StockFigures::readyStockColor);
    }
    return {};
}

QString StatusColors::getOrderPaymentStatusTooltip(OrderPaymentStatus status)
{
    switch (status) {
    case OrderPaymentStatus::pending: return Tr::constantPending();
    case OrderPaymentStatus::partial: return Tr::constantPartial();
    case OrderPaymentStatus::received: return Tr::constantReceived();
    }
    return {};
}

bool StatusColors::isQuoteToolCustomer(const std::optional<QString> &type)
{
    return type && type->toLower() == QLatin1String("customer");
}

QString StatusColors::getCustomerType(const std::optional<QString> &type)
{
    // An absent type is not an end customer, so it gives "Partner".
    return isQuoteToolCustomer(type) ? QStringLiteral("Customer") : QStringLiteral("Partner");
}

bool StatusColors::isCustomerDistributor(const std::optional<QString> &type)
{
    const QString lower = type.value_or(QString()).toLower();
    return lower == QLatin1String("distributor") || lower == QLatin1String("admin");
}

bool StatusColors::isCustomerReseller(const std::optional<QString> &type)
{
    return type && type->toLower() == QLatin1String("reseller");
}

std::optional<QString> StatusColors::getCustomerTypeText(const CustomerRemoteModel &customer)
{
    // The end-customer test guards the expiry: an expired end customer keeps its type, while an
    // expired customer of another type, or of none, gets the non-partner text.
    if (!isQuoteToolCustomer(customer.type) && customer.expired)
        return QString::fromUtf8(UtilsTexts::nonPartner);
    return customer.type;
}

bool StatusColors::canEditQTCustomer(const std::optional<QString> &accountManagerId, const std::optional<QString> &role,
                                     const std::optional<QString> &userId)
{
    const QString signedInRole = role.value_or(QString());
    // Roles are compared exactly, unlike customer types, so "Admin" does not pass. The admin check
    // comes first and wins whoever the account manager is.
    if (signedInRole == QLatin1String("admin"))
        return true;
    // A customer without an account manager is open to everyone, even with no role or user id.
    if (!accountManagerId)
        return true;
    // An empty or missing user id names nobody: it never matches an account manager.
    const QString ownId = userId.value_or(QString());
    return !ownId.isEmpty() && *accountManagerId == ownId && signedInRole == QLatin1String("user");
}

bool StatusColors::canEditQTCustomer(const std::optional<QString> &accountManagerId,
                                     const LoginProfileLocalModel *profile)
{
    // Points into the caller's profile without copying it. With no profile or no general part,
    // role and id are absent, which leaves only customers without an account manager editable.
    const LoginProfileGeneralLocalModel *general = profile && profile->general ? &*profile->general : nullptr;
    return canEditQTCustomer(accountManagerId, general ? general->role : std::nullopt,
                             general ? general->userId : std::nullopt);
}

#include "functions/status_colors.h"

#include "constants/app_styles.h"
#include "data/models/remote/customer_remote_model.h"
#include "functions/stock_figures.h"
#include "functions/utils_texts.h"

namespace {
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
    quint64 value = digits.toULongLong(&ok, 16);
    // Only hexadecimal digits count (no sign, no "0x", no spaces), and at most eight of them.
    for (QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            ok = false;
    }
    if (!ok || digits.isEmpty() || value > 0xFFFFFFFFull)
        return QColor::fromRgba(0xFF000000u);
    if (digits.size() == 6)
        value |= 0xFF000000ull;
    return QColor::fromRgba(static_cast<QRgb>(value));
}

QColor StatusColors::getOrderStatusColor(OrderStatus status)
{
    switch (status) {
    case OrderStatus::open: return styles().colors().accentColor;
    case OrderStatus::partial: return fromCode(StockFigures::incomingStockColor);
    case OrderStatus::completed: return fromCode(StockFigures::readyStockColor);
    case OrderStatus::cancelled: return fromCode(StockFigures::outOfStockColor);
    }
    return {};
}

QString StatusColors::getOrderStatusTooltip(OrderStatus status)
{
    switch (status) {
    case OrderStatus::open: return QString::fromUtf8(UtilsTexts::constantOpen);
    case OrderStatus::partial: return QString::fromUtf8(UtilsTexts::constantPartial);
    case OrderStatus::completed: return QString::fromUtf8(UtilsTexts::constantCompleted);
    case OrderStatus::cancelled: return QString::fromUtf8(UtilsTexts::constantCancelled);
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
    case OrderPaymentStatus::pending: return QString::fromUtf8(UtilsTexts::constantPending);
    case OrderPaymentStatus::partial: return QString::fromUtf8(UtilsTexts::constantPartial);
    case OrderPaymentStatus::received: return QString::fromUtf8(UtilsTexts::constantReceived);
    }
    return {};
}

bool StatusColors::isQuoteToolCustomer(const std::optional<QString> &type)
{
    return type && type->toLower() == QLatin1String("customer");
}

std::optional<QString> StatusColors::getCustomerTypeText(const CustomerRemoteModel &customer)
{
    if (!isQuoteToolCustomer(customer.type) && customer.expired)
        return QString::fromUtf8(UtilsTexts::nonPartner);
    return customer.type;
}

bool StatusColors::canEditQTCustomer(const std::optional<QString> &accountManagerId, const std::optional<QString> &role,
                                     const std::optional<QString> &userId)
{
    const QString signedInRole = role.value_or(QString());
    if (signedInRole == QLatin1String("admin"))
        return true;
    if (!accountManagerId)
        return true;
    return *accountManagerId == userId.value_or(QString()) && signedInRole == QLatin1String("user");
}

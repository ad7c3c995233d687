/*
 * Translates statuses between the back-end's texts and the enums, in both directions, through one
 * list per enum. A text's index in its list is the enum's numeric value, so lists and enums must
 * change together. Reading never fails: what matches nothing becomes the first value. The general
 * statuses stand apart, as free text with a translated title for four known ones.
 */
#include "order_matrix_status_wire.h"

#include "l10n/text_accessors.h"

namespace {

// Each status's wire text, in the order the enum declares its values; the first is also what a
// value of no text reads as.
const QStringList kOrderTexts{QStringLiteral("Open"), QStringLiteral("Partial"), QStringLiteral("Completed"),
                              QStringLiteral("Cancel")};
// "Received" stands at index 2 and so reads as OrderPaymentStatus(2); a text put in before it
// would shift that.
const QStringList kPaymentTexts{QStringLiteral("Pending"), QStringLiteral("Partial"), QStringLiteral("Received")};
const QStringList kLineTexts{QStringLiteral("Open"), QStringLiteral("Partial"), QStringLiteral("Completed")};

// The status whose text is the reply's lower-cased, or the first.
template<class Status>
Status statusOf(const QJsonValue &value, const QStringList &texts)
{
    // A value that is no text becomes an empty one, which matches no entry and falls through to
    // the first status. Blanks are not trimmed, so "Partial " does not match either.
    const QString status = value.isString() ? value.toString().toLower() : QString();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i).toLower() == status)
            return Status(i);
    }
    return Status(0);
}

template<class Status>
QString textOf(Status status, const QStringList &texts)
{
    // A number outside the list gives the first text instead of an access out of range.
    const auto at = qsizetype(status);
    return at >= 0 && at < texts.size() ? texts.at(at) : texts.first();
}

} // namespace

OrderStatus OrderMatrixStatusWire::readOrderStatus(const QJsonValue &value)
{
    // The list holds only "Cancel", so without this test "cancelled" would read as open. Writing
    // the status back gives "Cancel".
    if (value.isString() && value.toString().toLower() == QLatin1String("cancelled"))
        return OrderStatus::cancelled;
    return statusOf<OrderStatus>(value, kOrderTexts);
}

OrderPaymentStatus OrderMatrixStatusWire::readPaymentStatus(const QJsonValue &value)
{
    return statusOf<OrderPaymentStatus>(value, kPaymentTexts);
}

OrderProductStatusEnum OrderMatrixStatusWire::readProductStatus(const QJsonValue &value)
{
    return statusOf<OrderProductStatusEnum>(value, kLineTexts);
}

QString OrderMatrixStatusWire::text(OrderStatus status)
{
    return textOf(status, kOrderTexts);
}

QString OrderMatrixStatusWire::text(OrderPaymentStatus status)
{
    return textOf(status, kPaymentTexts);
}

QString OrderMatrixStatusWire::text(OrderProductStatusEnum status)
{
    return textOf(status, kLineTexts);
}

const QStringList &OrderMatrixStatusWire::generalStatuses()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. generalStatusTitle() relies on this order by index.
    static const QStringList statuses{QStringLiteral("Payment Pending"), QStringLiteral("Payment Partial"),
                                      QStringLiteral("Processing"), QStringLiteral("Shipped")};
    return statuses;
}

QString OrderMatrixStatusWire::generalStatusTitle(const QString &status)
{
    const QStringList &statuses = generalStatuses();
    // The match is exact, letter case included: "shipped" is handed back as it came.
    if (status == statuses.at(0))
        return Tr::constantPaymentPending();
    if (status == statuses.at(1))
        return Tr::constantPaymentPartial();
    if (status == statuses.at(2))
        return Tr::constantProcessing();
    if (status == statuses.at(3))
        return Tr::constantShipped();
    return status;
}

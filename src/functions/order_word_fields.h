#pragma once

#include <QLatin1String>
#include <QString>
#include <QVarLengthArray>

#include <optional>

namespace OrderWordFields {

// The discount title an order carries when none was given; it is not searched.
inline constexpr auto defaultDiscountTitle = "discount";

// The texts of an order (of the order matrix or of the user's own orders) that the searches read
// word by word, in this order: the company, the discount title unless it is the default one, the
// country, the two e-mail lists, the remark and the billing address.
template<class Order>
[[nodiscard]] QVarLengthArray<const std::optional<QString> *, 7> of(const Order &order)
{
    QVarLengthArray<const std::optional<QString> *, 7> fields{&order.companyName};
    if (order.discountTitle != QLatin1String(defaultDiscountTitle))
        fields.append(&order.discountTitle);
    for (const std::optional<QString> *field :
         {&order.country, &order.emailTo, &order.emailCc, &order.orderRemark, &order.billingAddress})
        fields.append(field);
    return fields;
}

} // namespace OrderWordFields

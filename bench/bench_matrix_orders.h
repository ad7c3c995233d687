/*
 * Generates reply entries that depend only on the index and today's date, and turns such entries
 * into sorted shared order models. A caller passes the result of the first function to the second,
 * or keeps the array to work on the reply itself.
 */
#pragma once

// The orders the order matrix benchmarks list: an order list reply's entries over two years, and
// the orders decoded from them newest created first, as the controller keeps them.
#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace BenchMatrixOrders {

// Each field cycles with its own modulus, so values repeat in fixed patterns. Entry 5 gets partner
// P-5, currency AED, order status Partial, general status Payment Pending, country Japan and a
// grand total of 1000 + 185 = "1185.00". Every fifth entry has an empty general status, and
// numbers are sent as text.
inline QJsonArray entries(int count)
{
    const QStringList statuses{"Open", "Partial", "Completed", "Cancel"};
    const QStringList general{"Payment Pending", "Payment Partial", "Processing", "Shipped", ""};
    const QStringList countries{"India", "Oman", "Germany", "Kenya", "Brazil", "Japan"};
    const QStringList currencies{"USD", "AED", "RMB", "INR"};
    QJsonArray entries;
    const QDateTime start(QDate::currentDate().addYears(-2), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        // One entry every 3153 seconds: 20,000 of them span about 730 days, and a larger count
        // runs past today. The cast keeps the product from overflowing an int beyond some 681,000
        // entries.
        const QString at = start.addSecs(qint64(i) * 3153).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        entries.append(QJsonObject{{"order_id", QString::number(i)},
                                   {"order_no", "PO-" + QString::number(100000 + i)},
                                   {"order_date", at},
                                   {"created_at", at},
                                   {"payment_status", QString::number(i % 3)},
                                   {"partner_id", "P-" + QString::number(i % 40)},
                                   {"partner_type", "partner"},
                                   {"customer_id", "C-" + QString::number(i % 700)},
                                   {"custom_type", i % 4 ? "customer" : "distributor"},
                                   {"email_to", "buyer" + QString::number(i % 300) + "@acme.test"},
                                   {"ex_work", "dubai"},
                                   {"currency", currencies[i % 4]},
                                   {"order_by", QString::number(i % 12)},
                                   {"vat", "5"},
                                   {"grand_total", QString::number(1000 + (i * 37) % 90000, 'f', 2)},
                                   {"total_quantity", QString::number(10 + i % 500)},
                                   {"status", general[i % 5]},
                                   {"order_status", statuses[i % 4]},
                                   {"company_name", "Company " + QString::number(i % 700)},
                                   {"country", countries[i % 6]}});
    }
    return entries;
}

inline OrderMatrixOrderList decode(const QJsonArray &entries)
{
    OrderMatrixOrderList orders;
    orders.reserve(entries.size());
    for (const QJsonValue &entry : entries)
        orders.append(std::make_shared<OrderMatrixOrderDetailsRemoteModel>(
            OrderMatrixOrderDetailsRemoteModel::fromMap(entry.toObject())));
    // The entries above are built oldest first, so the sort has to turn them round. Being stable,
    // it leaves orders with equal creation times in reply order.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const OrderMatrixOrderDetailsRef &a, const OrderMatrixOrderDetailsRef &b) {
                         return a->createdAt > b->createdAt;
                     });
    return orders;
}

} // namespace BenchMatrixOrders

#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The orders and quotes every demo account has over the two years up to today: one line per
// product of a document, seeded by the account so that every run of a day gives the same lines.
// The analysis endpoints total these lines and the order matrix lists the orders among them,
// so both tell the same story.

struct SampleOrderLine {
    QDate date;
    int order = 0; // the document's number; lines of one document are adjacent
    int product = 0;
    int company = 0;
    int manager = 0;
    double value = 0;
    double volume = 0;
    bool quote = false;
};

struct SampleOrderCompany {
    const char *id;
    const char *name;
    const char *type;
    const char *country;
    const char *continent;
};

// The product codes, companies and account-manager names the lines refer to by index.
[[nodiscard]] const QStringList &sampleOrderProducts();
[[nodiscard]] const QStringList &sampleOrderManagers();
// The user id of an account manager of sampleOrderManagers(), by index.
[[nodiscard]] QString sampleOrderManagerId(int manager);
[[nodiscard]] const QList<SampleOrderCompany> &sampleOrderCompanies();

// The lines of one account (its role and group), made on first use.
[[nodiscard]] const QList<SampleOrderLine> &sampleOrderLines(const QString &account);

// The order status the order matrix holds for an order of the account once its orders were
// opened there (saves and shipments change it); none before.
[[nodiscard]] std::optional<QString> sampleOrderBookStatus(const QString &account, const QString &orderId);

// An order the order matrix saved or shipped from (a new one, or a generated one changed since):
// the customer analysis lists and totals it as it stands now, in place of its generated lines.
struct SampleSavedOrder {
    int number = 0; // the generated document it replaces (its order id), or its own id
    QString customerId;
    QDate day;            // its order date
    int manager = 0;      // by index of sampleOrderManagers()
    QJsonObject document; // order_detail, order_product_list and order_shipment_list
};

[[nodiscard]] QList<SampleSavedOrder> sampleSavedOrders(const QString &account);

struct LoopbackRequest;
// The caller's orders of one customer as the order matrix holds them, those not saved since the
// book was made (the saved ones are sampleSavedOrders'); makes the book on first use.
[[nodiscard]] QList<SampleSavedOrder> sampleCustomerBookOrders(const LoopbackRequest &request,
                                                               const QString &customerId);

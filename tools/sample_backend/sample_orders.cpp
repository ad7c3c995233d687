#include "sample_orders.h"

#include <QHash>
#include <QRandomGenerator>

const QStringList &sampleOrderProducts()
{
    static const QStringList products{"VX-1001", "VX-1002", "VX-2040", "VX-2050", "VX-3300", "VX-3310",
                                      "VX-4100", "VX-4200", "VX-5000", "VX-5010", "VX-6001", "VX-7007"};
    return products;
}

const QStringList &sampleOrderManagers()
{
    static const QStringList managers{"Amira Haddad", "Daniel Ortiz", "Lena Vogel", "Rahul Mehta", "Sara Lind"};
    return managers;
}

QString sampleOrderManagerId(int manager)
{
    // The first is the account manager of the same name in the settings' list of managers.
    static const QStringList ids{"7", "31", "32", "33", "34"};
    return ids.value(manager);
}

const QList<SampleOrderCompany> &sampleOrderCompanies()
{
    static const QList<SampleOrderCompany> companies{
        {"C-100", "Nordlicht Systems", "Customer", "Germany", "Europe"},
        {"C-101", "Gulf Bridge Trading", "Partner", "Oman", "Asia"},
        {"C-102", "Savanna Networks", "Customer", "Kenya", "Africa"},
        {"C-103", "Café Net", "Customer", "Chile", "South America"},
        {"C-104", "Maple Grid", "Partner", "Canada", "North America"},
        {"C-105", "Lotus Circuits", "Customer", "India", "Asia"},
        {"C-106", "Fjord Telecom", "Customer", "Norway", "Europe"},
        {"C-107", "Desert Rose Labs", "Partner", "United Arab Emirates", "Asia"}};
    return companies;
}

namespace {

// Maple Grid, whose orders and quotes are nearly all of its first three products.
constexpr int kSkewedCompany = 4;
constexpr int kSkewedLeading = 3;
constexpr int kSkewedRareEvery = 7;

// The documents of each account: two years of about twenty a day by default, the number
// VTX_SAMPLE_ORDER_COUNT gives instead (the tests take a few hundred unless they ask for more).
int sampleOrderDocumentCount()
{
    static const int count = [] {
        bool ok = false;
        const int given = qEnvironmentVariableIntValue("VTX_SAMPLE_ORDER_COUNT", &ok);
        return ok && given > 0 ? given : 14000;
    }();
    return count;
}

} // namespace

const QList<SampleOrderLine> &sampleOrderLines(const QString &account)
{
    static QHash<QString, QList<SampleOrderLine>> cache;
    auto found = cache.find(account);
    if (found != cache.end())
        return *found;
    QRandomGenerator random(static_cast<quint32>(qHash(account)));
    QList<SampleOrderLine> lines;
    const int documents = sampleOrderDocumentCount();
    lines.reserve(qsizetype(documents) * 4); // 3.5 lines a document on average
    const QDate today = QDate::currentDate();
    const int products = int(sampleOrderProducts().size());
    const int companies = int(sampleOrderCompanies().size());
    const int managers = int(sampleOrderManagers().size());
    for (int order = 0; order < documents; ++order) {
        const QDate date = today.addDays(-random.bounded(730));
        const int company = random.bounded(companies);
        const int manager = random.bounded(managers);
        const bool quote = order % 4 == 3;
        const int count = 1 + random.bounded(6);
        for (int i = 0; i < count; ++i) {
            const double volume = 1 + random.bounded(20);
            const double price = 40 + random.bounded(900) + random.bounded(100) / 100.0;
            int product = random.bounded(products);
            // One partner buys a few products almost alone: the others come to a slice or two of
            // a percent each in its analysis (the draws stay the same for every other company).
            if (company == kSkewedCompany && product >= kSkewedLeading && order % kSkewedRareEvery != 0)
                product %= kSkewedLeading;
            lines.append({date, order, product, company, manager, volume * price, volume, quote});
        }
    }
    return *cache.insert(account, lines);
}

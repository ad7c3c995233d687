#include "analysis_aggregation.h"

#include <QHash>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

const QStringList kAnalysisProducts{"VX-1001", "VX-1002", "VX-2040", "VX-2050", "VX-3300", "VX-3310",
                                    "VX-4100", "VX-4200", "VX-5000", "VX-5010", "VX-6001", "VX-7007"};
const QStringList kAnalysisManagers{"Amira Haddad", "Daniel Ortiz", "Lena Vogel", "Rahul Mehta", "Sara Lind"};
const QList<AnalysisSampleCompany> kAnalysisCompanies{
    {"C-100", "Nordlicht Systems", "Customer", "Germany", "Europe"}, {"C-101", "Gulf Bridge Trading", "Partner", "Oman", "Asia"},
    {"C-102", "Savanna Networks", "Customer", "Kenya", "Africa"},   {"C-103", "Andes Digital", "Customer", "Chile", "South America"},
    {"C-104", "Maple Grid", "Partner", "Canada", "North America"},  {"C-105", "Lotus Circuits", "Customer", "India", "Asia"},
    {"C-106", "Fjord Telecom", "Customer", "Norway", "Europe"},     {"C-107", "Desert Rose Labs", "Partner", "United Arab Emirates", "Asia"}};

// The same two years for every run of a day: seeded by the account, dated back from today.
const QList<AnalysisSampleLine> &analysisLines(const QString &account)
{
    static QHash<QString, QList<AnalysisSampleLine>> cache;
    auto found = cache.find(account);
    if (found != cache.end())
        return *found;
    QRandomGenerator random(static_cast<quint32>(qHash(account)));
    QList<AnalysisSampleLine> lines;
    lines.reserve(52000);
    const QDate today = QDate::currentDate();
    for (int order = 0; order < 14000; ++order) {
        const QDate date = today.addDays(-random.bounded(730));
        const int company = random.bounded(int(kAnalysisCompanies.size()));
        const int manager = random.bounded(int(kAnalysisManagers.size()));
        const bool quote = order % 4 == 3;
        const int count = 1 + random.bounded(6);
        for (int i = 0; i < count; ++i) {
            const double volume = 1 + random.bounded(20);
            const double price = 40 + random.bounded(900) + random.bounded(100) / 100.0;
            lines.append({date, order, random.bounded(int(kAnalysisProducts.size())), company, manager, volume * price, volume, quote});
        }
    }
    return *cache.insert(account, lines);
}

QJsonObject analysisRow(const QString &id, const QString &title, double value, double volume, double valueTotal,
                        double volumeTotal, const QJsonValue &customerType, const QJsonValue &country)
{
    const auto share = [](double part, double whole) { return whole > 0 ? qRound(part / whole * 10000) / 100.0 : 0.0; };
    return {{"id", id},           {"title", title},       {"customer_type", customerType}, {"customer_country", country},
            {"value_num", std::round(value * 100) / 100.0}, {"volume_num", volume}, {"value_percent", share(value, valueTotal)},
            {"volume_percent", share(volume, volumeTotal)}};
}

namespace {

// One dimension: rows by the key of each line, largest value first.
QJsonObject analysisDimension(const QList<const AnalysisSampleLine *> &lines, const QString &title, const QString &header,
                              const QString &type, const std::function<QString(const AnalysisSampleLine &)> &key,
                              const std::function<QJsonObject(const QString &, double, double, double, double)> &row)
{
    QMap<QString, QPair<double, double>> sums;
    double value = 0;
    double volume = 0;
    for (const AnalysisSampleLine *line : lines) {
        auto &sum = sums[key(*line)];
        sum.first += line->value;
        sum.second += line->volume;
        value += line->value;
        volume += line->volume;
    }
    QList<QPair<QString, QPair<double, double>>> sorted;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        sorted.append({it.key(), it.value()});
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second.first > b.second.first; });
    QJsonArray data;
    for (const auto &entry : sorted)
        data.append(row(entry.first, entry.second.first, entry.second.second, value, volume));
    return {{"title", title}, {"table_header_title", header}, {"value_total", std::round(value * 100) / 100.0},
            {"volume_total", volume}, {"type", type.isEmpty() ? QJsonValue() : QJsonValue(type)}, {"data", data}};
}

} // namespace

QJsonArray analysisDimensions(const QList<const AnalysisSampleLine *> &lines, bool withCompanies)
{
    QJsonArray dimensions;
    dimensions.append(analysisDimension(lines, "Sales by product", "Product", "product",
        [](const AnalysisSampleLine &l) { return kAnalysisProducts.at(l.product); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); }));
    dimensions.append(analysisDimension(lines, "Sales by country", "Country", "country",
        [](const AnalysisSampleLine &l) { return QString::fromLatin1(kAnalysisCompanies.at(l.company).country); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); }));
    if (withCompanies)
        dimensions.append(analysisDimension(lines, "Sales by company", "Company", "company",
            [](const AnalysisSampleLine &l) { return QString::number(l.company); },
            [](const QString &k, double v, double q, double vt, double qt) {
                const AnalysisSampleCompany &c = kAnalysisCompanies.at(k.toInt());
                return analysisRow(c.id, c.name, v, q, vt, qt, c.type, c.country);
            }));
    dimensions.append(analysisDimension(lines, "Sales by account manager", "Account Manager", "am",
        [](const AnalysisSampleLine &l) { return kAnalysisManagers.at(l.manager); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); }));
    // Continents carry no type (no drill-down) and one row the server cannot name.
    QJsonObject continents = analysisDimension(lines, "Sales by continent", "Continent", QString(),
        [](const AnalysisSampleLine &l) { return QString::fromLatin1(kAnalysisCompanies.at(l.company).continent); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); });
    QJsonArray rows = continents.value("data").toArray();
    rows.append(QJsonObject{{"id", QJsonValue()}, {"title", QJsonValue()}, {"value_num", 0}, {"volume_num", 0}});
    continents.insert("data", rows);
    dimensions.append(continents);
    dimensions.append(QJsonObject{{"title", "Sales by warehouse"}, {"table_header_title", "Warehouse"}, {"value_total", 0},
                                  {"volume_total", 0}, {"type", QJsonValue()}, {"data", QJsonArray()}});
    return dimensions;
}

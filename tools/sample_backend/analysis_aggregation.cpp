/*
 * Groups order lines into the JSON dimensions of an analysis reply. For each grouped dimension,
 * analysisDimensions supplies one function that takes a grouping key from a line and one that
 * formats a finished group; analysisDimension does the summing and sorting and calls both.
 * analysisRow holds the row shape and the rounding that these formatters share. No state is kept
 * between calls, and the line pointers are dereferenced without a check, so they must be non-null
 * and stay alive during the call.
 */
#include "analysis_aggregation.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

QJsonObject analysisRow(const QString &id, const QString &title, double value, double volume, double valueTotal,
                        double volumeTotal, const QJsonValue &customerType, const QJsonValue &country)
{
    // Scales to ten-thousandths before rounding, which leaves a percentage with two decimals: 1 of
    // 3 becomes 3333, then 33.33. A total of zero or less gives 0 instead of a division by zero.
    const auto share = [](double part, double whole) { return whole > 0 ? qRound(part / whole * 10000) / 100.0 : 0.0; };
    return {{"id", id},
            {"title", title},
            {"customer_type", customerType},
            {"customer_country", country},
            {"value_num", std::round(value * 100) / 100.0},
            {"volume_num", volume},
            {"value_percent", share(value, valueTotal)},
            {"volume_percent", share(volume, volumeTotal)}};
}

namespace {

// One dimension: rows by the key of each line, largest value first.
QJsonObject analysisDimension(const QList<const SampleOrderLine *> &lines, const QString &title, const QString &header,
                              const QString &type, const std::function<QString(const SampleOrderLine &)> &key,
                              const std::function<QJsonObject(const QString &, double, double, double, double)> &row)
{
    // The subscript creates a pair of zeros for a key's first line, so no separate set-up is
    // needed.
    QMap<QString, QPair<double, double>> sums;
    double value = 0;
    double volume = 0;
    for (const SampleOrderLine *line : lines) {
        auto &sum = sums[key(*line)];
        sum.first += line->value;
        sum.second += line->volume;
        value += line->value;
        volume += line->volume;
    }
    // The map is ordered by key, so the groups move to a list that can be ordered by value. Groups
    // of equal value have no promised order, because std::sort is not stable.
    QList<QPair<QString, QPair<double, double>>> sorted;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        sorted.append({it.key(), it.value()});
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a.second.first > b.second.first; });
    // The row function gets the unrounded sums and totals; rounding happens only on output, so the
    // shares do not pick up rounding errors.
    QJsonArray data;
    for (const auto &entry : sorted)
        data.append(row(entry.first, entry.second.first, entry.second.second, value, volume));
    return {{"title", title},
            {"table_header_title", header},
            {"value_total", std::round(value * 100) / 100.0},
            {"volume_total", volume},
            {"type", type.isEmpty() ? QJsonValue() : QJsonValue(type)},
            {"data", data}};
}

} // namespace

QJsonArray analysisDimensions(const QList<const SampleOrderLine *> &lines, bool withCompanies)
{
    QJsonArray dimensions;
    dimensions.append(analysisDimension(
        lines, "Sales by product", "Product", "product",
        [](const SampleOrderLine &l) { return sampleOrderProducts().at(l.product); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); }));
    dimensions.append(analysisDimension(
        lines, "Sales by country", "Country", "country",
        [](const SampleOrderLine &l) { return QString::fromLatin1(sampleOrderCompanies().at(l.company).country); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); }));
    // Groups by the company's index rather than its name, so two companies with the same name
    // would stay apart. The row function turns the key back into the index to fetch the name, type
    // and country.
    if (withCompanies)
        dimensions.append(analysisDimension(
            lines, "Sales by company", "Company", "company",
            [](const SampleOrderLine &l) { return QString::number(l.company); },
            [](const QString &k, double v, double q, double vt, double qt) {
                const SampleOrderCompany &c = sampleOrderCompanies().at(k.toInt());
                return analysisRow(c.id, c.name, v, q, vt, qt, c.type, c.country);
            }));
    dimensions.append(analysisDimension(
        lines, "Sales by account manager", "Account Manager", "am",
        [](const SampleOrderLine &l) { return sampleOrderManagers().at(l.manager); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); }));
    // Continents carry no type (no drill-down) and one row the server cannot name.
    QJsonObject continents = analysisDimension(
        lines, "Sales by continent", "Continent", QString(),
        [](const SampleOrderLine &l) { return QString::fromLatin1(sampleOrderCompanies().at(l.company).continent); },
        [](const QString &k, double v, double q, double vt, double qt) { return analysisRow(k, k, v, q, vt, qt); });
    // value() hands out a copy, so the array with the extra row has to be inserted again to take
    // effect.
    QJsonArray rows = continents.value("data").toArray();
    rows.append(QJsonObject{{"id", QJsonValue()}, {"title", QJsonValue()}, {"value_num", 0}, {"volume_num", 0}});
    continents.insert("data", rows);
    dimensions.append(continents);
    dimensions.append(QJsonObject{{"title", "Sales by warehouse"},
                                  {"table_header_title", "Warehouse"},
                                  {"value_total", 0},
                                  {"volume_total", 0},
                                  {"type", QJsonValue()},
                                  {"data", QJsonArray()}});
    return dimensions;
}

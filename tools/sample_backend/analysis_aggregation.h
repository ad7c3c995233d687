#pragma once

// The sample back-end's analyses: two years of generated order and quote lines per demo
// account, and their aggregation into the dimensions of an analysis reply (Qt Core alone, for
// the back-end and the benchmarks).
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include "sample_orders.h"

// The lines are the sample orders' (sample_orders.h), so the analyses total what the order
// matrix lists.
using AnalysisSampleLine = SampleOrderLine;
using AnalysisSampleCompany = SampleOrderCompany;

extern const QStringList &kAnalysisProducts;
extern const QStringList &kAnalysisManagers;
extern const QList<AnalysisSampleCompany> &kAnalysisCompanies;

// The same two years for every run of a day: seeded by the account, dated back from today.
inline const QList<AnalysisSampleLine> &analysisLines(const QString &account)
{
    return sampleOrderLines(account);
}
QJsonObject analysisRow(const QString &id, const QString &title, double value, double volume, double valueTotal,
                        double volumeTotal, const QJsonValue &customerType = QJsonValue(), const QJsonValue &country = QJsonValue());
// By product, country, company (when asked), account manager and continent, and one empty dimension.
QJsonArray analysisDimensions(const QList<const AnalysisSampleLine *> &lines, bool withCompanies);

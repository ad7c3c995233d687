#pragma once

// The sample back-end's analyses: the sample orders' lines (sample_orders.h) aggregated into the
// dimensions of an analysis reply (Qt Core alone, for the back-end and the benchmarks).
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include "sample_orders.h"

QJsonObject analysisRow(const QString &id, const QString &title, double value, double volume, double valueTotal,
                        double volumeTotal, const QJsonValue &customerType = QJsonValue(),
                        const QJsonValue &country = QJsonValue());
// By product, country, company (when asked), account manager and continent, and one empty dimension.
QJsonArray analysisDimensions(const QList<const SampleOrderLine *> &lines, bool withCompanies);

#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One row of an analysis dimension: an entry (a product, country, company, ...) with its money
// value, volume and the share of each in per cent.
struct GraphAnalysisSingleObjectDataModel {
    std::optional<QString> id;
    std::optional<QString> customerType;
    std::optional<QString> customerCountry;
    QString title;
    std::optional<double> valueNum;
    std::optional<double> volumeNum;
    std::optional<double> valuePercent;
    std::optional<double> volumePercent;

    // "title" must be a text; the others are texts or numbers or null as named.
    [[nodiscard]] static GraphAnalysisSingleObjectDataModel fromMap(const QJsonObject &map);
    friend bool operator==(const GraphAnalysisSingleObjectDataModel &,
                           const GraphAnalysisSingleObjectDataModel &) = default;
};

#pragma once

#include "constants/app_enumerations.h"
#include "data/models/remote/customer_analysis/graph_analysis_data_model.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The one-page PDF of an analysis chart: the customer's name with the logo, the dimension's
// title, the date range, the chart as shown and a table of the charted entries with the chart's
// colours as a legend. The header, the date line and the table are made only for the document
// and rendered without ever being shown.
class AnalysisChartPdfExport final {
public:
    struct Inputs {
        GraphAnalysisDataModel dimension;
        AnalysisGraphDataOptionTypeEnum option = AnalysisGraphDataOptionTypeEnum::valuePer;
        bool barChart = false;
        QString customerName;
        std::optional<QString> customerCountry;
        std::optional<QString> dateRangeText;
        QList<QColor> colors;
    };
    // A rendered part and its size in logical pixels.
    struct Capture {
        QImage image;
        QSizeF logicalSize;
    };

    // The chart's view drawn at a pixel ratio of 3.
    [[nodiscard]] static QImage captureChart(QWidget *chartView);
    // A part laid out and drawn at a pixel ratio of 4, never shown.
    [[nodiscard]] static Capture renderOffScreen(QWidget *part);

    [[nodiscard]] static QWidget *buildTable(const Inputs &inputs);
    [[nodiscard]] static QWidget *buildCustomerHeader(const Inputs &inputs);
    // None without a date range.
    [[nodiscard]] static QWidget *buildDateRangeLine(const Inputs &inputs);

    // The document: A4 portrait in points, margins 10 and 20.
    [[nodiscard]] static QByteArray writePdf(const Inputs &inputs, const QImage &chart);
    // Writes the document as `fileName`.pdf into Downloads and gives its path. Throws AppException.
    static QString save(const QByteArray &pdf, const QString &fileName);
    // "Download Complete" with an "Open" button for the saved file.
    static void announce(const QString &path);
};

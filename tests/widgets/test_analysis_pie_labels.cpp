// The ring's slice labels never cover one another and stay inside the chart, however many small
// slices crowd one side of the ring.
#include "widgets/analysis_chart/analysis_pie_labels_item.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QPieSeries>
#include <QtTest>

class TestAnalysisPieLabels final : public QObject {
    Q_OBJECT
private slots:
    void labelsDoNotOverlap_data();
    void labelsDoNotOverlap();
};

void TestAnalysisPieLabels::labelsDoNotOverlap_data()
{
    QTest::addColumn<int>("smallSlices");
    QTest::addColumn<QSize>("view");
    QTest::newRow("a few small slices") << 4 << QSize(640, 360);
    QTest::newRow("many small slices") << 14 << QSize(640, 360);
    QTest::newRow("many small slices, a low chart") << 12 << QSize(640, 260);
    QTest::newRow("more small slices, a large chart") << 20 << QSize(900, 520);
    QTest::newRow("more small slices than one side holds") << 28 << QSize(900, 360);
}

void TestAnalysisPieLabels::labelsDoNotOverlap()
{
    QFETCH(int, smallSlices);
    QFETCH(QSize, view);
    auto *series = new QPieSeries;
    series->setHoleSize(0.55);
    series->setPieSize(0.6);
    // One slice takes almost the whole ring: the small ones sit together at its top.
    series->append(QStringLiteral("Large customer"), 1000);
    for (int i = 0; i < smallSlices; ++i)
        series->append(QStringLiteral("Small customer %1").arg(i + 1), 3);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    QChartView chartView(chart);
    chartView.resize(view);
    chartView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chartView));
    QFont font;
    font.setPixelSize(15);
    auto *labels = new AnalysisPieLabelsItem(chart, series, font, Qt::black, {});
    Q_UNUSED(labels)
    QCoreApplication::processEvents();

    const QList<AnalysisPieLabelsItem::Placed> placed = labels->placed();
    QCOMPARE(placed.size(), smallSlices + 1);
    const QRectF bounds = chart->rect();
    for (int i = 0; i < placed.size(); ++i) {
        const QRectF a = placed[i].textRect;
        QVERIFY2(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(a), qPrintable(QStringLiteral("label %1").arg(i)));
        for (int j = i + 1; j < placed.size(); ++j) {
            const QRectF overlap = a.intersected(placed[j].textRect);
            QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                     qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(placed[i].index).arg(placed[j].index)));
        }
    }
    QVERIFY(chartView.grab().save(QDir::tempPath() + QStringLiteral("/pie_labels_%1.png").arg(smallSlices)));
}

QTEST_MAIN(TestAnalysisPieLabels)
#include "test_analysis_pie_labels.moc"

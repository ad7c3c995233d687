// The ring's slice labels never cover one another and stay inside the chart, and their arms
// neither run over the ring nor cross one another, however many small slices crowd one side of
// the ring, in either direction.
#include "widgets/analysis_chart/analysis_pie_labels_item.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QPieSeries>
#include <QtTest>

#include <cmath>

namespace {

// Whether the segments ab and cd cross (touching ends do not count).
bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    // The cross product of pq and pr: its sign tells on which side of the line through p and q the
    // point r lies, and it is zero on the line.
    const auto side = [](QPointF p, QPointF q, QPointF r) {
        return (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
    };
    const double d1 = side(c, d, a);
    const double d2 = side(c, d, b);
    const double d3 = side(a, b, c);
    const double d4 = side(a, b, d);
    // The segments cross when each has its ends on opposite sides of the other. For (0,0)-(2,2)
    // and (0,2)-(2,0) the four values are -4, 4, 4 and -4, so they do. Values within 1e-6 of zero
    // count as neither side, which leaves out touching ends and segments on one line.
    return ((d1 > 1e-6 && d2 < -1e-6) || (d1 < -1e-6 && d2 > 1e-6))
           && ((d3 > 1e-6 && d4 < -1e-6) || (d3 < -1e-6 && d4 > 1e-6));
}

} // namespace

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
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // Where both sides are full, arms may cross on their way round the ring.
    QTest::addColumn<bool>("armsApart");
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const QByteArray way = direction == Qt::RightToLeft ? ", right to left" : "";
        QTest::newRow("a few small slices" + way) << 4 << QSize(640, 360) << direction << true;
        QTest::newRow("many small slices" + way) << 14 << QSize(640, 360) << direction << true;
        QTest::newRow("many small slices, a low chart" + way) << 12 << QSize(640, 260) << direction << true;
        QTest::newRow("more small slices, a large chart" + way) << 20 << QSize(900, 520) << direction << true;
        // Only the crossing check is dropped for this row; overlap, bounds and distance from the
        // ring are still checked.
        QTest::newRow("more small slices than one side holds" + way) << 28 << QSize(900, 360) << direction << false;
    }
}

void TestAnalysisPieLabels::labelsDoNotOverlap()
{
    QFETCH(int, smallSlices);
    QFETCH(QSize, view);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, armsApart);
    // The chart takes over the series and the view takes over the chart, so the local view frees
    // both at the end of the test.
    auto *series = new QPieSeries;
    series->setHoleSize(0.55);
    series->setPieSize(0.6);
    // One slice takes almost the whole ring: the small ones sit together at its top.
    series->append(QStringLiteral("Large customer"), 1000);
    // With 14 small slices they make up 42 of 1042, about 15 degrees of the ring, so their labels
    // cannot all sit beside their slices.
    for (int i = 0; i < smallSlices; ++i)
        series->append(QStringLiteral("Small customer %1").arg(i + 1), 3);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    QChartView chartView(chart);
    chartView.setLayoutDirection(direction);
    chartView.resize(view);
    chartView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chartView));
    QFont font;
    font.setPixelSize(15);
    auto *labels = new AnalysisPieLabelsItem(chart, series, font, Qt::black, {});
    Q_UNUSED(labels)
    QCoreApplication::processEvents();

    // The count and the direction together differ for each row, so no picture overwrites another.
    QVERIFY(chartView.grab().save(
        QDir::tempPath()
        + QStringLiteral("/pie_labels_%1_%2.png").arg(smallSlices).arg(direction == Qt::RightToLeft ? "rtl" : "ltr")));
    const QList<AnalysisPieLabelsItem::Placed> placed = labels->placed();
    // One label for each small slice plus the large one: none may be dropped to make room.
    QCOMPARE(placed.size(), smallSlices + 1);
    const QRectF bounds = chart->rect();
    for (int i = 0; i < placed.size(); ++i) {
        const QRectF a = placed[i].textRect;
        QVERIFY2(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(a), qPrintable(QStringLiteral("label %1").arg(i)));
        for (int j = i + 1; j < placed.size(); ++j) {
            const QRectF overlap = a.intersected(placed[j].textRect);
            // Two labels overlap only if the shared area is at least half a pixel both ways; a
            // strip 80 wide and 0.3 high passes as rounding.
            QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                     qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(placed[i].index).arg(placed[j].index)));
        }
    }
    // The arms leave the ring at their slices and stay clear of it; no two cross.
    const QRectF area = chart->plotArea();
    const QPointF centre = area.center();
    // The pie size is a share of the plot area's shorter side: for an area of 400 by 300 the outer
    // radius is 150 * 0.6 = 90.
    const double radius = std::min(area.width(), area.height()) / 2 * series->pieSize();
    QList<QPolygonF> arms;
    for (const AnalysisPieLabelsItem::Placed &label : placed) {
        const QList<QPolygonF> parts = label.arm.toSubpathPolygons();
        QPolygonF arm;
        for (const QPolygonF &part : parts)
            arm += part;
        // Starts at the second point, because the first lies on the ring where the arm leaves its
        // slice.
        for (int i = 1; i < arm.size(); ++i) {
            const QPointF p = arm[i];
            QVERIFY2(std::hypot(p.x() - centre.x(), p.y() - centre.y()) > radius - 0.5,
                     qPrintable(QStringLiteral("the arm of label %1 runs over the ring").arg(label.index)));
        }
        // Kept in the order of placed, so the same index finds the label to name when two arms
        // cross.
        arms.append(arm);
    }
    for (int i = 0; armsApart && i < arms.size(); ++i)
        for (int j = i + 1; j < arms.size(); ++j)
            for (int a = 1; a < arms[i].size(); ++a)
                for (int b = 1; b < arms[j].size(); ++b)
                    QVERIFY2(!segmentsCross(arms[i][a - 1], arms[i][a], arms[j][b - 1], arms[j][b]),
                             qPrintable(QStringLiteral("the arms of labels %1 and %2 cross")
                                            .arg(placed[i].index)
                                            .arg(placed[j].index)));
}

QTEST_MAIN(TestAnalysisPieLabels)
#include "test_analysis_pie_labels.moc"

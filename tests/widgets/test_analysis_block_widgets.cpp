/*
 * Drives the customer analysis block, its chart widget, its loading placeholder and the date
 * filter button with its panel, and compares what they report and paint with hand-worked figures.
 * Small builders make rows and dimensions with predictable numbers; tests pass them in at
 * construction, change options through the widget's methods or real mouse events, then read back
 * texts, geometry, series and pixels. The tests share the application-wide settings, the side bar
 * state and one temporary database, which the first set-up step must open and configure. Changes
 * that arrive through the event loop are polled, while those that must be immediate are compared
 * directly, so swapping one check for the other changes what is tested.
 */
#include "constants/analysis_chart_colors.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "controllers/analysis/analysis_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "temporary_database.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/analysis_chart/analysis_chart_tooltip.h"
#include "widgets/analysis_chart/analysis_graph_widget.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_loader_widget.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_widget.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_widget.h"

#include <QBarSet>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QHorizontalStackedBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

namespace {

// An empty value stands for a row the reply gives no money figure for. The title doubles as the
// id, so two rows built with one title also share their id.
GraphAnalysisSingleObjectDataModel blockRow(const QString &title, std::optional<double> value, double volume,
                                            double valueShare, double volumeShare)
{
    GraphAnalysisSingleObjectDataModel row;
    row.id = title;
    row.title = title;
    row.valueNum = value;
    row.volumeNum = volume;
    row.valuePercent = valueShare;
    row.volumePercent = volumeShare;
    return row;
}

// Builds rows P-00, P-01 and so on whose value order differs from their received order, so a test
// can tell a sorted list from an unsorted one. Row i has volume i + 1 and the same number as its
// volume share. P-03, for example, gets 21 % 11 = 10, so a value of 1,000, a value share of 10, a
// volume of 4 and a volume share of 4.
GraphAnalysisDataModel blockDimension(int rows)
{
    GraphAnalysisDataModel dimension;
    dimension.title = QStringLiteral("Sales by product");
    dimension.tableHeaderTitle = QStringLiteral("Product");
    // The totals are optionals and the loop adds to them through a dereference, so they need a
    // value first. With no rows they stay at 0 rather than empty.
    dimension.valueTotal = 0;
    dimension.volumeTotal = 0;
    dimension.type = QStringLiteral("product");
    for (int i = 0; i < rows; ++i) {
        // Values 0, none, 300, 1000, 600, 200, ...; the value share a hundredth of the value.
        const std::optional<double> value = i == 1 ? std::nullopt : std::optional<double>(100.0 * ((i * 7) % 11));
        // The title pads the index to two digits, so sorting titles as text gives the numeric
        // order: P-02 comes before P-10. A missing value gets a share of 0 and adds nothing to the
        // total.
        dimension.data.append(blockRow(QStringLiteral("P-%1").arg(i, 2, 10, QLatin1Char('0')), value, i + 1,
                                       value.value_or(0) / 100, i + 1));
        *dimension.valueTotal += dimension.data.last().valueNum.value_or(0);
        *dimension.volumeTotal += i + 1;
    }
    return dimension;
}

// The pixels dark enough to be text: a capture of a block with nothing painted has none.
int darkPixels(const QImage &image)
{
    // Looks at every second pixel of every second row, about a quarter of the image. Thresholds in
    // the tests count these samples: 50 stands for roughly 200 dark pixels in the full picture.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += image.pixelColor(x, y).lightnessF() < 0.5 ? 1 : 0;
    return dark;
}

// Saves a look at the widget when VTX_SCREENSHOT_DIR names a folder.
void saveShot(QWidget &widget, const QString &name)
{
    // Without the variable this is a no-op, so normal runs write no files. The result of the save
    // is not checked, so a folder that can't be written to gives no picture and fails no test.
    const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Derives the other three quantities from the value, so all four rank the entries alike: 500
// becomes volume 5, value share 50 and volume share 50.
QList<GraphAnalysisSingleObjectDataModel> chartRows(const QList<QPair<QString, double>> &values)
{
    QList<GraphAnalysisSingleObjectDataModel> rows;
    for (const auto &[title, value] : values)
        rows.append(blockRow(title, value, value / 100, value / 10, value / 10));
    return rows;
}

// The block's chart as the chart library made it; none while the table shows.
AnalysisGraphWidget *chartOf(const CustomerAnalysisSingleDataAnalyticsWidget &block)
{
    // Gives null when the block has no chart at the moment. Tests call it again after each change
    // of option or view instead of keeping the pointer, since the block may have put another chart
    // in its place.
    return qobject_cast<AnalysisGraphWidget *>(block.graph());
}

// The point in the chart view's viewport over a rectangle of its scene.
QPoint viewportPoint(const AnalysisGraphWidget &graph, const QRectF &sceneRect)
{
    // The label and bar rectangles are in scene coordinates, while simulated mouse events need the
    // viewport's, so every click on a chart goes through this conversion.
    return graph.chartView()->mapFromScene(sceneRect.center());
}

// Sums the differences of the three channels, from 0 for equal colours to 765 between black and
// white. Alpha is left out.
int colourDistance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

} // namespace

// The analysis block with its table and charts, its loading placeholder and the period filter,
// on the real widgets offscreen.
class TestAnalysisBlockWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots by name: initTestCase runs once at the start, init before each
    // test function and each of its data rows, and a slot ending in _data fills the table for the
    // slot of the same name without the ending. Renaming one of such a pair alone cuts the test
    // off from its rows.
    void initTestCase();
    void init();
    void tableColumnsFollowTheWidth_data();
    void tableColumnsFollowTheWidth();
    void tableSortsByValueFromTheSecondFrame();
    void showMoreOnlyPastTenRows();
    void presentationModeShowsShares();
    void optionsMenuMarksTheChoicesWithADrawnGlyph();
    void choicesLiveInTheHostsEntity();
    void pieSlicesAndBarWidths();
    void chartTotalAgreesWithTheHeader_data();
    void chartTotalAgreesWithTheHeader();
    void barAxisShowsItsUnit_data();
    void barAxisShowsItsUnit();
    void viewTabsAreIconsWithTheirOwnTooltips();
    void headerStaysPinnedWhileTheBlockScrolls();
    void barLabelsTapLikeTheirBars_data();
    void barLabelsTapLikeTheirBars();
    void barsMirrorAndKeepTheirLength_data();
    void barsMirrorAndKeepTheirLength();
    void barChartFollowsTheBlocksOptions();
    void emptyBarChartKeepsItsBox();
    void placeholderDrawsARing();
    void filterTooltips_data();
    void filterTooltips();
    void filterPanelHandsBackTheEditedValue();
    void filterButtonFormFollowsTheHost();

private:
    // Lives as long as the test object, so all tests work on the same database, opened once.
    TemporaryDatabase m_db;
};

void TestAnalysisBlockWidgets::initTestCase()
{
    // Comes first, so that the database is open before the controllers are used below.
    m_db.open();
    // Looks in another language are taken with VTX_SCREENSHOT_LANG (the English checks then fail).
    const QString language = qEnvironmentVariable("VTX_SCREENSHOT_LANG", QStringLiteral("en"));
    // The translations and the settings each hold a language, so both get the same one. The
    // expected texts, such as "Tabular View" or "Mar 01, 2025", are English and rely on the
    // default.
    AppLocalizations::setCurrentLanguage(language);
    SettingsController::instance().bindableLocale().setValue(language);
    // Read after the locale is set, so that the direction belongs to the chosen language. Tests on
    // mirrored charts set a direction on their own host widget and don't depend on this one.
    qApp->setLayoutDirection(SettingsController::instance().isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
}

void TestAnalysisBlockWidgets::init()
{
    // Presentation mode lives in a singleton and outlasts the widgets. A failed check leaves its
    // test function at once, before any line that would switch the mode off, and one test ends
    // with it on, so it is cleared ahead of each test rather than after.
    SettingsController::instance().bindablePresentationMode().setValue(false);
}

void TestAnalysisBlockWidgets::tableColumnsFollowTheWidth_data()
{
    // The rows sit on both sides of the limit. At 850 pixels the table shows one format in four
    // columns and offers the options button to change it; one pixel more and it shows both formats
    // in six columns, without the button.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("format"); // numeric, percentage
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<bool>("optionsButton");
    // The largest value is P-03's.
    QTest::newRow("850 percentage") << 850 << "percentage" << QStringList({"1.", "P-03", "10%", "4%"}) << true;
    QTest::newRow("850 numeric") << 850 << "numeric" << QStringList({"1.", "P-03", "$1,000", "4"}) << true;
    QTest::newRow("851") << 851 << "percentage" << QStringList({"1.", "P-03", "$1,000", "4", "10%", "4%"}) << false;
}

void TestAnalysisBlockWidgets::tableColumnsFollowTheWidth()
{
    QFETCH(int, width);
    QFETCH(QString, format);
    QFETCH(QStringList, firstRow);
    QFETCH(bool, optionsButton);
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, blockDimension(11), QStringLiteral("Acme"), {}, {}, false});
    // The width is set before the table is chosen, so the columns are picked for the width under
    // test.
    block.resize(width, 900);
    block.show();
    block.setViewType(AnalysisViewTypeEnum::table);
    // The percentage rows set nothing, because percentage is the format a block starts with.
    if (format == QLatin1String("numeric"))
        block.setDataFormat(AnalysisViewDataFormatEnum::numeric);
    // The sort by value comes only after the first frame. Reading the table before it would give
    // the received order, with P-00 in the first row instead of P-03.
    QTRY_COMPARE(block.sortMap().first().first, AnalysisSortEnum::value);
    const QList<QStringList> texts = block.tableTexts();
    // The first list holds the column headings, so comparing its length with the expected row
    // checks the number of columns, and index 1 is the first row of data.
    QCOMPARE(texts.first().size(), firstRow.size());
    QCOMPARE(texts.at(1), firstRow);
    QCOMPARE(block.showsOptionsButton(), optionsButton);
    // Captured right after the last rebuild, the header and the table are on it, one under the other.
    const QImage shot = block.grab().toImage();
    // An empty or unpainted header would still have a geometry, so the picture is checked for text
    // too. Widget positions are used as image pixels here, which fits a device pixel ratio of 1.
    QVERIFY(darkPixels(shot.copy(block.header()->geometry())) > 50);
    // Keeps the header near the top: a header stretched over the block, or laid out below the
    // table, would end further down.
    QVERIFY(block.header()->geometry().bottom() < 150);
    // The strip of 300 pixels right under the header must hold the rows, so a table laid out far
    // below or left blank fails.
    QVERIFY(darkPixels(shot.copy(0, block.header()->geometry().bottom(), width, 300)) > 200);
    saveShot(block, QStringLiteral("block_table_%1_%2").arg(width).arg(format));
}

// Follows one small table through its sort states. The four rows are worth 0, nothing, 300 and
// 1,000 in received order, so the first sort by value puts P-03 on top and the two rows without
// money at the end.
void TestAnalysisBlockWidgets::tableSortsByValueFromTheSecondFrame()
{
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, blockDimension(4), QStringLiteral("Acme"), {}, {}, false});
    block.resize(900, 700);
    block.setViewType(AnalysisViewTypeEnum::table);
    // Numeric format puts the money in the third column, after the number and the title; the check
    // for the dash at index 2 relies on it.
    block.setDataFormat(AnalysisViewDataFormatEnum::numeric);
    // The first frame keeps the reply's order.
    QCOMPARE(block.shownRows().first().title, QStringLiteral("P-00"));
    QTRY_COMPARE(block.shownRows().first().title, QStringLiteral("P-03")); // 1,000
    // A missing value sorts as 0 and shows a dash.
    QCOMPARE(block.tableTexts().last().at(2), QStringLiteral("\u2013"));
    // Value is already the sorted column, so a tap on it turns the order round to smallest first.
    // P-00 with 0 and P-01 with no value count as equal, and P-00 stays ahead.
    block.tapColumnSort(AnalysisSortEnum::value);
    QCOMPARE(block.shownRows().first().title, QStringLiteral("P-00"));
    QStringList order;
    // A tap on another column sorts by that one, and titles begin in ascending order.
    block.tapColumnSort(AnalysisSortEnum::title);
    for (const auto &row : block.shownRows())
        order.append(row.title);
    QCOMPARE(order, QStringList({"P-00", "P-01", "P-02", "P-03"}));

    // A click on a title hands the row to the host.
    std::optional<GraphAnalysisSingleObjectDataModel> tapped;
    CustomerAnalysisSingleDataAnalyticsWidget clickable(
        {nullptr,
         blockDimension(3),
         QStringLiteral("Acme"),
         {},
         [&tapped](std::optional<AnalysisGraphDataEntity> chart,
                   std::optional<GraphAnalysisSingleObjectDataModel> row) {
             // The host's callback serves both the chart and the table, and exactly one of its two
             // arguments is expected to be filled: a tap in the table brings the row and no chart
             // point.
             QVERIFY(!chart.has_value());
             tapped = row;
         },
         false});
    clickable.setViewType(AnalysisViewTypeEnum::table);
    // No events have run, so the rows are still as received and index 2 is P-02. Sorted by value
    // they would read P-02, P-00, P-01, and the same index would give another row.
    clickable.tapTableEntry(2);
    QCOMPARE(tapped->title, QStringLiteral("P-02"));
}

void TestAnalysisBlockWidgets::showMoreOnlyPastTenRows()
{
    // Ten rows are the most the table shows at once, so exactly ten need no button and eleven are
    // the smallest case that does.
    CustomerAnalysisSingleDataAnalyticsWidget ten({nullptr, blockDimension(10), QStringLiteral("Acme"), {}, {}, false});
    ten.setViewType(AnalysisViewTypeEnum::table);
    QVERIFY(!ten.showsShowMoreButton());
    CustomerAnalysisSingleDataAnalyticsWidget eleven(
        {nullptr, blockDimension(11), QStringLiteral("Acme"), {}, {}, false});
    eleven.setViewType(AnalysisViewTypeEnum::table);
    QVERIFY(eleven.showsShowMoreButton());
    QCOMPARE(eleven.shownRows().size(), 10);
    // Expanding lifts the limit on the table alone; the chart below still takes ten rows.
    eleven.toggleExpanded();
    QCOMPARE(eleven.shownRows().size(), 11);
    // The chart takes the first ten received, whatever the table's sort.
    eleven.setViewType(AnalysisViewTypeEnum::graph);
    // P-10, the eleventh row, is worth 400 and would be among the ten largest by value, ahead of
    // P-00 with 0. Its absence shows that the chart cuts by received order, not by size.
    QCOMPARE(chartOf(eleven)->normalizedData().size(), 10);
    for (const auto &point : chartOf(eleven)->normalizedData())
        QVERIFY(point.row.title != QStringLiteral("P-10"));
}

// Presentation mode hides absolute figures. The block must follow the setting while it exists,
// since nothing here rebuilds it or runs the event loop between the change and the checks.
void TestAnalysisBlockWidgets::presentationModeShowsShares()
{
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, blockDimension(5), QStringLiteral("Acme"), {}, {}, false});
    block.resize(1200, 700);
    // Starts on an option the mode forbids; with a share chosen already, the switch to a share
    // would go untested.
    block.setGraphOption(AnalysisGraphDataOptionTypeEnum::valueNum);
    QVERIFY(block.optionsMenuTexts().contains(QStringLiteral("Value ($)")));
    SettingsController::instance().bindablePresentationMode().setValue(true);
    // The forbidden money option becomes the matching share, value for value, and its entry leaves
    // the menu.
    QCOMPARE(block.graphOption(), AnalysisGraphDataOptionTypeEnum::valuePer);
    QVERIFY(!block.optionsMenuTexts().contains(QStringLiteral("Value ($)")));
    // The caption keeps its word and loses the second line, which would carry the total in money.
    QCOMPARE(chartOf(block)->totalCaption(), QStringLiteral("Value"));
    block.setViewType(AnalysisViewTypeEnum::table);
    // The width of 1200 would normally give six columns. In this mode the money and volume columns
    // go, which leaves the number, the title and the two shares, and with no format left to choose
    // the options button goes too.
    QCOMPARE(block.tableColumnCount(), 4);
    QVERIFY(!block.showsOptionsButton());
    SettingsController::instance().bindablePresentationMode().setValue(false);
    // Leaving the mode does not bring the earlier option back: the block stays on the share until
    // the user picks again.
    QCOMPARE(block.graphOption(), AnalysisGraphDataOptionTypeEnum::valuePer);
}

// The options menu marks the current graph option and chart type, and the mark is a glyph the
// icon font draws (not a missing-glyph box).
void TestAnalysisBlockWidgets::optionsMenuMarksTheChoicesWithADrawnGlyph()
{
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, blockDimension(5), QStringLiteral("Acme"), {}, {}, false});
    block.resize(1200, 700);
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block));
    // Picks an option so that the expected mark rests on a known choice. The chart type is left
    // alone, and a new block starts with the pie.
    block.setGraphOption(AnalysisGraphDataOptionTypeEnum::volumePer);
    VDTertiaryTextButton *options = nullptr;
    // The button has no name to look up, so it is found by its text, the vertical ellipsis.
    for (auto *button : block.findChildren<VDTertiaryTextButton *>())
        if (button->text() == QStringLiteral("\u22EE"))
            options = button;
    QVERIFY(options);
    QTest::mouseClick(options, Qt::LeftButton);
    // The shown rows that carry a mark, with their marks.
    const auto marked = [] {
        QList<std::pair<QString, QString>> rows;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *tile = qobject_cast<VDDropDownTile *>(widget);
                tile && tile->isVisible() && !tile->entity().iconGlyph.isEmpty())
                rows.append({tile->entity().title.value_or(QString()), tile->entity().iconGlyph});
        // The application lists its widgets in no fixed order, so the rows are sorted by title;
        // the expected titles are sorted as well, which lets the two lists be compared by index.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const QStringList graphOptions = AnalysisController::getGraphOptions();
    // The list of option texts runs in the order of the enum, so the enum's number serves as index
    // into it.
    QStringList expected{graphOptions.at(int(AnalysisGraphDataOptionTypeEnum::volumePer)), Tr::constantPieChart()};
    expected.sort();
    // The menu may open a moment after the click, so its two marks, one for each group of choices,
    // are waited for.
    QTRY_COMPARE(marked().size(), 2);
    const QFontMetrics icons(AppFonts::iconFont(18));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(marked().at(i).first, expected.at(i));
        // Read as whole code points, since an icon outside the basic plane takes two QString
        // units, and neither half alone would be found in the font.
        for (const uint code : marked().at(i).second.toUcs4())
            QVERIFY2(icons.inFontUcs4(code), qPrintable(QString::number(code, 16)));
    }
}

void TestAnalysisBlockWidgets::choicesLiveInTheHostsEntity()
{
    // The host owns this entity and hands it to each block it builds. Choices written there
    // survive the widget, which is what keeps them when the host rebuilds its page; the other
    // tests pass null and have no such memory.
    auto entity = std::make_shared<AnalysisDataEntity>();
    {
        // The inner scope destroys the first block before the second is made, so the second can
        // have the choices from nowhere but the entity.
        CustomerAnalysisSingleDataAnalyticsWidget block(
            {entity, blockDimension(3), QStringLiteral("Acme"), {}, {}, false});
        QCOMPARE(block.graphType(), GraphTypeEnum::pieChart);
        QCOMPARE(block.dataFormat(), AnalysisViewDataFormatEnum::percentage);
        block.setGraphType(GraphTypeEnum::barChart);
        block.setViewType(AnalysisViewTypeEnum::table);
    }
    // The view is stored as the index of its tab: 0 for the chart, 1 for the table.
    QCOMPARE(entity->tabIndex, std::optional<int>(1));
    CustomerAnalysisSingleDataAnalyticsWidget rebuilt(
        {entity, blockDimension(3), QStringLiteral("Acme"), {}, {}, false});
    QCOMPARE(rebuilt.graphType(), GraphTypeEnum::barChart);
    QCOMPARE(rebuilt.viewType(), AnalysisViewTypeEnum::table);
}

void TestAnalysisBlockWidgets::pieSlicesAndBarWidths()
{
    // A dimension without rows, used as a holder for hand-made ones. They are given out of order,
    // 300, 500, 200, to show that the chart sorts them itself, largest first.
    GraphAnalysisDataModel dimension = blockDimension(0);
    dimension.data = {blockRow("Beta", 300, 2, 30, 20), blockRow("Alpha", 500, 5, 50, 50),
                      blockRow("Gamma", 200, 3, 20, 30)};
    AnalysisGraphWidget pie({dimension.data,
                             AnalysisGraphDataOptionTypeEnum::valuePer,
                             GraphTypeEnum::pieChart,
                             false,
                             AnalysisChartColors::palette(),
                             {}});
    const QList<QPieSlice *> slices = pie.pieSeries()->slices();
    QCOMPARE(slices.size(), 3);
    QCOMPARE(slices[0]->label(), QStringLiteral("Alpha"));
    QVERIFY(qAbs(slices[0]->percentage() - 0.5) < 1e-9);
    QVERIFY(qAbs(slices[1]->percentage() - 0.3) < 1e-9);
    QVERIFY(qAbs(slices[2]->percentage() - 0.2) < 1e-9);
    // The slices are drawn by share, yet the centre shows the money: 300 + 500 + 200 = 1,000.
    QCOMPARE(pie.totalCaption(), QStringLiteral("Value\n$1,000"));
    pie.resize(800, 380);
    pie.show();
    saveShot(pie, QStringLiteral("chart_pie_value_share"));

    AnalysisGraphWidget bars(
        {dimension.data, AnalysisGraphDataOptionTypeEnum::volumeNum, GraphTypeEnum::barChart, false, {}, {}});
    QCOMPARE(bars.barSeries()->count(), 3);
    // The width is a fraction of the room each bar has. Three bars take 0.375 of theirs, while the
    // eight further down fill it with 1.0, so a short list does not get oversized bars.
    QCOMPARE(bars.barSeries()->barWidth(), 0.5 - 0.125);
    // The volumes 2, 5 and 3 add up to 10, shown without a currency sign.
    QCOMPARE(bars.totalCaption(), QStringLiteral("Volume\n10"));
    bars.resize(800, 380);
    bars.show();
    saveShot(bars, QStringLiteral("chart_bar_volume"));
    // The corner box stays above the bars.
    QVERIFY(bars.chartView()->chart()->plotArea().top() > 12 + 40);
    // Five entries worth 1 each bring the count to eight and the total to 1,005, the crowded case
    // for both the bars and the ring.
    for (int i = 0; i < 5; ++i)
        dimension.data.append(blockRow(QStringLiteral("X%1").arg(i), 1, 1, 1, 1));
    AnalysisGraphWidget eight(
        {dimension.data, AnalysisGraphDataOptionTypeEnum::valueNum, GraphTypeEnum::barChart, false, {}, {}});
    QCOMPARE(eight.barSeries()->barWidth(), 1.0);

    // Eight slices, five of them a tenth of a per cent each and drawn so: every label shows
    // inside the chart at the labels' size, none over another, and a click on one hands its
    // entry on at once.
    std::optional<AnalysisGraphDataEntity> tapped;
    AnalysisGraphWidget crowded({dimension.data, AnalysisGraphDataOptionTypeEnum::valueNum, GraphTypeEnum::pieChart,
                                 false, AnalysisChartColors::palette(),
                                 [&tapped](const AnalysisGraphDataEntity &point) { tapped = point; }});
    crowded.resize(700, 380);
    crowded.show();
    QVERIFY(QTest::qWaitForWindowExposed(&crowded));
    const QList<QPieSlice *> thin = crowded.pieSeries()->slices();
    QVERIFY(qAbs(thin.last()->percentage() - 1.0 / 1005) < 1e-9);
    // One part in 1,005 of the circle is 360 / 1005, about 0.36 degrees. Staying below half a
    // degree shows that thin slices are not widened to make room for their labels.
    QVERIFY(thin.last()->angleSpan() < 0.5);
    const QList<QRectF> labels = crowded.labelRects();
    QCOMPARE(labels.size(), 8);
    const double labelHeight = QFontMetricsF(crowded.font()).height();
    const QRectF chartRect = crowded.chartView()->chart()->rect();
    for (int i = 0; i < labels.size(); ++i) {
        QVERIFY2(chartRect.contains(labels[i]), qPrintable(QString::number(i)));
        QVERIFY(labels[i].height() >= labelHeight);
        // Compares each pair of labels once; starting at i + 1 also keeps a label from being
        // compared with itself.
        for (int j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].intersects(labels[j]), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // Labels are numbered like the entries, largest first, so 0 is Alpha. The result is checked
    // without running events, because a tap on a label must not wait.
    crowded.tapLabel(0);
    QVERIFY(tapped.has_value());
    QCOMPARE(tapped->row.title, QStringLiteral("Alpha"));
}

void TestAnalysisBlockWidgets::chartTotalAgreesWithTheHeader_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rest"); // what the charted ten leave out, empty for nothing
    // Twelve rows: values 0, none, 300, 1000, 600, 200, 900, 500, 100, 800, 400, 0 (4,800 in
    // all, 400 beyond the first ten); volumes 1 to 12 (78, 23 beyond the first ten).
    QTest::newRow("money, twelve rows") << 12 << int(AnalysisGraphDataOptionTypeEnum::valueNum) << "$4,800"
                                        << "$400";
    QTest::newRow("volume, twelve rows") << 12 << int(AnalysisGraphDataOptionTypeEnum::volumeNum) << "78"
                                         << "23";
    // The shares of the first ten are 44 % of the value.
    QTest::newRow("value share, twelve rows") << 12 << int(AnalysisGraphDataOptionTypeEnum::valuePer) << "$4,800"
                                              << "56%";
    QTest::newRow("money, three rows") << 3 << int(AnalysisGraphDataOptionTypeEnum::valueNum) << "$300"
                                       << "";
}

void TestAnalysisBlockWidgets::chartTotalAgreesWithTheHeader()
{
    QFETCH(int, rows);
    QFETCH(int, option);
    QFETCH(QString, total);
    QFETCH(QString, rest);
    // Builds one block per data row and checks that header, ring and bars agree on the total and
    // on what lies beyond the ten charted rows.
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, blockDimension(rows), QStringLiteral("Acme"), {}, {}, false});
    block.resize(1000, 700);
    block.setGraphOption(static_cast<AnalysisGraphDataOptionTypeEnum>(option));
    // The header doesn't say which of its labels holds the total, so all the texts are joined and
    // searched. The joined text is also printed when the check fails.
    QStringList headerTexts;
    for (const QLabel *label : block.header()->findChildren<QLabel *>())
        headerTexts.append(label->text());
    QVERIFY2(headerTexts.join(QLatin1Char('|')).contains(total), qPrintable(headerTexts.join(QLatin1Char('|'))));
    // The ring's centre shows the header's figure, and what the ten charted leave out is a slice
    // of its own.
    QCOMPARE(chartOf(block)->totalCaption().section(QLatin1Char('\n'), 1), total);
    const QList<QPieSlice *> slices = chartOf(block)->pieSeries()->slices();
    // Twelve rows give ten slices and one for the rest. Three rows give three, although P-00 is
    // worth 0 and P-01 has no value: such rows keep their slice.
    QCOMPARE(slices.size(), rest.isEmpty() ? rows : 11);
    if (!rest.isEmpty()) {
        // The slice for the rest comes last, after the sorted ones, even where it is the largest,
        // as with the 56 %.
        QCOMPARE(slices.last()->label(), QStringLiteral("Others"));
        QCOMPARE(chartOf(block)->restCaption(), QStringLiteral("Others: ") + rest);
    } else {
        QVERIFY(chartOf(block)->restCaption().isEmpty());
    }
    block.show();
    saveShot(block, QStringLiteral("block_ring_totals_%1_%2").arg(rows).arg(option));
    // The bars say it in their corner box.
    block.setGraphType(GraphTypeEnum::barChart);
    // In the bar chart the rest is no bar of its own, so the count stops at ten; only the caption
    // tells of it.
    QCOMPARE(chartOf(block)->barSeries()->count(), qMin(rows, 10));
    QCOMPARE(chartOf(block)->restCaption().isEmpty(), rest.isEmpty());
    saveShot(block, QStringLiteral("block_totals_%1_%2").arg(rows).arg(option));
}

void TestAnalysisBlockWidgets::barAxisShowsItsUnit_data()
{
    // The format is compared as the axis holds it: money puts the dollar sign ahead of the number,
    // shares put the percent sign after it, and a volume stands alone. No decimals are shown, so
    // 5000 reads $5000.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("format");
    QTest::newRow("money") << int(AnalysisGraphDataOptionTypeEnum::valueNum) << "$%.0f";
    QTest::newRow("volume") << int(AnalysisGraphDataOptionTypeEnum::volumeNum) << "%.0f";
    QTest::newRow("value share") << int(AnalysisGraphDataOptionTypeEnum::valuePer) << "%.0f%";
    QTest::newRow("volume share") << int(AnalysisGraphDataOptionTypeEnum::volumePer) << "%.0f%";
}

void TestAnalysisBlockWidgets::barAxisShowsItsUnit()
{
    QFETCH(int, option);
    QFETCH(QString, format);
    AnalysisGraphWidget bars({chartRows({{"Alpha", 5000}, {"Beta", 3000}, {"Gamma", 2000}}),
                              static_cast<AnalysisGraphDataOptionTypeEnum>(option),
                              GraphTypeEnum::barChart,
                              false,
                              AnalysisChartColors::palette(),
                              {}});
    // A horizontal bar chart has its values along the horizontal axis. Exactly one is expected
    // there; a second would draw another row of figures.
    const QList<QAbstractAxis *> axes = bars.chartView()->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    auto *axis = qobject_cast<QValueAxis *>(axes.first());
    QVERIFY(axis);
    QCOMPARE(axis->labelFormat(), format);
    bars.resize(800, 380);
    bars.show();
    saveShot(bars, QStringLiteral("chart_bar_axis_%1").arg(option));
}

void TestAnalysisBlockWidgets::viewTabsAreIconsWithTheirOwnTooltips()
{
    CustomerAnalysisSingleDataAnalyticsWidget block(
        {nullptr, blockDimension(4), QStringLiteral("Acme"), {}, {}, false});
    block.resize(1000, 700);
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block));
    VDPrimaryTabbarWidget *tabs = block.viewTabs();
    QVERIFY(tabs);
    // The labels are glyphs from the icon set, chart first and table second. The same order gives
    // the tab numbers used below and in the host's entity.
    QCOMPARE(tabs->labels(), QStringList({styles().icons().pieChart.glyph(), styles().icons().tableChart.glyph()}));
    // The bar is 34 pixels high and a tab 30, which leaves 4 pixels for the space around it.
    QCOMPARE(tabs->height(), 34);
    QCOMPARE(qRound(tabs->tabRect(0).height()), 30);
    QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Graphical View"));
    QCOMPARE(tabs->tabToolTip(1), QStringLiteral("Tabular View"));
    // Each tab tells its own view while the pointer rests on it, and nothing once it leaves.
    QTest::mouseMove(tabs, tabs->tabRect(1).center().toPoint());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Tabular View"));
    QTest::mouseMove(tabs, tabs->tabRect(0).center().toPoint());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Graphical View"));
    // The leave event is sent by hand, since no further mouse move takes the pointer off the tabs.
    // Qt hides a tooltip after a short delay, so its going is polled.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tabs, &leave);
    QTRY_VERIFY(!QToolTip::isVisible());
    // A tap on the table icon shows the table.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center().toPoint());
    QCOMPARE(block.viewType(), AnalysisViewTypeEnum::table);
    saveShot(block, QStringLiteral("block_view_tabs"));
}

void TestAnalysisBlockWidgets::headerStaysPinnedWhileTheBlockScrolls()
{
    // The scroll area is on the stack and takes over the column, the column takes the block and
    // the filler through its layout, so all of them go with the area.
    QScrollArea area;
    area.resize(900, 250);
    auto *column = new QWidget();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *block = new CustomerAnalysisSingleDataAnalyticsWidget(
        {nullptr, blockDimension(12), QStringLiteral("Acme"), {}, {}, false});
    block->setViewType(AnalysisViewTypeEnum::table);
    // Expanded to all twelve rows, the block becomes taller than the area of 250 pixels, without
    // which there would be nothing to pin.
    block->toggleExpanded();
    layout->addWidget(block);
    // Room to scroll past the block. With 1200 pixels below it and at most 250 visible, the scroll
    // bar can go at least 950 pixels beyond the block's end, more than the 100 used later.
    auto *below = new QWidget();
    below->setFixedHeight(1200);
    layout->addWidget(below);
    area.setWidget(column);
    area.setWidgetResizable(true);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The height settles with the layout. More than 350 pixels means that a scroll by 200 still
    // leaves over 150 pixels of the block in view, enough for the header to sit at the top of
    // them.
    QTRY_VERIFY2(block->height() > 350, qPrintable(QString::number(block->height())));
    QWidget *header = block->header();
    QCOMPARE(header->y(), 0);
    const int headerHeight = header->height();
    // Part way down the block the header is at the top of the visible area, over the rows.
    area.verticalScrollBar()->setValue(200);
    // Mapped to the viewport, since the header's own y is relative to the block and grows as the
    // header is moved along with the scrolling.
    QTRY_COMPARE(header->mapTo(area.viewport(), QPoint(0, 0)).y(), 0);
    QVERIFY(header->isVisible());
    const QImage shot = area.viewport()->grab().toImage();
    // The position alone would not show a header hidden behind the rows, so the top strip of the
    // visible area must hold dark text.
    QVERIFY(darkPixels(shot.copy(0, 0, shot.width(), headerHeight)) > 50);
    saveShot(area, QStringLiteral("block_pinned_header"));
    // Past the block it leaves with the block's end; back at the top it is in its place again.
    area.verticalScrollBar()->setValue(block->height() + 100);
    // The bottom of a QRect is its last pixel, y + height - 1, so a header resting on the block's
    // lower edge ends at the block's height less one. It must not slide out over the widget below.
    QTRY_COMPARE(header->geometry().bottom(), block->height() - 1);
    area.verticalScrollBar()->setValue(0);
    QTRY_COMPARE(header->y(), 0);
    // A rebuild keeps the new header pinned.
    area.verticalScrollBar()->setValue(150);
    // Sorting builds the header anew, so it is fetched from the block again; the pointer kept
    // above is not used after this line.
    block->tapColumnSort(AnalysisSortEnum::title);
    QTRY_COMPARE(block->header()->mapTo(area.viewport(), QPoint(0, 0)).y(), 0);
}

void TestAnalysisBlockWidgets::barLabelsTapLikeTheirBars_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QString>("third"); // the title of the entry of 200, beside Alpha 500 and Beta 300
    QTest::addColumn<int>("index");     // the clicked point, largest first
    QTest::addColumn<QString>("labelTitle");
    QTest::addColumn<double>("labelValue");
    QTest::addColumn<double>("barValue");
    QTest::newRow("largest") << false << true << "Gamma" << 0 << "Alpha" << 500.0 << 500.0;
    // The smallest entry in a mirrored chart, so the click lands on the other side of the plot and
    // on the last bar.
    QTest::newRow("smallest, right to left") << true << true << "Gamma" << 2 << "Gamma" << 200.0 << 200.0;
    // A label stands for its text: the first entry of that title; the bar for its own entry.
    QTest::newRow("shared title") << false << true << "Alpha" << 2 << "Alpha" << 500.0 << 200.0;
    QTest::newRow("no entry tap") << false << false << "Gamma" << 0 << "" << 0.0 << 0.0;
}

void TestAnalysisBlockWidgets::barLabelsTapLikeTheirBars()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, clickable);
    QFETCH(QString, third);
    QFETCH(int, index);
    QFETCH(QString, labelTitle);
    QFETCH(double, labelValue);
    QFETCH(double, barValue);
    // Declared ahead of the host widget, so the list still exists while the chart that refers to
    // it is destroyed.
    QList<AnalysisGraphDataEntity> taps;
    // Left empty when the row is not clickable; the chart takes an empty function as having no tap
    // at all and must then keep the plain arrow.
    std::function<void(const AnalysisGraphDataEntity &)> onTap;
    if (clickable)
        onTap = [&taps](const AnalysisGraphDataEntity &point) { taps.append(point); };
    QWidget host;
    // The direction is set on the host, and the chart has to take it over as its child, as it
    // would inside a page.
    host.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *bars = new AnalysisGraphWidget({chartRows({{"Beta", 300}, {third, 200}, {"Alpha", 500}}),
                                          AnalysisGraphDataOptionTypeEnum::valueNum, GraphTypeEnum::barChart, false,
                                          AnalysisChartColors::palette(), onTap},
                                         &host);
    bars->resize(800, 380);
    host.resize(800, 380);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWidget *viewport = bars->chartView()->viewport();
    const QList<QRectF> labels = bars->labelRects();
    QCOMPARE(labels.size(), 3);

    // The rectangles come in the order of the sorted points, so the same index picks a label and
    // its bar.
    const QPoint onLabel = viewportPoint(*bars, labels.at(index));
    QTest::mouseMove(viewport, onLabel);
    // The hand cursor is the sign that a label can be clicked, so it must not appear on a chart
    // without a tap.
    QTRY_COMPARE(viewport->cursor().shape(), clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, onLabel);
    if (!clickable) {
        // Nothing may have been handed on, and the remaining columns of this data row are
        // placeholders, so the test ends here.
        QVERIFY(taps.isEmpty());
        return;
    }
    // At once, as the ring's labels.
    QCOMPARE(taps.size(), 1);
    QCOMPARE(taps.first().row.title, labelTitle);
    QCOMPARE(taps.first().value, labelValue);

    // The bar of the same point, through the chart's own click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewportPoint(*bars, bars->barRects().at(index)));
    // The bar's exact figure shows at once in the dark box, and goes when the tap follows.
    auto *tooltip = bars->findChild<AnalysisChartTooltip *>();
    QVERIFY(tooltip && tooltip->isVisible());
    // The values stay below 1,000, so the figure appears in the text as plain digits, without a
    // thousands separator.
    QVERIFY2(tooltip->text().contains(QString::number(qRound(barValue))), qPrintable(tooltip->text()));
    // The theme's text and background colours change places, which gives the dark box with light
    // writing.
    QCOMPARE(tooltip->palette().color(QPalette::Window), styles().colors().textColor);
    QCOMPARE(tooltip->palette().color(QPalette::WindowText), styles().colors().backgroundColor);
    QTRY_COMPARE(taps.size(), 2);
    QVERIFY(!tooltip->isVisible());
    // The bar must hand on the very entry at its index, also where two entries share a title.
    QCOMPARE(taps.last().row.title, bars->normalizedData().at(index).row.title);
    QCOMPARE(taps.last().value, barValue);
}

void TestAnalysisBlockWidgets::barsMirrorAndKeepTheirLength_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("entries");
    QTest::newRow("left to right") << false << 3;
    QTest::newRow("right to left") << true << 3;
    QTest::newRow("right to left, ten bars") << true << 10;
}

void TestAnalysisBlockWidgets::barsMirrorAndKeepTheirLength()
{
    QFETCH(bool, rightToLeft);
    QFETCH(int, entries);
    // Values fall by 90 from 1,000, so ten entries end at 190. All are positive, distinct and
    // already in descending order, so index i means the same entry in the input, the bars and the
    // labels.
    QList<QPair<QString, double>> values;
    for (int i = 0; i < entries; ++i)
        values.append({QStringLiteral("Entry %1").arg(i), 1000.0 - 90 * i});
    QWidget host;
    host.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QList<QColor> colors = AnalysisChartColors::palette();
    auto *bars = new AnalysisGraphWidget(
        {chartRows(values), AnalysisGraphDataOptionTypeEnum::valueNum, GraphTypeEnum::barChart, false, colors, {}},
        &host);
    bars->resize(800, 380);
    host.resize(800, 380);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QChart *chart = bars->chartView()->chart();
    // The plot area is given in the chart's coordinates and the bars in the scene's, so it is
    // mapped before the two are compared.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    const QList<QRectF> drawn = bars->barRects();
    const QList<QRectF> labels = bars->labelRects();
    QCOMPARE(drawn.size(), entries);
    QCOMPARE(labels.size(), entries);

    // The chart component's own bars, which take the clicks: the drawn ones cover them exactly.
    QList<QRectF> kit;
    // Collects every rectangle item in the scene that has a width. Others than bars may be among
    // them, so the loop below asks whether some item matches, not whether the item at an index
    // does.
    for (QGraphicsItem *item : bars->chartView()->scene()->items())
        if (auto *rect = qgraphicsitem_cast<QGraphicsRectItem *>(item); rect && rect->rect().width() > 0.5)
            kit.append(rect->mapRectToScene(rect->rect()));
    // Half a pixel of tolerance absorbs rounding between the two sets of rectangles.
    const auto near = [](double a, double b) { return qAbs(a - b) < 0.5; };
    for (int i = 0; i < entries; ++i) {
        const QRectF bar = drawn.at(i);
        const QString which = QString::number(i);
        QVERIFY2(std::any_of(kit.cbegin(), kit.cend(),
                             [&](const QRectF &k) {
                                 return near(k.left(), bar.left()) && near(k.right(), bar.right())
                                        && near(k.top(), bar.top()) && near(k.bottom(), bar.bottom());
                             }),
                 qPrintable(which));
        // Every bar from the reading start, its length in proportion to its value.
        QVERIFY2(rightToLeft ? near(bar.right(), plot.right()) : near(bar.left(), plot.left()), qPrintable(which));
        // Proportion holds only if the axis starts at 0. The tenth bar, for example, must be 190 /
        // 1,000 = 0.19 times as long as the first; an axis starting near the smallest value would
        // make it far shorter.
        QVERIFY2(qAbs(bar.width() / drawn.first().width() - values.at(i).second / values.first().second) < 0.01,
                 qPrintable(which));
        // The label beside its bar, on the reading start's side, the largest on top.
        QVERIFY2(rightToLeft ? labels.at(i).left() >= plot.right() : labels.at(i).right() <= plot.left(),
                 qPrintable(which));
        QVERIFY2(qAbs(labels.at(i).center().y() - bar.center().y()) < 1, qPrintable(which));
        // Scene coordinates grow downwards, so a larger top means a lower bar.
        if (i > 0)
            QVERIFY(bar.top() > drawn.at(i - 1).top());
    }

    // The value end's corners are round, the base's square: a pixel in the corner of the value
    // end shows what lies behind the bar, one in the base's corner and one in the middle of the
    // value end show the bar's colour.
    QCOMPARE(bars->chartView()->mapFromScene(QPointF(0, 0)), QPoint(0, 0));
    const QImage shot = bars->chartView()->grab().toImage();
    const QRectF exact = drawn.first();
    // Bar edges can fall between pixels, so the checks use pixels that lie wholly inside. With a
    // right edge at 612.4, the last full column is 612 - 1 = 611; on the left and the top,
    // rounding up gives the first full one.
    const int top = qCeil(exact.top());
    const int valueEnd = rightToLeft ? qCeil(exact.left()) : qFloor(exact.right()) - 1;
    // Towards the middle of the bar, which is to the right of the value end when the chart is
    // mirrored and to the left otherwise.
    const int inward = rightToLeft ? 2 : -2;
    // Two columns in from the first full one at the base, and read one row below the top, so the
    // softened outline of the bar does not blur the comparison.
    const int baseEnd = rightToLeft ? qFloor(exact.right()) - 3 : qCeil(exact.left()) + 2;
    const QColor middle = shot.pixelColor(valueEnd + inward, qRound(exact.center().y()));
    // Below 30 counts as the bar's colour and above 60 as something else. The gap between the
    // limits keeps small differences in smoothing from deciding either check.
    QVERIFY2(colourDistance(shot.pixelColor(baseEnd, top + 1), middle) < 30, "square base");
    QVERIFY2(colourDistance(shot.pixelColor(valueEnd, top), middle) > 60, "round value end");
    saveShot(host, QStringLiteral("chart_bar_%1_%2").arg(rightToLeft ? "rtl" : "ltr").arg(entries));
}

void TestAnalysisBlockWidgets::barChartFollowsTheBlocksOptions()
{
    // Each quantity has another largest entry: the longest bar, on top, is that one.
    GraphAnalysisDataModel dimension = blockDimension(0);
    dimension.data = {blockRow("Big value", 900, 2, 10, 20), blockRow("Big volume", 100, 9, 20, 10),
                      blockRow("Big value share", 300, 3, 60, 30), blockRow("Big volume share", 200, 4, 10, 40)};
    CustomerAnalysisSingleDataAnalyticsWidget block({nullptr, dimension, QStringLiteral("Acme"), {}, {}, false});
    block.resize(1000, 600);
    block.show();
    QVERIFY(QTest::qWaitForWindowExposed(&block));
    block.setGraphType(GraphTypeEnum::barChart);
    const QList<QPair<AnalysisGraphDataOptionTypeEnum, QString>> options{
        {AnalysisGraphDataOptionTypeEnum::valueNum, "Big value"},
        {AnalysisGraphDataOptionTypeEnum::volumeNum, "Big volume"},
        {AnalysisGraphDataOptionTypeEnum::valuePer, "Big value share"},
        {AnalysisGraphDataOptionTypeEnum::volumePer, "Big volume share"}};
    // Finds the widest bar by its drawn width instead of trusting the order. With equal widths it
    // gives the first.
    const auto longest = [&block] {
        const QList<QRectF> bars = chartOf(block)->barRects();
        return static_cast<int>(std::max_element(bars.cbegin(), bars.cend(),
                                                 [](const QRectF &a, const QRectF &b) { return a.width() < b.width(); })
                                - bars.cbegin());
    };
    for (const auto &[option, title] : options) {
        block.setGraphOption(option);
        QVERIFY(chartOf(block) && chartOf(block)->barSeries());
        // Each option gives a chart whose bars have no width until it is laid out, so this waits
        // before the widths are compared.
        QTRY_VERIFY(!chartOf(block)->barRects().isEmpty() && chartOf(block)->barRects().first().width() > 0);
        // Two conditions together: the longest bar belongs to the entry that leads in this
        // quantity, and it is at index 0, the top. Sorting by one fixed quantity would fail for
        // three of the four options.
        QCOMPARE(chartOf(block)->normalizedData().at(longest()).row.title, title);
        QCOMPARE(longest(), 0);
        saveShot(block, QStringLiteral("block_bar_%1").arg(static_cast<int>(option)));
    }
    // Presentation mode: the box shows the word alone, the bars stay.
    SettingsController::instance().bindablePresentationMode().setValue(true);
    QTRY_VERIFY(chartOf(block) && !chartOf(block)->barRects().isEmpty());
    QVERIFY(!chartOf(block)->totalCaption().contains(QLatin1Char('\n')));
    // The loop ended on the volume share, which the mode allows, so the option stays and the same
    // entry still leads.
    QCOMPARE(chartOf(block)->normalizedData().at(longest()).row.title, QStringLiteral("Big volume share"));
    saveShot(block, QStringLiteral("block_bar_presentation"));
}

void TestAnalysisBlockWidgets::emptyBarChartKeepsItsBox()
{
    // No entries, but a tap function is given, so the code for clickable labels runs with nothing
    // to attach to.
    AnalysisGraphWidget bars({{},
                              AnalysisGraphDataOptionTypeEnum::valueNum,
                              GraphTypeEnum::barChart,
                              false,
                              AnalysisChartColors::palette(),
                              [](const AnalysisGraphDataEntity &) {}});
    bars.resize(800, 380);
    bars.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bars));
    QVERIFY(bars.barRects().isEmpty());
    QVERIFY(bars.labelRects().isEmpty());
    QCOMPARE(bars.totalCaption(), QStringLiteral("Value\n$0"));
    // The only text left is the caption, so these dark pixels show that its box is drawn without
    // any bars.
    QVERIFY(darkPixels(bars.grab().toImage()) > 20);
}

void TestAnalysisBlockWidgets::placeholderDrawsARing()
{
    CustomerAnalysisSingleDataAnalyticsLoaderWidget loader;
    // Changes the width alone; the placeholder decides its own height. It is never shown, since
    // grabbing a widget renders it anyway.
    loader.resize(700, loader.height());
    // The shapes are worked out from the width without a widget, so the test reads the same
    // rectangles that are looked for in the picture.
    const QList<QRectF> shapes = CustomerAnalysisSingleDataAnalyticsLoaderWidget::shapeRects(700);
    QCOMPARE(shapes.size(), 7);
    QCOMPARE(shapes[0].size(), QSizeF(200, 38));
    // The fifth shape is aligned to the right: 700 less 20 and 10 puts its edge at 670.
    QCOMPARE(shapes[4].right(), 700.0 - 20 - 10);
    // The ring is two shapes about one centre, the second cutting the hole in the first, so the
    // middle must show the background colour again.
    QCOMPARE(shapes[5].center(), shapes[6].center());
    QCOMPARE(shapes[5].width(), 280.0);
    const QImage image = loader.grab().toImage();
    QCOMPARE(image.pixelColor(shapes[5].center().toPoint()).rgb(), styles().colors().backgroundColor.rgb());
    // A point 20 pixels in from the ring's left edge, at the height of its centre, lies in the
    // band and must differ from the background.
    QVERIFY(image.pixelColor(QPoint(int(shapes[5].left()) + 20, int(shapes[5].center().y())))
            != styles().colors().backgroundColor);
    saveShot(loader, QStringLiteral("placeholder"));
}

void TestAnalysisBlockWidgets::filterTooltips_data()
{
    QTest::addColumn<GraphAnalysisFiltersParamsEntity>("filters");
    QTest::addColumn<QString>("tooltip");
    // A date with an empty time starts at midnight, and the tooltip shows no time of day.
    const QDateTime march1(QDate(2025, 3, 1), QTime());
    const QDateTime march15(QDate(2025, 3, 15), QTime());
    QTest::newRow("none") << GraphAnalysisFiltersParamsEntity{} << QString();
    QTest::newRow("m1") << GraphAnalysisFiltersParamsEntity{GraphAnalysisTimelineFilterEnum::m1, nullptr}
                        << "Timeline: M1";
    QTest::newRow("range") << GraphAnalysisFiltersParamsEntity{std::nullopt,
                                                               makeGraphAnalysisDateRange(march1, march15)}
                           << "Mar 01, 2025 - Mar 15, 2025";
    // With the start missing, its place stays empty and the separator remains, hence the leading
    // space. A start alone, as in the last row, has no separator.
    QTest::newRow("end only") << GraphAnalysisFiltersParamsEntity{std::nullopt,
                                                                  makeGraphAnalysisDateRange(std::nullopt, march15)}
                              << " - Mar 15, 2025";
    QTest::newRow("both") << GraphAnalysisFiltersParamsEntity{GraphAnalysisTimelineFilterEnum::y5,
                                                              makeGraphAnalysisDateRange(march1, std::nullopt)}
                          << "Timeline: Y5\nMar 01, 2025";
}

void TestAnalysisBlockWidgets::filterTooltips()
{
    // The text comes from a static function of the filters, so no button or window is needed.
    QFETCH(GraphAnalysisFiltersParamsEntity, filters);
    QFETCH(QString, tooltip);
    QCOMPARE(GraphAnalysisDateFilterWidget::tooltipText(filters), tooltip);
}

// Plays the host's part: opens the panel, edits, closes, and looks at the value passed to the
// callback. A panel belongs to one opening, so its pointer is fetched again after each
// showFiltersDialog and not used once the panel has closed.
void TestAnalysisBlockWidgets::filterPanelHandsBackTheEditedValue()
{
    QWidget window;
    window.resize(1200, 800);
    std::optional<GraphAnalysisFiltersParamsEntity> handed;
    // The parent window owns the button. The empty arguments leave it without filters of its own
    // at the start, so it doesn't glow.
    auto *button = new GraphAnalysisDateFilterWidget(
        {{}, {}, {}, [&handed](const GraphAnalysisFiltersParamsEntity &value) { handed = value; }}, &window);
    button->move(900, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!button->isGlowing());

    // Closed with the cross untouched: the host's own value comes back.
    button->showFiltersDialog();
    QVERIFY(button->panel());
    button->panel()->apply();
    QVERIFY(handed.has_value());
    QCOMPARE(*handed, GraphAnalysisFiltersParamsEntity{});

    // Q2, then a custom range: the range wins and the preset goes.
    button->showFiltersDialog();
    GraphAnalysisDateFilterPanel *panel = button->panel();
    // Taken before the first choice, as the size that the rebuilt panel has to keep.
    const int openHeight = panel->height();
    QVERIFY(openHeight > 300);
    panel->chooseTimeline(GraphAnalysisTimelineFilterEnum::q2);
    // Rebuilt around the new choice, the panel keeps its size and its rows stay apart.
    QCOMPARE(panel->height(), openHeight);
    // Several chips can carry the same name, so only the visible one counts. Its position is
    // mapped to the panel, which makes chips from different rows comparable; a name without a
    // visible chip gives an empty rectangle, which the check below rejects.
    const auto shownChip = [panel](const QString &name) -> QRect {
        for (const QWidget *chip : panel->findChildren<QWidget *>(name))
            if (chip->isVisible())
                return QRect(chip->mapTo(panel, QPoint()), chip->size());
        return {};
    };
    const QRect ytd = shownChip(QStringLiteral("chip_YTD"));
    const QRect q1 = shownChip(QStringLiteral("chip_Q1"));
    QVERIFY(!ytd.isEmpty() && !q1.isEmpty());
    QVERIFY(!ytd.intersects(q1));
    panel->showDatePicker();
    QVERIFY(panel->isPickerShown());
    // The first day picked becomes the start of the range and the second its end.
    panel->pickerController()->selectDay(QDate(2025, 3, 1));
    panel->pickerController()->selectDay(QDate(2025, 3, 15));
    saveShot(window, QStringLiteral("filter_panel_picker"));
    panel->closeDatePicker();
    // The preset and the range exclude each other here: taking over the range from the picker
    // clears the Q2 chosen before.
    QVERIFY(!panel->selectedTimeline().has_value());
    QCOMPARE(panel->rangeText(), QStringLiteral("Mar 01, 2025 - Mar 15, 2025"));
    saveShot(window, QStringLiteral("filter_panel"));
    panel->apply();
    QVERIFY(!handed->timeline.has_value());
    QCOMPARE(handed->dateRange->end->date(), QDate(2025, 3, 15));
    // The callback only reports the value. The host has to set it on the button, and the glow and
    // the tooltip follow from that.
    button->setFilters(*handed);
    QVERIFY(button->isGlowing());
    QCOMPARE(button->button()->toolTip(), QStringLiteral("Mar 01, 2025 - Mar 15, 2025"));

    // A start alone, closed by Reset then Cancel in the picker: the range goes.
    button->showFiltersDialog();
    panel = button->panel();
    panel->showDatePicker();
    // The picker opens with the range the button already has, so there is a selection to clear.
    QVERIFY(panel->pickerController()->hasSelection());
    panel->clearPickerSelection();
    panel->closeDatePicker();
    QVERIFY(!panel->selectedRange());
    panel->reset();
    panel->apply();
    // The value handed over before was the March range, so an empty one here can only come from
    // this closing.
    QCOMPARE(*handed, GraphAnalysisFiltersParamsEntity{});

    // A new window size closes the panel without applying the edit.
    button->setFilters({GraphAnalysisTimelineFilterEnum::q1, nullptr});
    // Emptied, so that a value found later must come from the closing caused by the resize.
    handed.reset();
    button->showFiltersDialog();
    button->panel()->chooseTimeline(GraphAnalysisTimelineFilterEnum::y3);
    window.resize(1100, 800);
    QTRY_VERIFY(handed.has_value());
    // Y3 was chosen in the panel but not applied, so the host gets back Q1, the value it had set.
    QCOMPARE(handed->timeline, std::optional(GraphAnalysisTimelineFilterEnum::q1));
    QVERIFY(!button->panel());
}

void TestAnalysisBlockWidgets::filterButtonFormFollowsTheHost()
{
    int width = 700;
    // The side bar entry must be set before the button is built, because the first check reads the
    // form without calling updateForm.
    RootController::instance().updateSideBarEnum(SideBarEnum::quoteTool);
    GraphAnalysisDateFilterWidget quoteTool({[&width] { return width; }, 700, {}, {}});
    // The limit of 700 still belongs to the compact form, and 701 is the first width beyond it.
    QVERIFY(quoteTool.isCompact());
    width = 701;
    // The button cannot notice that the number behind the width function has changed, so the host
    // has to ask for a new look at it.
    quoteTool.updateForm();
    QVERIFY(!quoteTool.isCompact());
    // Without a width function there is nothing to compare with the limit, and the full form is
    // used.
    GraphAnalysisDateFilterWidget noWidth({{}, 700, {}, {}});
    QVERIFY(!noWidth.isCompact());
    RootController::instance().updateSideBarEnum(SideBarEnum::orderMatrix);
    // Well below the limit, so the full form is down to the side bar entry and not to the width.
    width = 500;
    GraphAnalysisDateFilterWidget elsewhere({[&width] { return width; }, 700, {}, {}});
    QVERIFY(!elsewhere.isCompact());
}

// Supplies main, which creates the application object before the test object, as widgets require.
// The moc file is included after it because the class with Q_OBJECT is declared in this source
// file, not in a header.
QTEST_MAIN(TestAnalysisBlockWidgets)
#include "test_analysis_block_widgets.moc"

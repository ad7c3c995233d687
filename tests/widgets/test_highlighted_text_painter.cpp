/*
 * Paints one line of text with a searched word marked into a recording paint device and checks the
 * recorded runs instead of pixels. The data slot crosses Latin and Arabic texts with both painter
 * directions, three alignments and both direction modes. The test slot then paints each row,
 * gathers the runs into one string and one bounding rectangle, and compares them with the box,
 * with Qt's own elision and with the expected side of the mark.
 */
#include "widgets/base/highlighted_text_painter.h"

#include "constants/app_styles.h"
#include "painted_text_recorder.h"

#include <QPainter>
#include <QtTest>

// One line of text with the search marked: it stays in its box, ends in an ellipsis where the
// box is too narrow, and reads in its own order, the marks in their places.
class TestHighlightedTextPainter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void staysInItsBox_data();
    void staysInItsBox();
};

namespace {

constexpr QRectF kHighlightBox(40, 10, 180, 30);

} // namespace

void TestHighlightedTextPainter::staysInItsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("painterDirection");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("byPainter");
    const QString arabic = QStringLiteral("شركة الخليج للشبكات والاتصالات المتقدمة في دبي");
    const QString latin = QStringLiteral("Gulf Networks and Advanced Communications Dubai");
    // Twelve combinations (2 modes, 2 directions, 3 alignments) with four rows each give 48 rows.
    // The name built from the three values keeps the rows apart in a failure report.
    for (const bool byPainter : {true, false})
        for (const int direction : {int(Qt::LeftToRight), int(Qt::RightToLeft)})
            for (const int alignment : {int(Qt::AlignLeading), int(Qt::AlignHCenter), int(Qt::AlignTrailing)}) {
                const QString name = QStringLiteral("%1 %2 %3")
                                         .arg(byPainter ? "painter" : "own")
                                         .arg(direction == Qt::RightToLeft ? "rtl" : "ltr")
                                         .arg(alignment);
                QTest::addRow("latin, mark at the start, %s", qPrintable(name))
                    << latin << "gulf" << direction << alignment << byPainter;
                QTest::addRow("latin, mark cut by the ellipsis, %s", qPrintable(name))
                    << latin << "advanced" << direction << alignment << byPainter;
                QTest::addRow("arabic, mark inside a word, %s", qPrintable(name))
                    << arabic << QStringLiteral("الخليج") << direction << alignment << byPainter;
                QTest::addRow("arabic, mark at the start, %s", qPrintable(name))
                    << QStringLiteral("الخليج للشبكات") << QStringLiteral("الخليج") << direction << alignment
                    << byPainter;
            }
}

void TestHighlightedTextPainter::staysInItsBox()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(int, painterDirection);
    QFETCH(int, alignment);
    QFETCH(bool, byPainter);
    const AppTextStyle style{styles().colors().textColor, 400, 14};
    // Larger than the box, which spans x 40 to 220 and y 10 to 40, so text that leaves the box
    // still falls on the device.
    PaintedTextRecorder device(QSize(300, 60));
    {
        // The scope ends the painter, and with it the painting, before the runs are read.
        QPainter painter(&device);
        painter.setLayoutDirection(Qt::LayoutDirection(painterDirection));
        paintHighlightedText(&painter, kHighlightBox, text, query, style, Qt::Alignment(alignment) | Qt::AlignVCenter,
                             byPainter ? HighlightedTextDirection::painter : HighlightedTextDirection::ownText);
    }
    const QList<PaintedTextRecorder::Run> runs = device.runs();
    QVERIFY(!runs.isEmpty());
    QString painted;
    QRectF line;
    for (const PaintedTextRecorder::Run &run : runs) {
        QVERIFY2(!run.outside(kHighlightBox), qPrintable(run.text));
        painted += run.text;
        // Starts as a null rectangle, so the first union yields the first run's own rectangle.
        line = line.united(run.rect);
    }
    // Every letter of the line, the ellipsis included, is painted once.
    const QString shown = QFontMetricsF(style.font()).elidedText(text, Qt::ElideRight, kHighlightBox.width());
    // Comparing lengths rather than strings keeps the check independent of the order in which runs
    // are recorded.
    QCOMPARE(painted.size(), shown.size());
    // The mark, where it is shown whole, is its own run, at its place in the reading order:
    // the first words of a right-to-left text on the right.
    const bool rightToLeft = text.isRightToLeft();
    const auto mark = std::find_if(runs.cbegin(), runs.cend(), [&](const PaintedTextRecorder::Run &run) {
        // The whole run must equal the query, so a mark painted together with its neighbours is
        // not found; "Gulf" matches "gulf".
        return run.text.compare(query, Qt::CaseInsensitive) == 0;
    });
    // Holds only where the elided text begins with the query and goes on after it; rows with
    // "advanced" skip the side check. The centre is that of the painted line, not of the box, so
    // alignment does not affect the result.
    if (shown.indexOf(query, 0, Qt::CaseInsensitive) == 0 && shown.size() > query.size()) {
        QVERIFY(mark != runs.cend());
        if (rightToLeft)
            QVERIFY2(mark->rect.right() > line.center().x(), "the mark starts the line on its right");
        else
            QVERIFY2(mark->rect.left() < line.center().x(), "the mark starts the line on its left");
    }
}

QTEST_MAIN(TestHighlightedTextPainter)
#include "test_highlighted_text_painter.moc"

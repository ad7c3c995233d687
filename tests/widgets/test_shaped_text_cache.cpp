#include "widgets/base/shaped_text_cache.h"

#include "constants/app_styles.h"
#include "constants/app_text_style.h"
#include "widgets/base/highlighted_text_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

// A kept line draws what the painter draws: the same text in the same font and box gives the
// same pixels from a kept line as from QPainter::drawText, the first time and every time after,
// and a line kept for one text, font, box, direction or mark never stands in for another.
class TestShapedTextCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsWhatThePainterDraws_data();
    void drawsWhatThePainterDraws();
    void elidesAsTheMetricsElide();
    void keptAdvanceElidesAsTheMetricsElide_data();
    void keptAdvanceElidesAsTheMetricsElide();
    void markedLinesKeepTheirMarks();
};

namespace {

constexpr QSize kShapedCanvas(320, 64);

using TextDrawing = std::function<void(QPainter &)>;

QImage shapedCanvas(Qt::LayoutDirection direction, const QFont &font, const TextDrawing &draw)
{
    QImage image(kShapedCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x30, 0x40));
    draw(painter);
    return image;
}

} // namespace

void TestShapedTextCache::drawsWhatThePainterDraws_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRectF>("box");
    const QList<std::pair<const char *, QString>> texts{
        {"name", QStringLiteral("Mumbai Networks 12")},
        {"dash", QStringLiteral("\u2013")},
        {"number", QStringLiteral("17.")},
        {"elided", QStringLiteral("Gulf Networks and Adv\u2026")},
        {"arabic", QStringLiteral("شركة الخليج للشبكات")},
        {"mixed", QStringLiteral("Kenya كينيا 2026")},
        {"inner spaces", QStringLiteral("Dec  17,  2026")},
        // Sent on to the painter: its own rules for these.
        {"trailing space", QStringLiteral("Open ")},
        {"line break", QStringLiteral("two\nlines")},
        {"tab", QStringLiteral("a\tb")},
        {"ampersand", QStringLiteral("Smith & Sons")},
    };
    const QList<std::pair<const char *, int>> alignments{
        {"leading", int(Qt::AlignLeading | Qt::AlignVCenter)},
        {"centre", int(Qt::AlignCenter)},
        {"trailing", int(Qt::AlignTrailing | Qt::AlignVCenter)},
        {"absolute right, top", int(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop)},
        {"left, bottom", int(Qt::AlignLeft | Qt::AlignBottom)},
        // Left whole by the wrap where the box is wider than the line, broken where it is not.
        {"centre, top, word wrap", int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap)},
        {"leading, wrap anywhere", int(Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWrapAnywhere)},
        {"trailing, bottom, word wrap", int(Qt::AlignTrailing | Qt::AlignBottom | Qt::TextWordWrap)},
    };
    const QList<std::pair<const char *, QRectF>> boxes{
        {"wide", QRectF(12, 8, 280, 44)},
        {"fractional", QRectF(10.5, 7.25, 201.75, 40.5)},
        // Narrower and lower than the text: the painter cuts it to the box.
        {"narrow", QRectF(30, 20, 40, 12)},
    };
    for (const auto &[textName, text] : texts)
        for (const auto &[alignName, flags] : alignments)
            for (const auto &[boxName, box] : boxes)
                for (const int direction : {int(Qt::LeftToRight), int(Qt::RightToLeft)})
                    QTest::addRow("%s, %s, %s, %s", textName, alignName, boxName,
                                  direction == Qt::RightToLeft ? "rtl" : "ltr")
                        << text << 400 << qreal(14) << direction << flags << box;
    QTest::newRow("chip weight and size") << QStringLiteral("Scheduled") << 500 << qreal(12.5) << int(Qt::LeftToRight)
                                          << int(Qt::AlignCenter) << QRectF(4, 10, 90, 22);
    QTest::newRow("heading") << QStringLiteral("Quoted") << 600 << qreal(20) << int(Qt::RightToLeft)
                             << int(Qt::AlignLeading | Qt::AlignVCenter) << QRectF(0, 0, 300, 60);
}

void TestShapedTextCache::drawsWhatThePainterDraws()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    QFETCH(qreal, size);
    QFETCH(int, direction);
    QFETCH(int, flags);
    QFETCH(QRectF, box);
    const QFont font = AppTextStyle{QColor(), weight, size}.font();
    const auto dir = Qt::LayoutDirection(direction);
    ShapedTextCache::clear();
    // The same text kept first in the other direction and in another weight: neither stands in.
    const Qt::LayoutDirection other = dir == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
    (void)shapedCanvas(other, font, [&](QPainter &p) { ShapedTextCache::drawText(&p, box, flags, text); });
    (void)shapedCanvas(dir, AppTextStyle{QColor(), weight == 700 ? 400 : 700, size}.font(),
                       [&](QPainter &p) { ShapedTextCache::drawText(&p, box, flags, text); });
    const QImage painted = shapedCanvas(dir, font, [&](QPainter &p) { p.drawText(box, flags, text); });
    const QImage first = shapedCanvas(dir, font, [&](QPainter &p) { ShapedTextCache::drawText(&p, box, flags, text); });
    const QImage kept = shapedCanvas(dir, font, [&](QPainter &p) { ShapedTextCache::drawText(&p, box, flags, text); });
    QVERIFY(!painted.isNull());
    if (first != painted || kept != painted) {
        const QString base = QDir::tempPath() + QStringLiteral("/shaped_text_%1_").arg(QTest::currentDataTag());
        painted.save(base + QStringLiteral("painter.png"));
        first.save(base + QStringLiteral("first.png"));
        kept.save(base + QStringLiteral("kept.png"));
    }
    QVERIFY2(first == painted, "the first line drawn differs from the painter's");
    QVERIFY2(kept == painted, "the kept line differs from the painter's");
}

// Each text, font and width keeps its own elision: a narrower box after a wider one, or the
// same width in another weight, is elided anew.
void TestShapedTextCache::elidesAsTheMetricsElide()
{
    ShapedTextCache::clear();
    const QString text = QStringLiteral("Gulf Networks and Advanced Communications Dubai");
    for (int pass = 0; pass < 2; ++pass)
        for (const int weight : {400, 700})
            for (const qreal width : {400.0, 180.0, 180.5, 60.0, 0.0}) {
                const QFont font = AppTextStyle{QColor(), weight, 14}.font();
                QCOMPARE(ShapedTextCache::elided(font, text, width),
                         QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
            }
    QVERIFY(ShapedTextCache::size() > 0);
    ShapedTextCache::clear();
    QCOMPARE(ShapedTextCache::size(), 0);
}

// With the text's advance kept, the elision that takes it is the metrics' own: a text exactly
// as wide as the box or a 64th of a pixel narrower stays whole, a 64th wider is cut; a width
// between 64ths, a variant separator and a single letter go to the metrics as they are. The
// kept advance is the metrics' advance, and rounded it is the integer metrics' one.
void TestShapedTextCache::keptAdvanceElidesAsTheMetricsElide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("overAdvance"); // the width less the text's advance
    const QString name = QStringLiteral("Mumbai Networks 4182");
    const QString arabic = QStringLiteral("\u0634\u0628\u0643\u0627\u062a \u0627\u0644\u062e\u0644\u064a\u062c 12");
    QTest::newRow("exactly as wide") << name << 0.0;
    QTest::newRow("a 64th wider box") << name << 1.0 / 64;
    QTest::newRow("a 64th narrower box") << name << -1.0 / 64;
    QTest::newRow("a pixel narrower box") << name << -1.0;
    QTest::newRow("between 64ths, just under") << name << -0.004;
    QTest::newRow("between 64ths, just over") << name << 0.004;
    QTest::newRow("Arabic, exactly as wide") << arabic << 0.0;
    QTest::newRow("Arabic, a 64th narrower box") << arabic << -1.0 / 64;
    QTest::newRow("variants, the long one fits") << QStringLiteral("Mumbai Networks\x9cMumbai") << 0.0;
    QTest::newRow("variants, a 64th narrower box") << QStringLiteral("Mumbai Networks\x9cMumbai") << -1.0 / 64;
    QTest::newRow("one letter, a narrower box") << QStringLiteral("W") << -4.0;
}

void TestShapedTextCache::keptAdvanceElidesAsTheMetricsElide()
{
    QFETCH(QString, text);
    QFETCH(qreal, overAdvance);
    ShapedTextCache::clear();
    const QFont font = AppTextStyle{QColor(), 500, 14}.font();
    const qreal advance = ShapedTextCache::advance(font, text);
    QCOMPARE(advance, QFontMetricsF(font).horizontalAdvance(text));
    QCOMPARE(qRound(advance), QFontMetrics(font).horizontalAdvance(text));
    const qreal width = advance + overAdvance;
    for (int pass = 0; pass < 2; ++pass)
        QCOMPARE(ShapedTextCache::elided(font, text, width),
                 QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
    ShapedTextCache::clear();
}

// A marked line drawn from the cache is the line drawn with the cache emptied, for every query
// in turn: a line kept for one query's marks is never drawn for another's.
void TestShapedTextCache::markedLinesKeepTheirMarks()
{
    const QString text = QStringLiteral("Gulf Networks Gulf Trading");
    const AppTextStyle style{styles().colors().textColor, 500, 14};
    const QFont font = style.font();
    const QList<QString> queries{QStringLiteral("gulf"), QStringLiteral("net"), QStringLiteral("trading"),
                                 QStringLiteral("ulf N")};
    const QList<QRectF> boxes{QRectF(10, 10, 280, 40), QRectF(10, 10, 120, 40)};
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QList<QImage> fresh;
        for (const QRectF &box : boxes)
            for (const QString &query : queries) {
                ShapedTextCache::clear();
                fresh.append(shapedCanvas(direction, font, [&](QPainter &p) {
                    paintHighlightedText(&p, box, text, query, style, Qt::AlignLeading | Qt::AlignVCenter,
                                         HighlightedTextDirection::painter);
                }));
            }
        ShapedTextCache::clear();
        for (int pass = 0; pass < 2; ++pass) {
            int i = 0;
            for (const QRectF &box : boxes)
                for (const QString &query : queries) {
                    const QImage kept = shapedCanvas(direction, font, [&](QPainter &p) {
                        paintHighlightedText(&p, box, text, query, style, Qt::AlignLeading | Qt::AlignVCenter,
                                             HighlightedTextDirection::painter);
                    });
                    QVERIFY2(kept == fresh.at(i), qPrintable(QStringLiteral("query \"%1\", box width %2, pass %3")
                                                                 .arg(query)
                                                                 .arg(box.width())
                                                                 .arg(pass)));
                    ++i;
                }
        }
        // Two queries mark the same text apart.
        QVERIFY(fresh.at(0) != fresh.at(1));
    }
}

QTEST_MAIN(TestShapedTextCache)
#include "test_shaped_text_cache.moc"

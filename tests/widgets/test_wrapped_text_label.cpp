/*
 * Holds WrappedTextLabel to the line breaks and heights of a word-wrapped QLabel. The expected
 * lines come from labelLines, which lays the text out with QTextLayout, and the expected heights
 * from a real QLabel; both use the tested label's own font, so a difference can only come from
 * wrapping or measuring. The second test changes font and text after heights have been asked for,
 * which shows up any result kept from before the change.
 */
#include "constants/app_fonts.h"
#include "widgets/base/wrapped_text_label.h"

#include <QLabel>
#include <QTextLayout>
#include <QtTest>

namespace {

// The lines a word-wrapped QLabel shows at the width: its text laid out at word boundaries.
QStringList labelLines(const QString &text, const QFont &font, int width)
{
    QStringList lines;
    // Each hard break begins a paragraph with its own layout, and split keeps empty parts, so
    // "a\n\nb" gives three paragraphs with an empty one in the middle.
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // This mode breaks between words only: a word wider than the line stays whole and sticks
        // out.
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how many characters the line takes, so it must be set before the
            // next createLine, which goes on where this line ends.
            line.setLineWidth(width);
            // A line's length can include the blank it was broken at; trimming drops it at the
            // ends and keeps runs of spaces inside.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty() && lines.isEmpty())
            lines.append(QString());
    }
    return lines;
}

QFont uiFont(int pixels)
{
    // The family must be registered before a font asks for it by name, or Qt may pick a substitute
    // with other widths.
    AppFonts::ensureRegistered();
    QFont font(QString::fromLatin1(AppFonts::uiFamily));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// The wrapped text breaks where a word-wrapped QLabel breaks, at every width, from one shaping.
class TestWrappedTextLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void breaksAsAWordWrappedLabel_data();
    void breaksAsAWordWrappedLabel();
    void followsItsTextAndFont();
};

void TestWrappedTextLabel::breaksAsAWordWrappedLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    const QString tagLine = QStringLiteral("High Performance, Heavy Duty Networking Equipment");
    QTest::newRow("tag line") << tagLine << 18;
    QTest::newRow("short") << QStringLiteral("Check out our product portfolio") << 14;
    QTest::newRow("spaces kept inside a line") << QStringLiteral("two  spaces   and three") << 14;
    QTest::newRow("hard line break") << QStringLiteral("first line\nsecond one here\n\nafter an empty one") << 14;
    QTest::newRow("a word wider than the line") << QStringLiteral("Bestellingsmatriksoorsigvenster is long") << 20;
    QTest::newRow("right to left") << QStringLiteral("تحقق من مجموعة منتجاتنا الكاملة اليوم") << 16;
    QTest::newRow("empty") << QString() << 14;
}

void TestWrappedTextLabel::breaksAsAWordWrappedLabel()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    WrappedTextLabel label(text);
    label.setFont(uiFont(pixels));
    QLabel reference(text);
    reference.setWordWrap(true);
    reference.setFont(label.font());
    // The widths run from narrower than many single words to wide enough that only hard breaks are
    // left.
    for (const int width : {40, 90, 150, 230, 320, 600, 2000}) {
        const QStringList expected = labelLines(text, label.font(), width);
        QCOMPARE(label.linesAt(width), expected);
        // For an empty text only the lines are compared, not the height.
        if (!text.isEmpty())
            QCOMPARE(label.heightForWidth(width), reference.heightForWidth(width));
    }
    // Never narrower than its widest word, and its hint holds the whole text.
    const int widest = label.minimumSizeHint().width();
    QCOMPARE(label.linesAt(widest).size(), labelLines(text, label.font(), widest).size());
    QCOMPARE(label.sizeHint().height(), label.heightForWidth(label.sizeHint().width()));
}

void TestWrappedTextLabel::followsItsTextAndFont()
{
    WrappedTextLabel label(QStringLiteral("one two three four five six"));
    label.setFont(uiFont(14));
    const int oneLine = label.heightForWidth(1000);
    const int narrow = label.heightForWidth(60);
    QVERIFY(narrow > oneLine);

    // A style sheet's font reaches it as a font change.
    label.setStyleSheet(QStringLiteral("font-size: 28px;"));
    // Style sheet fonts are applied when a widget is polished, which normally happens on showing;
    // this label is not shown, so it is asked for here.
    label.ensurePolished();
    QVERIFY(label.heightForWidth(1000) > oneLine);

    label.setStyleSheet(QString());
    label.setFont(uiFont(14));
    label.setText(QStringLiteral("one"));
    // Back at 14 pixels "one" fits into 60, so the height must equal the single line measured at
    // 1000 with the longer text.
    QCOMPARE(label.heightForWidth(60), oneLine);
    QCOMPARE(label.linesAt(60), QStringList{QStringLiteral("one")});
    QCOMPARE(label.accessibleName(), QStringLiteral("one"));
}

QTEST_MAIN(TestWrappedTextLabel)
#include "test_wrapped_text_label.moc"

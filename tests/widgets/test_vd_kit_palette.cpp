/*
 * Runs one font check over a table of fonts. For each row a label gets its font, directly or
 * through its parent, then VDKitPalette::setPixelSize is called and the result is compared with a
 * copy of the label's earlier font in which only the pixel size was changed.
 */
#include "widgets/base/shared/vd_kit_palette.h"

#include <QLabel>
#include <QtTest>

// The kit's pixel-size call changes the size of the font a widget has now and nothing else: the
// weight, family, style and spacing it set itself or took from its parent all stay.
class TestVDKitPalette : public QObject {
    Q_OBJECT
private slots:
    void setPixelSizeKeepsEveryOtherPropertyOfTheFont_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("fromParent");
        QTest::addColumn<int>("pixelSize");

        QFont bold(QStringLiteral("Serif"));
        bold.setPixelSize(12);
        bold.setWeight(QFont::Bold);
        bold.setItalic(true);
        QFont spaced(QStringLiteral("Sans"));
        spaced.setPixelSize(14);
        spaced.setWeight(QFont::Medium);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        // Sized in points, so pixelSize() is -1 before the call; setting a pixel size on a QFont
        // drops its point size.
        QFont points(QStringLiteral("Monospace"));
        points.setPointSizeF(13.5);
        points.setWeight(QFont::Light);
        points.setCapitalization(QFont::AllUppercase);
        points.setUnderline(true);

        QTest::newRow("own bold italic font") << bold << false << 18;
        QTest::newRow("spaced medium font taken from the parent") << spaced << true << 11;
        QTest::newRow("font sized in points") << points << false << 16;
        QTest::newRow("the size it has already") << bold << false << 12;
    }

    void setPixelSizeKeepsEveryOtherPropertyOfTheFont()
    {
        QFETCH(QFont, font);
        QFETCH(bool, fromParent);
        QFETCH(int, pixelSize);
        QWidget parent;
        auto *label = new QLabel(QStringLiteral("Total"), &parent);
        (fromParent ? static_cast<QWidget *>(&parent) : label)->setFont(font);
        // Taken before the call, while the label still has its earlier font, inherited or its own.
        QFont expected = label->font();
        expected.setPixelSize(pixelSize);

        VDKitPalette::setPixelSize(label, pixelSize);

        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().weight(), font.weight());
        QCOMPARE(label->font().family(), font.family());
        QCOMPARE(label->font().italic(), font.italic());
        QCOMPARE(label->font().letterSpacing(), font.letterSpacing());
        QCOMPARE(label->font().capitalization(), font.capitalization());
        // Also covers properties with no check of their own above, such as the underline of the
        // points row.
        QCOMPARE(label->font(), expected);
        // Qt sets this attribute when a widget gets a font of its own. In the row where the font
        // comes from the parent, it shows that the call gave the label one.
        QVERIFY(label->testAttribute(Qt::WA_SetFont));
    }
};

QTEST_MAIN(TestVDKitPalette)
#include "test_vd_kit_palette.moc"

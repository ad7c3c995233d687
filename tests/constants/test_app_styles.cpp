/*
 * Checks the values and resources that the app's look is built on: colours, icons, the two fonts,
 * the logo and the captions of shortcuts. initTestCase() registers the fonts once for the whole
 * run, and the tests that draw glyphs or resolve a font family depend on it. Most checks read the
 * shared styles() object and compare it with fixed values, so a deliberate change of a colour or
 * an icon has to be made here too. The logo is also compared with a second drawing made directly
 * by the SVG renderer.
 */
#include "constants/app_fonts.h"
#include "constants/app_logo.h"
#include "constants/app_styles.h"
#include "core/app_workers.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QtTest>

// The app's colours, icons, fonts and shortcut captions.
class TestAppStyles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void colours_data();
    void colours();
    void coloursForStyleSheets();
    void iconsAreComplete();
    void everyGlyphIsInTheIconFont();
    void imagesLoad();
    void logoIsDrawnOncePerSizeOnAnyThread();
    void logoMatchesTheDirectDrawing_data();
    void logoMatchesTheDirectDrawing();
    void uiFamilyResolvesToTheShippedFont();
    void systemFontsAreReadAgainKeepingTheAppsOwn();
    void shortcutTextStyle();
    void captions_data();
    void captions();
    void keySetCaptions_data();
    void keySetCaptions();
    void keySetBindsAsQtSequence();
};

// The fonts are read on a worker thread, as the app's start reads them; every test below draws
// with what that registered.
void TestAppStyles::initTestCase()
{
    AppFonts::startRegistering();
    // startRegistering() only begins the work; ensureRegistered() gives its result, so the family
    // name is read after it.
    QVERIFY(AppFonts::ensureRegistered());
    QCOMPARE(AppFonts::iconFamily(), QStringLiteral("Material Icons"));
    AppFonts::startRegistering(); // registered: nothing more to read
    QVERIFY(AppFonts::ensureRegistered());
}

using ColourMember = const QColor AppColors::*;
// A pointer to a member lets a row name a colour without an AppColors object. The test table
// stores its values by meta type, so the pointer type needs one.
Q_DECLARE_METATYPE(ColourMember)

void TestAppStyles::colours_data()
{
    QTest::addColumn<ColourMember>("member");
    QTest::addColumn<QString>("argb");
    QTest::newRow("background") << &AppColors::backgroundColor << "#FFFCFCFF";
    QTest::newRow("darkBlue") << &AppColors::darkBlueColor << "#FF0059C1";
    QTest::newRow("text") << &AppColors::textColor << "#FF424250";
    QTest::newRow("mutedText") << &AppColors::mutedTextColor << "#FF9B9BAF";
    QTest::newRow("accent") << &AppColors::accentColor << "#FF1DA1F2";
    QTest::newRow("success") << &AppColors::successColor << "#FF4CAF50";
    QTest::newRow("error") << &AppColors::errorColor << "#FFDF514C";
    QTest::newRow("lightText") << &AppColors::lightTextColor << "#FFF6F6F6";
    QTest::newRow("highlight") << &AppColors::highlightColor << "#FFFFFFAA";
    QTest::newRow("hover grey 100") << &AppColors::hoverColor << "#FFF5F5F5";
    QTest::newRow("selected grey 300") << &AppColors::selectedColor << "#FFE0E0E0";
    QTest::newRow("disabled grey 400") << &AppColors::disabledColor << "#FFBDBDBD";
    // The alpha byte is the opacity times 255: 0.4 gives 102, which is 66 in hex.
    QTest::newRow("loaderBase 0.4") << &AppColors::loaderBaseColor << "#669B9BAF";
    // 0.85 × 255 = 216.75, rounded to 217, which is D9. Cutting off the fraction would give D8.
    QTest::newRow("loaderHighlight 0.85 rounds up") << &AppColors::loaderHighlightColor << "#D99B9BAF";
    // 0.175 × 255 = 44.625, rounded to 45, which is 2D.
    QTest::newRow("accentTint 0.175 rounds half up") << &AppColors::accentTintColor << "#2D1DA1F2";
    QTest::newRow("danger") << &AppColors::dangerColor << "#FFDF514C";
    QTest::newRow("warning") << &AppColors::warningColor << "#FFFFCA00";
}

void TestAppStyles::colours()
{
    QFETCH(ColourMember, member);
    QFETCH(QString, argb);
    // The row's member pointer is applied to the colours in use. name() writes its hex digits in
    // lower case, hence toUpper().
    QCOMPARE((styles().colors().*member).name(QColor::HexArgb).toUpper(), argb);
}

void TestAppStyles::coloursForStyleSheets()
{
    const AppColors &c = styles().colors();
    QCOMPARE(AppColors::toCss(c.accentColor), QStringLiteral("#1DA1F2"));
    // A colour that is not opaque is written as rgba() with its alpha from 0 to 255, here 102 for
    // 0.4; an opaque one keeps the short hex form.
    QCOMPARE(AppColors::toCss(c.loaderBaseColor), QStringLiteral("rgba(155, 155, 175, 102)"));
}

void TestAppStyles::iconsAreComplete()
{
    const AppIcons &icons = styles().icons();
    const auto all = icons.all();
    // A new icon changes this count and the one below. The second count is of distinct names, so a
    // name used twice makes it fall short.
    QCOMPARE(all.size(), 84);
    QSet<QString> names;
    for (const auto &[name, icon] : all)
        names.insert(name);
    QCOMPARE(names.size(), 84);
    QCOMPARE(all.first().first, QStringLiteral("pdf"));
    QCOMPARE(all.last().first, QStringLiteral("tableChart"));
    // byName() returns the address of the icon's own member, not of a copy, and null for a name it
    // does not know.
    QCOMPARE(icons.byName(u"delete"), &icons.deleteIcon);
    QVERIFY(icons.byName(u"nothing") == nullptr);
    // Two names share one glyph; every other glyph is told apart.
    QCOMPARE(icons.back, icons.arrowLeft);
    QSet<char32_t> glyphs;
    int glyphIcons = 0;
    for (const auto &[name, icon] : all) {
        if (icon->isGlyph()) {
            ++glyphIcons;
            glyphs.insert(icon->codePoint);
        }
    }
    // One pair shares a glyph, so the set is smaller than the number of glyph icons by exactly
    // one. A second pair would make the difference two and fail here.
    QCOMPARE(glyphs.size(), glyphIcons - 1);
}

void TestAppStyles::everyGlyphIsInTheIconFont()
{
    QFile file(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The font is read straight from the resource, so a missing character cannot be hidden by a
    // fallback to another installed font.
    const QRawFont font(file.readAll(), 24);
    QVERIFY(font.isValid());
    for (const auto &[name, icon] : styles().icons().all()) {
        if (icon->isGlyph())
            QVERIFY2(font.supportsCharacter(icon->codePoint), qPrintable(name));
    }
    QVERIFY(!AppFonts::iconFamily().isEmpty());
    const QImage drawn = styles().icons().search.pixmap(24, Qt::black).toImage();
    QCOMPARE(drawn.size(), QSize(24, 24));
    // A picture of the right size could still be blank, so the pixels are searched until one is
    // not fully transparent.
    bool inked = false;
    for (int y = 0; y < drawn.height() && !inked; ++y) {
        for (int x = 0; x < drawn.width() && !inked; ++x)
            inked = qAlpha(drawn.pixel(x, y)) > 0;
    }
    QVERIFY(inked);
}

void TestAppStyles::imagesLoad()
{
    for (const auto &[name, icon] : styles().icons().all()) {
        if (!icon->isGlyph()) {
            // An icon without a glyph is drawn from its image file, so the file has to load, and
            // the icon has to come out at the size asked for.
            QVERIFY2(!QPixmap(icon->asset).isNull(), qPrintable(icon->asset));
            QCOMPARE(icon->pixmap(32, Qt::black).size(), QSize(32, 32));
        }
    }
}

void TestAppStyles::logoIsDrawnOncePerSizeOnAnyThread()
{
    // Drawn on a worker thread first, as the start draws the first window's, then found again.
    AppLogo::prepare(QSize(120, 120), 2.0);
    // prepare() hands the drawing to the pool. Waiting for the pool means the picture is finished
    // before image() asks for it.
    AppWorkers::pool().waitForDone();
    const QImage logo = AppLogo::image(QSize(120, 120), 2.0);
    // The size is given in logical pixels and the picture is made in device pixels: 120 × 2.0 =
    // 240.
    QCOMPARE(logo.size(), QSize(240, 240));
    QCOMPARE(logo.devicePixelRatio(), 2.0);
    QVERIFY(qAlpha(logo.pixel(120, 120)) == 255); // the disc's middle, not an empty picture
    QVERIFY(qAlpha(logo.pixel(0, 0)) == 0);
    // Equal cache keys mean that both calls gave the same picture, not two drawings that look
    // alike.
    QCOMPARE(AppLogo::image(QSize(120, 120), 2.0).cacheKey(), logo.cacheKey());
    // Another size or ratio is a picture of its own.
    const QImage smaller = AppLogo::image(QSize(120, 120), 1.0);
    QCOMPARE(smaller.size(), QSize(120, 120));
    QVERIFY(smaller.cacheKey() != logo.cacheKey());
    QCOMPARE(AppLogo::image(QSize(46, 30), 1.0).size(), QSize(30, 30)); // its aspect kept
}

void TestAppStyles::logoMatchesTheDirectDrawing_data()
{
    QTest::addColumn<QSize>("size");
    // Each row gives a whole number of device pixels, as the comparison needs: 120 × 1.25 = 150,
    // 120 × 1.5 = 180, 120 × 1.75 = 210, 75 × 2 = 150 and 40 × 1.25 = 50. A new row has to keep to
    // this.
    QTest::addColumn<qreal>("ratio");
    // The first window's mark at the desktop's usual scales, and other boxes.
    QTest::newRow("welcome, 1x") << QSize(120, 120) << qreal(1.0);
    QTest::newRow("welcome, 1.25x") << QSize(120, 120) << qreal(1.25);
    QTest::newRow("welcome, 1.5x") << QSize(120, 120) << qreal(1.5);
    QTest::newRow("welcome, 1.75x") << QSize(120, 120) << qreal(1.75);
    QTest::newRow("odd size, 2x") << QSize(75, 75) << qreal(2.0);
    QTest::newRow("wide box, aspect kept") << QSize(46, 30) << qreal(1.0);
    QTest::newRow("tall box at 1.25x") << QSize(40, 90) << qreal(1.25);
}

// The mark as the image reader's SVG format draws it is, pixel for pixel, the mark the SVG
// renderer draws straight into a picture of the same size and ratio, wherever the mark's size in
// device pixels is whole.
void TestAppStyles::logoMatchesTheDirectDrawing()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QSvgRenderer renderer{QString::fromLatin1(AppLogo::asset)};
    QVERIFY(renderer.isValid());
    // The mark is square, so the shorter side of the box decides: 46 × 30 gives 30 × 30, and 40 ×
    // 90 gives 40 × 40.
    const QSize shown = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QImage direct(shown * ratio, QImage::Format_ARGB32_Premultiplied);
    direct.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it is cleared before painting; otherwise the area
    // around the mark could differ at random.
    direct.fill(Qt::transparent);
    {
        // The block ends the painter before the picture is compared, as an image should not be
        // read while it is still being painted on.
        QPainter painter(&direct);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    }
    const QImage logo = AppLogo::image(size, ratio);
    QCOMPARE(logo.format(), direct.format());
    QCOMPARE(logo.devicePixelRatio(), ratio);
    QCOMPARE(logo, direct);
}

void TestAppStyles::uiFamilyResolvesToTheShippedFont()
{
    QVERIFY(AppFonts::ensureRegistered());
    const QFont font = AppFonts::uiFont(12, 600);
    // QFontInfo tells which font is really used, while QFont would only repeat the family asked
    // for, even after a fallback.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
    QCOMPARE(font.weight(), QFont::DemiBold);
}

// A change of the installed fonts: the database is read anew, and both of the app's fonts still
// answer to their families.
void TestAppStyles::systemFontsAreReadAgainKeepingTheAppsOwn()
{
    // The spy has to exist before the reload, or the signal would be missed. More than one signal
    // is accepted.
    QSignalSpy changed(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    AppFonts::reloadSystemFonts();
    QVERIFY(changed.count() >= 1);
    QVERIFY(AppFonts::ensureRegistered());
    QCOMPARE(AppFonts::iconFamily(), QStringLiteral("Material Icons"));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Material Icons")));
    QCOMPARE(QFontInfo(AppFonts::uiFont(12, 600)).family(), QStringLiteral("Inter"));
}

void TestAppStyles::shortcutTextStyle()
{
    const AppTextStyle style = styles().textStyles().shortcutTextStyle(16);
    // The text colour 424250 with alpha CC, which is 204, or 0.8 of 255.
    QCOMPARE(style.color.name(QColor::HexArgb).toUpper(), QStringLiteral("#CC424250"));
    QCOMPARE(style.weight, 400);
    QCOMPARE(style.font().pixelSize(), 16);
}

void TestAppStyles::captions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ctrl shift p") << "p" << false << true << true << "Ctrl+Shift+P";
    QTest::newRow("ctrl comma") << "," << false << true << false << "Ctrl+,";
    QTest::newRow("ctrl f") << "f" << false << true << false << "Ctrl+F";
    QTest::newRow("alt digit") << "1" << true << false << false << "Alt+1";
    // The caption has a fixed order of Ctrl, Shift, Alt and then the key, although the arguments
    // come as alt, ctrl, shift.
    QTest::newRow("all three in order") << "k" << true << true << true << "Ctrl+Shift+Alt+K";
    QTest::newRow("plain key") << "esc" << false << false << false << "ESC";
}

void TestAppStyles::captions()
{
    QFETCH(QString, key);
    QFETCH(bool, alt);
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(QString, caption);
    QCOMPARE(styles().shortcuts().generateShortcut(key, alt, ctrl, shift), caption);
}

void TestAppStyles::keySetCaptions_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ctrl shift k") << QList<int>{Qt::Key_Control, Qt::Key_Shift, Qt::Key_K} << "Ctrl+Shift+K";
    // The arguments are the key, alt, ctrl and shift, so this set has to give the same caption as
    // the handwritten one above.
    QTest::newRow("made by getLogicalKeySet")
        << styles().shortcuts().getLogicalKeySet(Qt::Key_K, false, true, true).keys << "Ctrl+Shift+K";
    QTest::newRow("meta dropped with ctrl") << QList<int>{Qt::Key_Meta, Qt::Key_Control, Qt::Key_S} << "Ctrl+S";
    // Meta is left out only beside Ctrl. Without Ctrl the caption is META alone, and the S does
    // not appear.
    QTest::newRow("meta kept without ctrl") << QList<int>{Qt::Key_Meta, Qt::Key_S} << "META";
    // The digit stands before Alt in the list, yet Alt comes first in the caption, so the order of
    // the list does not decide.
    QTest::newRow("alt digit") << QList<int>{Qt::Key_3, Qt::Key_Alt} << "Alt+3";
    QTest::newRow("comma") << QList<int>{Qt::Key_Comma, Qt::Key_Control} << "Ctrl+,";
}

void TestAppStyles::keySetCaptions()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, caption);
    QCOMPARE(styles().shortcuts().generateShortcutKeySet(AppKeySet{keys}), caption);
}

void TestAppStyles::keySetBindsAsQtSequence()
{
    const AppKeySet set = styles().shortcuts().getLogicalKeySet(Qt::Key_P, false, true, true);
    // The set made for captions also has to bind as a real shortcut, with its modifiers and key
    // joined into one combination rather than a series of key presses.
    QCOMPARE(set.sequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

QTEST_MAIN(TestAppStyles)
#include "test_app_styles.moc"

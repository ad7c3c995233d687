/*
 * Exercises a set of small widgets from the outside: builds them, sends clicks, hover events,
 * resizes and direction changes, then compares getters, sizes and rendered pixels with expected
 * values. The helpers in the anonymous namespace turn drawings into something comparable:
 * dividerDrawnInPlace paints the reference picture for a divider, and inkSide reduces a grabbed
 * label to one number. Slots ending in _data fill a table of rows, which Qt Test feeds one by one
 * to the slot of the same name. The test class has no fields, so the tests pass nothing to one
 * another and can be run singly.
 */
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_click_area.h"
#include "widgets/base/vd_count_chip_widget.h"
#include "widgets/base/vd_disc.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_sort_icon_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/shared/order/customer_contact_tile_widget.h"
#include "widgets/shared/pop_up_tile.h"

#include "constants/app_styles.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProperty>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// A widget that lights up under the pointer: what it reports of that, and what it shows or tells
// only while the pointer is over it.
struct Hoverable {
    // Receives the enter and leave events directly. The host it was made in owns it, so this
    // pointer and the two functions below, which capture the same widget, are valid only while
    // that host lives.
    QWidget *widget = nullptr;
    std::function<bool()> hovered;
    // Kept apart from `hovered` because a widget may flip its own flag and still fail to show its
    // button or emit its signal; the test asks for both after each event.
    std::function<bool()> underPointerOnly;
};
using HoverableMaker = std::function<Hoverable(QWidget *parent)>;

// A background every pixel of which differs from its neighbours, so that a blend rounded another
// way shows.
QImage dividerBackground()
{
    // Must be large enough for the biggest case drawn on it: a 400 wide line at x 11 ends at 411,
    // a 50 high one at y 8 ends at 58, and the scaled row ends at (11 + 200) * 1.5 = 316.5.
    QImage image(420, 60, QImage::Format_ARGB32_Premultiplied);
    // One step right moves red by 37 modulo 256 and one step down moves it by 11, so neither kind
    // of neighbour can repeat a colour. qRgb gives full opacity, which keeps the values valid in a
    // premultiplied image.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y + 91) % 256));
    return image;
}

// The line as a divider drew it straight onto the painter, clipped to its box at `at`.
void dividerDrawnInPlace(QPainter &p, const VDDividerWidget &divider, QPoint at)
{
    // The translation, clip and pen set below end with restore, so the caller's scale is all that
    // remains on the painter.
    p.save();
    p.translate(at);
    // Set after the translation, so the rectangle is in the divider's own coordinates. It also
    // cuts off the square caps that a QPen has by default, which would otherwise stick out by half
    // the thickness at both ends.
    p.setClipRect(divider.rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(divider.style().color, divider.style().thickness));
    if (divider.orientation() == Qt::Horizontal) {
        const qreal y = divider.height() / 2.0;
        p.drawLine(QPointF(0, y), QPointF(divider.width(), y));
    } else {
        const qreal x = divider.width() / 2.0;
        p.drawLine(QPointF(x, 0), QPointF(x, divider.height()));
    }
    p.restore();
}

// The first and last columns of `label` as drawn that hold any of its text's ink.
std::pair<int, int> inkColumns(QLabel *label)
{
    const QImage image = label->grab().toImage();
    // The top left pixel stands for the background, so the text must not reach that corner.
    const QRgb background = image.pixel(0, 0);
    // Both start outside the image on the wrong side, so a label without ink returns first = width
    // and last = -1. The caller recognises that by last being less than first.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Where the ink sits in a label `width` wide: -1 at the left edge, 1 at the right, 0 centred.
int inkSide(QLabel *label)
{
    // The answer 2 means that the ink is missing or sits in none of the three places. No row
    // expects 2, so such a label fails the comparison.
    const auto [first, last] = inkColumns(label);
    if (last < first)
        return 2;
    // A tenth of the width is the tolerance for side bearings and rounding: in a label 300 wide,
    // ink starting before column 30 touches the left edge and ink ending at column 270 or later
    // touches the right.
    const int margin = label->width() / 10;
    // The far side must be free as well, or text filling the whole label would count as left
    // aligned. Such text falls through to the centre check and gives 0, so the texts used have to
    // be much shorter than the label.
    if (first < margin && last < label->width() - margin)
        return -1;
    if (last >= label->width() - margin && first >= margin)
        return 1;
    // With a width of 300, ink from 120 to 180 has its middle at 150 and a distance of 0, so it is
    // centred; ink from 60 to 100 has its middle at 80, is 70 off, and gives 2.
    return std::abs((first + last) / 2 - label->width() / 2) < margin ? 0 : 2;
}

} // namespace

// Lets the maker functions travel through the QVariant-like cells of a Qt Test table. The macro
// has to stand at global scope, hence its place after the anonymous namespace and before the first
// use in a column.
Q_DECLARE_METATYPE(HoverableMaker)

class TestVDSmallComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dividersShareOneLook();
    // Qt Test finds this by its name, the test's name plus _data, and calls it before that test.
    // Renaming one of the pair without the other leaves the test without its rows.
    void dividerCopiesItsLineAsDrawnInPlace_data();
    void dividerCopiesItsLineAsDrawnInPlace();
    void chipSwapsButtonsBySelection();
    void countChipShowsBrackets();
    void discFillsItsBoxOrNothing_data();
    void discFillsItsBoxOrNothing();
    void switchesReportTheNewValue();
    void primaryTabbarWidth();
    void tabTapMovesTheControllerAndReports();
    void stripLines();
    void appTabBarOrder();
    void appTabBarIsReplacedInItsPlace();
    void appTabLabelsKeepTheirDescenders();
    void sortIconGlyphs();
    void hoverFollowsThePointer_data();
    void labelsSitAtTheirDirectionsEdge_data();
    void labelsSitAtTheirDirectionsEdge();
    void labelFollowsALaterDirectionAndAlignment();
    void hoverFollowsThePointer();
    void clickAreaRunsOnAReleaseOverIt_data();
    void clickAreaRunsOnAReleaseOverIt();
};

// Compares the two divider classes by orientation and thickness of box, then draws a horizontal
// one in a wider box to see that the extra space stays empty around the line.
void TestVDSmallComponents::dividersShareOneLook()
{
    VDHorizontalDividerWidget horizontal;
    VDVerticalDividerWidget vertical;
    QCOMPARE(horizontal.orientation(), Qt::Horizontal);
    QCOMPARE(vertical.orientation(), Qt::Vertical);
    // The expected colour is worked out from the current theme instead of being written as a
    // number, so a change of the text colour does not break this check.
    QCOMPARE(horizontal.style().color, AppColors::withOpacity(styles().colors().textColor, 0.2));
    QCOMPARE(horizontal.height(), 1);
    QCOMPARE(vertical.width(), 1);
    VDDividerStyle wide = VDDividerStyle::defaults();
    wide.space = 5;
    VDHorizontalDividerWidget five(nullptr, wide);
    QCOMPARE(five.height(), 5);
    // The height already follows from the style; the resize is there for a width of 40, so that
    // column 20 lies well inside the line.
    five.resize(40, 5);
    const QImage picture = five.grab().toImage();
    // In a box 5 high the middle is at 2.5, which is in pixel row 2; row 0 is the outer edge,
    // which the line must not reach.
    QVERIFY(picture.pixelColor(20, 2).alpha() > 0); // the line in the middle of its box
    QVERIFY(picture.pixelColor(20, 0) != picture.pixelColor(20, 2));
}

void TestVDSmallComponents::dividerCopiesItsLineAsDrawnInPlace_data()
{
    // The orientation is stored as an int and cast back in the test. The type streamed into a row
    // must match its column exactly, which is why the rows write int(Qt::Horizontal) and 1.0
    // instead of 1.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<qreal>("space");
    QTest::addColumn<qreal>("thickness");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    const QColor plain = VDDividerStyle::defaults().color;
    QTest::newRow("horizontal") << int(Qt::Horizontal) << 0.5 << 1.0 << plain << QSize(400, 1) << 1.0;
    QTest::newRow("horizontal in a box of 5") << int(Qt::Horizontal) << 5.0 << 1.0 << plain << QSize(333, 5) << 1.0;
    QTest::newRow("horizontal, thin and see-through")
        << int(Qt::Horizontal) << 3.0 << 0.5 << QColor(30, 40, 200, 120) << QSize(257, 3) << 1.0;
    QTest::newRow("vertical") << int(Qt::Vertical) << 0.5 << 1.0 << plain << QSize(1, 50) << 1.0;
    // Around x 2 a thickness of 3 runs from 0.5 to 3.5, so columns 0 and 3 are half covered and
    // columns 1 and 2 fully.
    QTest::newRow("vertical, thick") << int(Qt::Vertical) << 4.0 << 3.0 << QColor(200, 10, 10) << QSize(4, 41) << 1.0;
    // A scaled painter draws the line where it lands.
    QTest::newRow("horizontal, scaled") << int(Qt::Horizontal) << 0.5 << 1.0 << plain << QSize(200, 1) << 1.5;
}

// Every paint of a divider, the first and those copied after it, gives the pixels of drawing its
// line in place, over any background.
void TestVDSmallComponents::dividerCopiesItsLineAsDrawnInPlace()
{
    QFETCH(int, orientation);
    QFETCH(qreal, space);
    QFETCH(qreal, thickness);
    QFETCH(QColor, color);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    VDDividerStyle style;
    style.space = space;
    style.thickness = thickness;
    style.color = color;
    VDDividerWidget divider(Qt::Orientation(orientation), nullptr, style);
    // The size is fixed by the row and not taken from the style, so that the widget and
    // dividerDrawnInPlace, which reads the widget's rect, work on the same box.
    divider.setFixedSize(size);
    // The same point twice compares the first paint with a repeat over equal pixels; the third
    // point then puts the line over other background colours, where pixels carried along from the
    // first place would be wrong.
    for (const QPoint at : {QPoint(7, 3), QPoint(7, 3), QPoint(11, 8)}) {
        QImage copied = dividerBackground();
        {
            // The inner block destroys the painter before the image is compared, since an image
            // should not be read while a painter is still active on it.
            QPainter p(&copied);
            p.scale(scale, scale);
            // The flags leave out DrawWindowBackground, so the widget does not fill its box and
            // the line blends with the test background. The empty region means the whole widget.
            divider.render(&p, at, QRegion(), QWidget::DrawChildren);
        }
        QImage inPlace = dividerBackground();
        {
            QPainter p(&inPlace);
            p.scale(scale, scale);
            dividerDrawnInPlace(p, divider, at);
        }
        // Compares pixel by pixel without any tolerance, so a difference of one colour step fails.
        QCOMPARE(copied, inPlace);
    }
}

// Tells the chip's state by the class of its inner button: the cast gives null when the button is
// of the other kind, and the QVERIFY after it stops the test before the pointer is used.
void TestVDSmallComponents::chipSwapsButtonsBySelection()
{
    int taps = 0;
    VDChipWidget chip(
        true, [&taps] { ++taps; }, QStringLiteral("Open"));
    auto *primary = qobject_cast<VDPrimaryTextButton *>(chip.button());
    QVERIFY(primary);
    QCOMPARE(primary->buttonStyle().background, VDPrimaryTextButtonStyle::defaults().background);
    QCOMPARE(primary->fontSize(), 13.0);
    chip.setSelected(false);
    // The button is fetched again after the change because the chip now presents one of another
    // class; the pointer taken earlier no longer describes what is shown.
    auto *secondary = qobject_cast<VDSecondaryTextButton *>(chip.button());
    QVERIFY(secondary);
    QCOMPARE(secondary->buttonStyle().foreground, VDSecondaryTextButtonStyle::defaults().foreground);
    QCOMPARE(secondary->buttonStyle().borderWidth, 0.275);
    QCOMPARE(secondary->fontWeight(), std::optional<int>(400));
    secondary->click();
    QCOMPARE(taps, 1);
    QVERIFY(!chip.isSelected()); // the caller decides

    const QColor hue = styles().colors().darkBlueColor;
    // With a hue, the text takes the colour itself and the background the same colour at 0.075
    // opacity, while the font size is 14 instead of the 13 seen on the chip above.
    VDChipWidget themed(
        false, [] {}, QStringLiteral("Paid"), nullptr, VDChipStyle::ofHue(hue));
    auto *outlined = qobject_cast<VDSecondaryTextButton *>(themed.button());
    QCOMPARE(outlined->buttonStyle().foreground, hue);
    QCOMPARE(outlined->buttonStyle().background, AppColors::withOpacity(hue, 0.075));
    QCOMPARE(outlined->fontSize(), 14.0);
}

void TestVDSmallComponents::countChipShowsBrackets()
{
    QCOMPARE(VDCountChipWidget(QString()).shownText(), QStringLiteral("()"));
    QCOMPARE(VDCountChipWidget(QStringLiteral("12")).shownText(), QStringLiteral("(12)"));
}

void TestVDSmallComponents::discFillsItsBoxOrNothing_data()
{
    QTest::addColumn<bool>("coloured");
    QTest::newRow("no colour") << false;
    QTest::newRow("a colour") << true;
}

void TestVDSmallComponents::discFillsItsBoxOrNothing()
{
    QFETCH(bool, coloured);
    const QColor red(Qt::red);
    // Without a colour the optional is empty and the disc must leave the white picture untouched,
    // yet it still keeps its 12 by 12 box, as the two size checks show.
    VDDisc disc(QSize(12, 12), coloured ? std::optional<QColor>(red) : std::nullopt);
    QCOMPARE(disc.size(), QSize(12, 12));
    QCOMPARE(disc.sizeHint(), QSize(12, 12)); // menu rows place their parts by size hint
    QImage picture(disc.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it needs a known colour before the disc is drawn
    // over it.
    picture.fill(Qt::white);
    // Empty flags keep the widget's window background out of the picture; with it, the row without
    // a colour would no longer be white at the centre.
    disc.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(picture.pixelColor(6, 6), coloured ? red : QColor(Qt::white));
    // The centre of the corner pixel is about 7.8 away from the middle of the box, beyond the
    // radius of 6, so a disc leaves it white and a filled square would not.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white)); // round, not the square box
}

// A switch hands the opposite of its value to the callback and does not change itself, so its
// owner has to apply the new value. The last part covers a switch that was given no callback.
void TestVDSmallComponents::switchesReportTheNewValue()
{
    QList<bool> reported;
    VDSwitchWidget scaled(false, 40, [&reported](bool v) { reported << v; });
    // In the proportions of the 60 by 40 switch below, a width of 40 gives a height of 26.67,
    // which comes out as 27.
    QCOMPARE(scaled.size(), QSize(40, 27)); // proportions kept
    scaled.click();
    QCOMPARE(reported, QList<bool>{true});
    QVERIFY(!scaled.value()); // the caller rebuilds it
    CustomSwitchWidget natural(true, std::nullopt, [&reported](bool v) { reported << v; });
    QCOMPARE(natural.size(), QSize(60, 40));
    natural.click();
    QCOMPARE(reported.last(), false);

    CustomSwitchWidget inert(true, 44, {});
    QVERIFY(!inert.isEnabled());
    // Shown so that the real mouse click has a visible target; what stops it must be the disabled
    // state. The list then still holds just the two reports from the switches above.
    inert.show();
    QTest::mouseClick(&inert, Qt::LeftButton);
    QCOMPARE(reported.size(), 2);
}

void TestVDSmallComponents::primaryTabbarWidth()
{
    VDTabController tabs(3);
    VDPrimaryTabbarWidget natural({QStringLiteral("USD"), QStringLiteral("AED"), QStringLiteral("Ex-Works")}, &tabs,
                                  {});
    const QSize hint = natural.sizeHint();
    QCOMPARE(hint.height(), 36);
    natural.resize(hint);
    const qreal first = natural.tabRect(0).width();
    QCOMPARE(natural.tabRect(2).width(), first); // as wide as the widest
    // A tab's width may be fractional, so the three equal widths are added up before rounding to
    // the whole pixels of the hint.
    QCOMPARE(qRound(first * 3), hint.width());

    VDPrimaryTabbarWidget::Options options;
    // A given width replaces the one derived from the labels, and the tabs share it evenly: 300
    // over two labels makes 150 each, the second starting where the first ends.
    options.width = 300;
    VDPrimaryTabbarWidget given({QStringLiteral("A"), QStringLiteral("B")}, &tabs, {}, nullptr, options);
    given.resize(given.sizeHint());
    QCOMPARE(given.width(), 300);
    QCOMPARE(given.tabRect(0), QRectF(0, 0, 150, 36));
    QCOMPARE(given.tabRect(1), QRectF(150, 0, 150, 36));
}

// Follows one tap through the bar: it moves the shared controller, is reported once through the
// callback, and the label colours and underline then follow the controller's index.
void TestVDSmallComponents::tabTapMovesTheControllerAndReports()
{
    VDTabController tabs(3);
    QList<int> taps;
    VDSecondaryTabbarWidget bar({QStringLiteral("Details"), QStringLiteral("Orders"), QStringLiteral("Logs")}, &tabs,
                                [&taps](int i) { taps << i; });
    // The bar needs a real size before tabRect can be used to aim the click.
    bar.resize(500, bar.sizeHint().height());
    bar.show();
    QCOMPARE(bar.labelColor(0), styles().colors().accentColor);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(2).center().toPoint());
    QCOMPARE(tabs.index(), 2);
    QCOMPARE(taps, QList<int>{2});
    QCOMPARE(bar.labelColor(2), styles().colors().accentColor);
    QCOMPARE(bar.labelColor(0), AppColors::withOpacity(styles().colors().textColor, 0.75));
    // Retried while events are processed, because the underline may still be on its way when the
    // click returns; the index and the colours above are expected at once.
    QTRY_COMPARE(bar.indicatorRect().left(), bar.tabRect(2).left()); // the underline settles on the tab

    bar.setLayoutDirection(Qt::RightToLeft);
    QVERIFY(bar.tabRect(0).right() > bar.tabRect(1).right()); // tabs packed from the right
}

// The line under a strip depends on who builds it: the secondary bar has none until a
// dividerHeight is given, and the app bar brings its own, 0.5 high in the muted text colour.
void TestVDSmallComponents::stripLines()
{
    VDTabController tabs(1);
    VDSecondaryTabbarWidget none({QStringLiteral("One")}, &tabs, {});
    QCOMPARE(none.barStyle().lineHeight, 0.0);
    VDSecondaryTabbarWidget::Options withLine;
    withLine.dividerHeight = 1;
    VDSecondaryTabbarWidget lined({QStringLiteral("One")}, &tabs, {}, nullptr, withLine);
    QCOMPARE(lined.barStyle().lineHeight, 1.0);
    AppTabBarWidget app(&tabs, {}, {QStringLiteral("One")});
    QCOMPARE(app.barStyle().lineColor, styles().colors().mutedTextColor);
    QCOMPARE(app.barStyle().lineHeight, 0.5);
}

void TestVDSmallComponents::appTabBarOrder()
{
    VDTabController tabs(3);
    // The titles of the last argument come before those of the third one, so "All" is first
    // although it is passed last.
    AppTabBarWidget both(&tabs, {}, {QStringLiteral("Users"), QStringLiteral("Roles")}, {QStringLiteral("All")});
    QCOMPARE(both.labels(), (QStringList{"All", "Users", "Roles"}));
    both.resize(both.sizeHint());
    QCOMPARE(both.tabRect(0).left(), 6.0); // 6 of space before the first tab
    AppTabBarWidget empty(&tabs, {});
    QCOMPARE(empty.tabCount(), 0);
}

void TestVDSmallComponents::appTabBarIsReplacedInItsPlace()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    // Two plain widgets already fill the column, so position 1 lies between them and a bar merely
    // appended at the end would be noticed.
    column->addWidget(new QWidget(&page));
    column->addWidget(new QWidget(&page));
    QPointer<VDTabController> first = VDTabController::replace(nullptr, 3, 2, &page);
    QCOMPARE(first->index(), 2);
    const AppTabBarWidget::Place place{column, 1, QStringLiteral("pageTabs"), 40};
    // QPointer turns null when its object is deleted, which is how the end of this test sees that
    // the old bar and controller are really gone.
    QPointer<AppTabBarWidget> old =
        AppTabBarWidget::replace(nullptr, first, {}, {QStringLiteral("A"), QStringLiteral("B")}, place, &page);
    page.show();
    QCOMPARE(column->indexOf(old), 1);
    QCOMPARE(old->objectName(), QStringLiteral("pageTabs"));
    QCOMPARE(old->height(), 40);

    // Fewer tabs: the index is brought inside them; the old pair goes next turn, the old bar hidden now.
    QPointer<VDTabController> second = VDTabController::replace(first, 2, first->index(), &page);
    // Index 2 does not exist among two tabs, so the last valid one, 1, is taken.
    QCOMPARE(second->index(), 1);
    AppTabBarWidget *bar = AppTabBarWidget::replace(old, second, {}, {QStringLiteral("C")}, place, &page);
    QVERIFY(old && old->isHidden());
    QCOMPARE(column->indexOf(bar), 1);
    QCOMPARE(bar->labels(), QStringList{QStringLiteral("C")});
    // Carries out the pending deferred deletions right here, without going back to the event loop.
    // Before this call the old bar still exists and is only hidden, so code running inside it
    // could finish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QVERIFY(!first);
    QVERIFY(second);

    // Only titles other than the shown ones rebuild.
    QProperty<QStringList> titles(QStringList{QStringLiteral("C")});
    // Stays at "C" throughout: setting "C", "D" differs from it and rebuilds once, while going
    // back to "C" equals it and leaves the count at 1.
    const QStringList shown{QStringLiteral("C")};
    int rebuilds = 0;
    AppTabBarWidget::rebuildOnNewTitles(
        &page, [&titles] { return titles.value(); }, &shown, [&rebuilds] { ++rebuilds; });
    titles = QStringList{QStringLiteral("C"), QStringLiteral("D")};
    QCOMPARE(rebuilds, 1);
    titles = QStringList{QStringLiteral("C")};
    QCOMPARE(rebuilds, 1);
}

void TestVDSmallComponents::appTabLabelsKeepTheirDescenders()
{
    VDTabController tabs(2);
    AppTabBarWidget bar(&tabs, {}, {QStringLiteral("One"), QStringLiteral("gypq")});
    bar.resize(bar.sizeHint());
    const QImage shot = bar.grab().toImage();
    // Below the padded label box of the unselected tab (no indicator there), the descenders
    // of "gypq" still leave ink.
    const QRectF tab = bar.tabRect(1);
    const QRectF box = tab.marginsRemoved(QMarginsF(bar.barStyle().labelPadding));
    // Taken one pixel inside the tab's corner, away from its edge and from the label.
    const QColor background = shot.pixelColor(int(tab.left()) + 1, int(tab.top()) + 1);
    int ink = 0;
    // Searches only the strip between the label box and the tab's bottom, a pixel short of both,
    // so that neither a rounded box edge nor a line along the bottom counts as ink. A label
    // clipped to its box would leave this strip empty.
    for (int y = int(std::ceil(box.bottom())) + 1; y < int(tab.bottom()) - 1; ++y)
        for (int x = int(box.left()); x < int(box.right()); ++x)
            ink += shot.pixelColor(x, y) != background ? 1 : 0;
    QVERIFY(ink > 0);
}

// An unset direction has a glyph of its own, so the icon has three states; the box stays 15 by 15
// after passing through them.
void TestVDSmallComponents::sortIconGlyphs()
{
    const auto &icons = styles().icons();
    VDSortIconWidget icon(std::nullopt);
    QCOMPARE(icon.glyph(), icons.sort.glyph());
    icon.setDirection(Sort::asc);
    QCOMPARE(icon.glyph(), icons.arrowUp.glyph());
    icon.setDirection(Sort::desc);
    QCOMPARE(icon.glyph(), icons.arrowDown.glyph());
    QCOMPARE(icon.size(), QSize(15, 15));
}

void TestVDSmallComponents::hoverFollowsThePointer_data()
{
    QTest::addColumn<HoverableMaker>("make");
    // The rows hold functions and not finished widgets, because the host window that must own the
    // widget is created only when the test runs.
    QTest::newRow("pop-up tile") << HoverableMaker([](QWidget *parent) {
        PopUpTile::Options options;
        options.title = QStringLiteral("Edit");
        auto *tile = new PopUpTile([](const QVariant &) {}, options, parent);
        // Stores the last value the signal carried on the tile itself. Until the signal comes, the
        // property is unset and reads as false, so a tile that never reports fails after the enter
        // event.
        QObject::connect(tile, &PopUpTile::hoverChanged, tile, [tile](bool on) { tile->setProperty("told", on); });
        return Hoverable{tile, [tile] { return tile->isHovered(); },
                         [tile] { return tile->property("told").toBool(); }};
    });
    QTest::newRow("contact tile") << HoverableMaker([](QWidget *parent) {
        auto *tile = new CustomerContactTileWidget(QStringLiteral("Email"), QStringLiteral("sales@example.com"),
                                                   CustomerContactTileWidget::Kind::email, parent);
        // isVisible is true only if the parents are shown too, so this answer depends on the host
        // having been shown first.
        return Hoverable{tile, [tile] { return tile->isHovered(); },
                         [tile] { return tile->copyButton()->isVisible(); }};
    });
}

// Entering lights the widget up and shows what only the pointer shows; leaving takes both away.
void TestVDSmallComponents::hoverFollowsThePointer()
{
    QFETCH(HoverableMaker, make);
    QWidget host;
    host.resize(320, 120);
    const Hoverable hoverable = make(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Sent first to reach a known state: the real pointer may happen to rest over the new window
    // and have lit the widget already.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hoverable.widget, &leave);
    QVERIFY(!hoverable.hovered());
    QVERIFY(!hoverable.underPointerOnly());
    // The three points are the local, window and global positions. sendEvent delivers directly, so
    // the state can be checked on the next line without waiting.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(hoverable.widget, &enter);
    QVERIFY(hoverable.hovered());
    QVERIFY(hoverable.underPointerOnly());
    QApplication::sendEvent(hoverable.widget, &leave);
    QVERIFY(!hoverable.hovered());
    QVERIFY(!hoverable.underPointerOnly());
}

void TestVDSmallComponents::clickAreaRunsOnAReleaseOverIt_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("runs");
    QTest::newRow("left, released over it") << Qt::LeftButton << QPoint(30, 10) << 1;
    QTest::newRow("left, dragged off before the release") << Qt::LeftButton << QPoint(130, 10) << 0;
    // The area is 100 wide and so covers x 0 to 99; 100 is the first position outside it.
    QTest::newRow("left, released just past its end") << Qt::LeftButton << QPoint(100, 10) << 0;
    QTest::newRow("right, released over it") << Qt::RightButton << QPoint(30, 10) << 0;
}

// Only a left press released over the area is a click; the area shows the pointing hand.
void TestVDSmallComponents::clickAreaRunsOnAReleaseOverIt()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(int, runs);
    QWidget host;
    host.resize(200, 40);
    int ran = 0;
    auto *area = new VDClickArea([&ran] { ++ran; }, &host);
    area->setGeometry(0, 0, 100, 20);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    // Press and release are sent separately so that they can be at different places. Both points
    // are in the area's coordinates: (130, 10) lies 30 past its right end, still over the 200 wide
    // host.
    QTest::mousePress(area, button, {}, QPoint(10, 10));
    QTest::mouseRelease(area, button, {}, release);
    QCOMPARE(ran, runs);
}

void TestVDSmallComponents::labelsSitAtTheirDirectionsEdge_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<int>("mode"); // 0 plain, 1 wrapped, 2 selectable
    QTest::addColumn<int>("side");
    const QString latin = QStringLiteral("LinkedIn");
    const QString arabic = QStringLiteral("واتساب");
    // Without AlignAbsolute, Qt reads left as the leading side and right as the trailing one, and
    // swaps them in a right-to-left layout. That is why "rtl latin" expects 1 and "rtl latin
    // trailing" expects -1.
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment trailing = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    const Qt::LayoutDirection rtl = Qt::RightToLeft;
    QTest::newRow("ltr latin") << ltr << latin << leading << 0 << -1;
    QTest::newRow("ltr arabic") << ltr << arabic << leading << 0 << -1;
    QTest::newRow("rtl latin") << rtl << latin << leading << 0 << 1;
    QTest::newRow("rtl arabic") << rtl << arabic << leading << 0 << 1;
    QTest::newRow("rtl latin wrapped") << rtl << latin << leading << 1 << 1;
    QTest::newRow("rtl latin selectable") << rtl << latin << leading << 2 << 1;
    QTest::newRow("ltr arabic wrapped") << ltr << arabic << leading << 1 << -1;
    QTest::newRow("rtl latin trailing") << rtl << latin << trailing << 0 << -1;
    QTest::newRow("ltr arabic trailing") << ltr << arabic << trailing << 0 << 1;
    QTest::newRow("rtl latin absolute left") << rtl << latin << (leading | Qt::AlignAbsolute) << 0 << -1;
    QTest::newRow("ltr arabic absolute right") << ltr << arabic << (trailing | Qt::AlignAbsolute) << 0 << 1;
    // The cast is needed because Qt::AlignCenter alone is an Qt::AlignmentFlag, which does not
    // match the column's type Qt::Alignment.
    QTest::newRow("rtl latin centred") << rtl << latin << Qt::Alignment(Qt::AlignCenter) << 0 << 0;
    QTest::newRow("ltr arabic centred") << ltr << arabic << Qt::Alignment(Qt::AlignCenter) << 0 << 0;
}

// A label's leading edge is its layout direction's, whatever script its text is in; absolute and
// centred alignments stay where they are set.
void TestVDSmallComponents::labelsSitAtTheirDirectionsEdge()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, text);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(int, mode);
    QFETCH(int, side);
    QWidget host;
    // Set on the host and not on the label, so the label gets its direction by inheritance.
    host.setLayoutDirection(direction);
    QLabel *label = PlainLabel::make(text, &host);
    label->setAlignment(alignment);
    label->setWordWrap(mode == 1);
    if (mode == 2)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setGeometry(0, 0, 300, 30);
    host.resize(300, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(inkSide(label), side);
}

// Made before its place is known, a label moves to the new leading edge when its direction
// changes, and keeps to it through a later change of its vertical alignment.
void TestVDSmallComponents::labelFollowsALaterDirectionAndAlignment()
{
    QWidget host;
    QLabel *label = PlainLabel::make(QStringLiteral("Facebook"));
    // From here on the label belongs to the host and takes over its layout direction.
    label->setParent(&host);
    label->setGeometry(0, 0, 300, 40);
    host.resize(300, 40);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(inkSide(label), -1);
    host.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(inkSide(label), 1);
    // Still the leading side, only the vertical part is new. In the right-to-left host the text
    // must therefore stay on the right and not jump to the literal left.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(inkSide(label), 1);
    host.setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(inkSide(label), -1);
    // With AlignAbsolute the right is the literal right, so both direction changes that follow
    // must leave the ink where it is.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    host.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(inkSide(label), 1);
    host.setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(inkSide(label), 1);
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestVDSmallComponents)
#include "test_vd_small_components.moc"

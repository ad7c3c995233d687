/*
 * Checks the buttons' resolved look, padding, density and rounding through their query methods,
 * and a few painted pixels through grabs. Each slot builds its own widgets, so nothing carries
 * over between tests, and a slot with a _data partner runs once for each row. Expected colours
 * come mostly from styles(), so they follow a change of palette. A split button is made by handing
 * a primary button of the secondary type to a secondary button's setTrailing; the tests then ask
 * either half about itself.
 */
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace VDKitPalette;

class TestVDButtons final : public QObject {
    Q_OBJECT
private slots:
    void primaryFollowsItsAction_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QColor>("background");
        // The cursor shape travels as an int: Qt Test checks each value's type against its column,
        // so the rows cast with int() and the test casts back.
        QTest::addColumn<int>("cursor");
        QTest::newRow("enabled") << true << styles().colors().accentColor << int(Qt::PointingHandCursor);
        QTest::newRow("disabled") << false << AppColors::withOpacity(styles().colors().mutedTextColor, 0.5)
                                  << int(Qt::ForbiddenCursor);
    }
    // Nothing here enables or disables the button directly. Whether setOnPressed was called is the
    // one difference between the rows, and the enabled state, fill and cursor must follow from it.
    // The foreground is the same in both.
    void primaryFollowsItsAction()
    {
        QFETCH(bool, withAction);
        QFETCH(QColor, background);
        QFETCH(int, cursor);
        VDPrimaryTextButton button(QStringLiteral("Retry"));
        int presses = 0;
        if (withAction)
            button.setOnPressed([&] { ++presses; });
        QCOMPARE(button.isEnabled(), withAction);
        QCOMPARE(button.currentLook().background, background);
        QCOMPARE(button.currentLook().foreground, styles().colors().backgroundColor);
        QCOMPARE(button.cursor().shape(), Qt::CursorShape(cursor));
        button.resize(button.sizeHint());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, withAction ? 1 : 0);
    }

    void secondaryColoursFollowTheForeground()
    {
        VDSecondaryTextButton plain(QStringLiteral("Cancel"));
        plain.setOnPressed([] {});
        const VDButtonLook look = plain.currentLook();
        QCOMPARE(look.foreground, AppColors::withOpacity(styles().colors().textColor, 0.75));
        QCOMPARE(look.border, AppColors::withOpacity(styles().colors().textColor, 0.75));
        QCOMPARE(look.borderWidth, 0.5);
        // The fill takes the foreground's colour with a fixed alpha of 12. The default foreground
        // is at 0.75 opacity and the error colour below is used as it is, yet both give 12: the
        // foreground's own opacity is not multiplied in.
        QCOMPARE(look.background, withAlpha(styles().colors().textColor, 12));

        VDSecondaryTextButton red(QStringLiteral("Delete"));
        red.setOnPressed([] {});
        VDSecondaryTextButtonStyle style = VDSecondaryTextButtonStyle::defaults();
        style.foreground = styles().colors().errorColor;
        red.setStyle(style);
        QCOMPARE(red.currentLook().foreground, styles().colors().errorColor);
        QCOMPARE(red.currentLook().border, styles().colors().errorColor);
        QCOMPARE(red.currentLook().background, withAlpha(styles().colors().errorColor, 12));
    }

    void endSegmentTakesVerticalPaddingAndNoSidePadding()
    {
        VDPrimaryTextButton end(QStringLiteral("x"));
        end.setType(VDPrimaryButtonTypeEnum::secondary);
        end.setPadding(QMargins(8, 4, 8, 4));
        end.setVisualDensity(VDVisualDensity{0, 0});
        // QMargins reads left, top, right, bottom: the given 8, 4, 8, 4 becomes 0, 8, 0, 8 on an
        // end segment, while the whole button below keeps it unchanged.
        QCOMPARE(end.effectivePadding(), QMargins(0, 8, 0, 8));
        QCOMPARE(end.effectiveDensity().horizontal, 0.0);

        VDPrimaryTextButton whole(QStringLiteral("x"));
        whole.setPadding(QMargins(8, 4, 8, 4));
        whole.setVisualDensity(VDVisualDensity{0, 0});
        QCOMPARE(whole.effectivePadding(), QMargins(8, 4, 8, 4));
        // Without a given density an end segment is compact and a whole button is not.
        end.setVisualDensity(std::nullopt);
        // nullopt means not given, which differs from zero: the horizontal density goes from 0 to
        // -4 on the end segment and to 1 on the whole button.
        whole.setVisualDensity(std::nullopt);
        QCOMPARE(end.effectiveDensity().horizontal, -4.0);
        QCOMPARE(whole.effectiveDensity().horizontal, 1.0);
    }

    // The end segment is rounded on its trailing side, right in left-to-right and left in
    // right-to-left, and the start half on the opposite side, so the straight edges meet in both
    // directions.
    void halfRoundedShapesMirror_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<bool>("endSegment");
        QTest::addColumn<bool>("roundLeft");
        QTest::addColumn<bool>("roundRight");
        QTest::newRow("end segment ltr") << false << true << false << true;
        QTest::newRow("end segment rtl") << true << true << true << false;
        QTest::newRow("split start ltr") << false << false << true << false;
        QTest::newRow("split start rtl") << true << false << false << true;
    }
    void halfRoundedShapesMirror()
    {
        QFETCH(bool, rtl);
        QFETCH(bool, endSegment);
        QFETCH(bool, roundLeft);
        QFETCH(bool, roundRight);
        VDSecondaryTextButton filter(QStringLiteral("Filter"));
        filter.setOnPressed([] {});
        auto *clear = new VDPrimaryTextButton(QStringLiteral("x"));
        clear->setType(VDPrimaryButtonTypeEnum::secondary);
        clear->setOnPressed([] {});
        filter.setTrailing(clear);
        // Set on the outer button alone. Qt hands the direction down to child widgets that have
        // none of their own, which is how the end segment comes to mirror as well.
        filter.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // The cast gives the conditional a common type, since neither button class converts to the
        // other; the reference binds to the button itself without a copy.
        const VDButtonBase &b = endSegment ? static_cast<VDButtonBase &>(*clear) : filter;
        QCOMPARE(b.roundLeft(), roundLeft);
        QCOMPARE(b.roundRight(), roundRight);
    }

    void trailingIsOutsideThePressableArea()
    {
        VDSecondaryTextButton filter(QStringLiteral("Filter"));
        int filterPresses = 0, clearPresses = 0;
        filter.setOnPressed([&] { ++filterPresses; });
        auto *clear = new VDPrimaryTextButton(QStringLiteral("x"));
        clear->setType(VDPrimaryButtonTypeEnum::secondary);
        clear->setOnPressed([&] { ++clearPresses; });
        filter.setTrailing(clear);
        filter.resize(filter.sizeHint());
        // A widget resized while hidden gets its resize event when shown, so the segment's height
        // can be read after this.
        filter.show();
        QVERIFY(filter.sizeHint().width() > filter.buttonRect().width());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(clearPresses, 1);
        // Qt passes a mouse event that a child ignores on to its parent, so this also holds the
        // segment to keeping its press to itself.
        QCOMPARE(filterPresses, 0);
        // The trailing segment fills the row's height.
        QCOMPARE(clear->height(), filter.height());
    }

    void labelInsetDependsOnFontSize_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("bottom");
        QTest::newRow("13") << 13.0 << 2;
        QTest::newRow("14") << 14.0 << 1;
    }
    void labelInsetDependsOnFontSize()
    {
        QFETCH(qreal, size);
        QFETCH(int, bottom);
        VDPrimaryTextButton b(QStringLiteral("Save"));
        b.setFontSize(size);
        QCOMPARE(b.labelInsets(), QMargins(0, 0, 0, bottom));
    }

    void tertiaryUnderlinesOnlyOnHoverWhenAsked_data()
    {
        QTest::addColumn<bool>("underlineOnHover");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void tertiaryUnderlinesOnlyOnHoverWhenAsked()
    {
        QFETCH(bool, underlineOnHover);
        VDTertiaryTextButton link(QStringLiteral("Forgot password?"));
        link.setOnPressed([] {});
        link.setUnderlineOnHover(underlineOnHover);
        QVERIFY(!link.currentLook().underline);
        // The hover is a hand-made enter event sent directly, so neither the real pointer nor a
        // shown window is needed. sendEvent returns after the event is handled, and the look can
        // be read at once.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&link, &enter);
        QCOMPARE(link.currentLook().underline, underlineOnHover);
        QCOMPARE(link.currentLook().underlineWidth, 1.5);
        QCOMPARE(link.currentLook().underlineColor, styles().colors().mutedTextColor);
        QCOMPARE(link.currentLook().background.alpha(), 0);
    }

    // An icon-only flat button (the pages' Refresh and Settings) shows its glyph in the text's
    // colour when no colour rule is set, and in the rule's colour when one is.
    void tertiaryGlyphIsVisible_data()
    {
        QTest::addColumn<bool>("colourRule");
        QTest::newRow("default colour") << false;
        QTest::newRow("colour rule") << true;
    }
    void tertiaryGlyphIsVisible()
    {
        QFETCH(bool, colourRule);
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette white = page.palette();
        white.setColor(QPalette::Window, Qt::white);
        page.setPalette(white);
        page.resize(60, 60);
        auto *refresh = new VDTertiaryTextButton(QString(), &page);
        refresh->setIconGlyph(styles().icons().refresh.glyph());
        refresh->setIconSize(22);
        refresh->setFixedSize(32, 32);
        refresh->setOnPressed([] {});
        const QColor expected = colourRule ? QColor(Qt::red) : styles().colors().mutedTextColor;
        if (colourRule)
            refresh->setColorProperty([](const VDButtonState &) { return QColor(Qt::red); });
        refresh->move(10, 10);
        page.show();
        const QImage image = page.grab().toImage();
        // Only exact matches count: antialiased edge pixels blend with the white page and drop
        // out, so the glyph's solid parts have to supply more than 10.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) == expected ? 1 : 0;
        QVERIFY2(inked > 10, qPrintable(QString::number(inked)));
    }

    void rendersAtItsSize()
    {
        QWidget page;
        page.resize(360, 60);
        auto *primary = new VDPrimaryTextButton(QStringLiteral("Retry"), &page);
        primary->setOnPressed([] {});
        primary->move(10, 10);
        primary->resize(primary->sizeHint());
        auto *filter = new VDSecondaryTextButton(QStringLiteral("Status"), &page);
        filter->setOnPressed([] {});
        // Made without a parent. The mapTo(&page) further down needs page to be an ancestor, so it
        // relies on setTrailing having taken this button into filter.
        auto *end = new VDPrimaryTextButton(QStringLiteral("x"));
        end->setType(VDPrimaryButtonTypeEnum::secondary);
        end->setOnPressed([] {});
        filter->setTrailing(end);
        filter->move(120, 10);
        filter->resize(filter->sizeHint());
        page.show();
        const QImage image = page.grab().toImage();
        QCOMPARE(image.size(), page.size() * image.devicePixelRatio());
        // A pill: filled in the accent at its middle, not at its corner.
        const QPoint middle = primary->geometry().center();
        // Two pixels below the top edge, the middle column is already inside the fill; the corner
        // pixel is cut off by the rounding.
        QCOMPARE(image.pixelColor(middle.x(), primary->geometry().top() + 2), styles().colors().accentColor);
        QVERIFY(image.pixelColor(primary->geometry().topLeft()) != styles().colors().accentColor);
        // The split button's end segment sits inside the row, after the outlined half.
        QVERIFY(filter->geometry().contains(end->mapTo(&page, end->rect().center())));
        QCOMPARE(end->height(), filter->buttonRect().height());
    }
};

QTEST_MAIN(TestVDButtons)
#include "test_vd_buttons.moc"

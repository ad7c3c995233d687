/*
 * Checks small shell widgets and helpers by driving them with synthetic clicks, keys and hover
 * events, then reading back their labels, geometry, colours or grabbed pixels. Much of what they
 * show comes from state shared by the whole process: the controllers, the current language, the
 * grid flag and the picture cache. Controllers are cleared after each row, but the language and
 * the grid flag are not, so the tests that switch those end on English or on the grid view. A
 * temporary database stays open beneath the whole run.
 */
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/products_controller.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/callback_action.h"
#include "functions/text_field_delete_intent.h"
#include "l10n/app_localizations.h"
#include "presentations/root/bottom_bar/app_data_syncing_widget.h"
#include "presentations/root/profile/app_profile_icon_widget.h"
#include "platform/network_image_cache.h"
#include "widgets/shared/app_bar_back_button.h"
#include "widgets/base/error_image.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/pop_up_tile.h"

#include "loopback_http_server.h"
#include "temporary_database.h"

#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

class TestShellComponents final : public QObject {
    Q_OBJECT
private:
    TemporaryDatabase m_data;

private slots:
    // The catalog and gallery counters of the status load their stores when first read.
    void initTestCase() { m_data.open(); }
    // The controllers go first, so that none is left holding a store when the database closes.
    void cleanupTestCase()
    {
        ControllerRegistry::clear();
        m_data.close();
    }
    // Qt Test calls this after each data row as well as after each plain test, so a sync status or
    // product count set by one row is not meant to reach the next. A controller reference must not
    // be kept across rows.
    void cleanup() { ControllerRegistry::clear(); }

    void noResultTerms_data()
    {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QStringList>("shown");
        // Terms come back in quotes, with a comma inside the same text for all but the last:
        // "switch" turns into "SWITCH", with its comma and "router" into "ROUTER" without one.
        QTest::newRow("two terms") << QStringList{"switch", "router"} << true
                                   << QStringList{"\"SWITCH\",", "\"ROUTER\""};
        QTest::newRow("keep case") << QStringList{"Switch", "x"} << false << QStringList{"\"Switch\",", "\"x\""};
        // The comma goes by position, not by value. Finding the last term by comparing texts would
        // take the first "a" for the last one and drop its comma.
        QTest::newRow("equal terms") << QStringList{"a", "a"} << true << QStringList{"\"A\"", "\"A\""};
    }
    void noResultTerms()
    {
        QFETCH(QStringList, terms);
        QFETCH(bool, upper);
        QFETCH(QStringList, shown);
        QCOMPARE(NoResultFoundWidget::termTexts(terms, upper), shown);
        // With terms the message is not shown.
        NoResultFoundWidget view(
            {.message = QStringLiteral("No Orders Found"), .searchTerms = terms, .upperCaseTerms = upper});
        QVERIFY(!view.findChild<QLabel *>(QStringLiteral("message")));
        QCOMPARE(view.findChildren<QLabel *>(QStringLiteral("term")).size(), terms.size());
    }

    void noResultDefaults()
    {
        // With no current language the widget has to fall back on its built-in English message.
        AppLocalizations::clearCurrent();
        NoResultFoundWidget view;
        auto *message = view.findChild<QLabel *>(QStringLiteral("message"));
        QCOMPARE(message->text(), QStringLiteral("No Data Available"));
        QCOMPARE(message->font().pixelSize(), 22);
        QCOMPARE(view.findChild<QWidget *>(QStringLiteral("ShellLogoWidget"))->size(), QSize(200, 200));
    }

    void noResultTextStaysUnderTheLogo_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QString>("message");
        const QString failed =
            QStringLiteral("Failed to load the orders.\nTip: Please check your internet connection is "
                           "stable & retry.");
        // Four widths in two placements give eight rows, and the short message below adds a ninth.
        // The long text has a line break of its own, so it needs at least two lines even at 1400.
        for (const int width : {320, 560, 900, 1400}) {
            for (const bool centred : {true, false})
                QTest::addRow("%d, %s", width, centred ? "centred" : "full width") << width << centred << failed;
        }
        QTest::newRow("one short line, centred") << 640 << true << QStringLiteral("No Orders Found");
    }
    // Placed as the matrices place their failure view (centred in a column above Retry), the
    // message wraps below the logo at every width and keeps the height its lines need.
    void noResultTextStaysUnderTheLogo()
    {
        QFETCH(int, width);
        QFETCH(bool, centred);
        QFETCH(QString, message);
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        column->addStretch(1);
        auto *view = new NoResultFoundWidget({.message = message}, &host);
        // An empty alignment lets the layout stretch the view over the full column, while
        // AlignHCenter keeps it near its size hint. The label therefore gets its width, and so its
        // wrapping, in two different ways.
        column->addWidget(view, 0, centred ? Qt::AlignHCenter : Qt::Alignment());
        column->addSpacing(40);
        column->addWidget(new QPushButton(QStringLiteral("Retry"), &host), 0, Qt::AlignHCenter);
        column->addStretch(1);
        host.resize(width, 700);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *text = view->findChild<QLabel *>(QStringLiteral("message"));
        QWidget *logo = view->findChild<QWidget *>(QStringLiteral("ShellLogoWidget"));
        QVERIFY(text && logo);
        // The label may become visible a little after the window is exposed, so its geometry is
        // not read before then.
        QTRY_VERIFY(text->isVisible());
        QVERIFY2(
            text->geometry().top() >= logo->geometry().bottom(),
            qPrintable(
                QStringLiteral("text at %1, logo to %2").arg(text->geometry().top()).arg(logo->geometry().bottom())));
        // heightForWidth tells how tall the wrapped text is at the width the label really got;
        // anything less would cut off its last lines.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        // The view must also stay inside its host: a message that asked for its unwrapped width
        // would push past the narrow 320 row.
        QVERIFY(view->geometry().bottom() <= host.height());
        QVERIFY(view->width() <= width);
    }

    void errorImageParts_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("onlyImage");
        // The two flags are independent: error brings the retry hint and icon, onlyImage takes
        // away the caption and the box's style sheet. The picture is there in all three rows.
        QTest::newRow("caption only") << false << false;
        QTest::newRow("retry, only image") << true << true;
        QTest::newRow("retry with caption") << true << false;
    }
    void errorImageParts()
    {
        QFETCH(bool, error);
        QFETCH(bool, onlyImage);
        // The box is built without a parent, so the test owns it and the pointer deletes it, also
        // when a check returns early.
        std::unique_ptr<QWidget> box(errorImage(120, 160, {.error = error, .onlyImage = onlyImage}));
        // The height is the first argument and the width the second: errorImage(120, 160) gives a
        // box 160 wide and 120 high.
        QCOMPARE(box->size(), QSize(160, 120));
        QVERIFY(box->findChild<QLabel *>(QStringLiteral("picture")));
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("caption")) != nullptr, !onlyImage);
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("retryHint")) != nullptr, error);
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("retryIcon")) != nullptr, error);
        QCOMPARE(box->styleSheet().isEmpty(), onlyImage);
    }

    void popUpTileLooks()
    {
        QVariant tapped;
        // The tile hands its own value to the callback, so a click has to bring back the 7 given
        // here. The empty title also shows that a tile can do without a caption.
        PopUpTile plain([&tapped](const QVariant &v) { tapped = v; }, {.value = 7, .paintIcon = {}});
        QVERIFY(plain.text().isEmpty());
        plain.resize(plain.sizeHint());
        QTest::mouseClick(&plain, Qt::LeftButton);
        QCOMPARE(tapped.toInt(), 7);
        // An unselected tile has a fully transparent fill, so whatever lies behind it shows
        // through; the selected one below is opaque.
        QCOMPARE(plain.fillColor().alpha(), 0);

        PopUpTile selected([](const QVariant &) {},
                           {.title = QStringLiteral("Kg"), .isSelected = true, .paintIcon = {}});
        const QColor fill = selected.fillColor();
        QVERIFY(fill.alpha() == 255);
        // The fill stays whatever the state; only the wash changes over it.
        QCOMPARE(selected.washColor(true, false), AppColors::withOpacity(styles().colors().textColor, 0.075));
        QCOMPARE(selected.washColor(false, true), AppColors::withOpacity(styles().colors().textColor, 0.05));
        // Read again after both wash colours were asked for, to show that the fill is the same as
        // before.
        QCOMPARE(selected.fillColor(), fill);
        QCOMPARE(selected.captionColor(false), AppColors::withOpacity(styles().colors().textColor, 0.8));

        // A tile sized to its hint shows its whole caption: it draws the same as a wider one.
        PopUpTile caption([](const QVariant &) {},
                          {.title = QStringLiteral("All Filtered Products"), .fontSize = 15, .paintIcon = {}});
        // Set before the hint is read, so that the measured size and the drawing go by the same
        // font.
        caption.setFont(AppFonts::uiPixelFont(15));
        const QSize hint = caption.sizeHint();
        caption.resize(hint);
        const QImage fitted = caption.grab().toImage();
        caption.resize(hint.width() + 40, hint.height());
        // The wider grab is cut to the size of the fitted one, because images of different sizes
        // do not compare equal.
        const QImage wide = caption.grab().toImage().copy(QRect(QPoint(0, 0), fitted.size()));
        // The right end holds the rounded corner; the caption ends before it.
        const QRect text(0, 0, hint.width() - 10, hint.height());
        // The last ten pixels are left out on both sides. A caption elided or clipped at its
        // hinted width would differ within the part that remains.
        QCOMPARE(fitted.copy(text), wide.copy(text));
    }

    // A menu entry's shortcut caption reads left to right in a right-to-left menu too: the same
    // glyphs in the same order as in a left-to-right one, whatever key ends it.
    void popUpTileShortcutReadsLeftToRight_data()
    {
        QTest::addColumn<QString>("shortcut");
        // Under the bidirectional text rules, punctuation at the end of a line takes the
        // paragraph's direction, so "Ctrl+," laid out right to left would show as ",+Ctrl".
        // "Ctrl+Shift+M" ends in a letter and keeps its order by itself, which makes it the plain
        // case.
        QTest::newRow("comma") << QStringLiteral("Ctrl+,");
        QTest::newRow("slash") << QStringLiteral("Ctrl+Shift+/");
        QTest::newRow("letter") << QStringLiteral("Ctrl+Shift+M");
    }
    void popUpTileShortcutReadsLeftToRight()
    {
        QFETCH(QString, shortcut);
        // Only the caption is drawn: no title, no icon.
        const auto inkOf = [&shortcut](Qt::LayoutDirection direction) {
            PopUpTile tile([](const QVariant &) {}, {.title = QString(), .trailing = shortcut, .paintIcon = {}});
            tile.setLayoutDirection(direction);
            tile.setFont(AppFonts::uiPixelFont(AppTypeScale::body));
            tile.resize(300, 40);
            const QImage image = tile.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // The background colour is taken near the top edge at mid-width, away from the
            // caption, and pixels that differ from it count as ink.
            const QRgb ground = image.pixel(image.width() / 2, 1);
            // Starts as a null rectangle. Uniting it with one-pixel rectangles grows it into the
            // smallest box around the drawn glyphs.
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != ground)
                        ink |= QRect(x, y, 1, 1);
            // Cropping to the ink removes the caption's position, which may differ between the
            // directions, and leaves the glyphs and their order to compare.
            return image.copy(ink);
        };
        const QImage ltr = inkOf(Qt::LeftToRight);
        const QImage rtl = inkOf(Qt::RightToLeft);
        QVERIFY(!ltr.isNull());
        QCOMPARE(rtl, ltr);
    }

    void gridToggleSharesFlag()
    {
        QCOMPARE(GridListViewToggleWidget::firstWord(QStringLiteral("List View")), QStringLiteral("List"));
        // A caption without a space is returned whole.
        QCOMPARE(GridListViewToggleWidget::firstWord(QStringLiteral("Liste")), QStringLiteral("Liste"));
        // The test relies on the flag being true at its start, which is why the tests that change
        // it set it back to true at their end.
        QVERIFY(isGridView().value());
        GridListViewToggleWidget first;
        QCOMPARE(first.currentTab(), 1);
        QTest::mouseClick(first.tab(0), Qt::LeftButton);
        QVERIFY(!isGridView().value());
        // Built after the flag went false, so it has to take its first tab from the flag: tab 0 is
        // the list and tab 1 the grid.
        GridListViewToggleWidget later;
        QCOMPARE(later.currentTab(), 0);
        QTest::mouseClick(later.tab(1), Qt::LeftButton);
        QVERIFY(isGridView().value());
        // Every switch follows the flag, whoever sets it.
        QCOMPARE(first.currentTab(), 1);
        QVERIFY(first.tab(1)->isChecked() && !first.tab(0)->isChecked());
        // Set directly, without a click. Both switches are read straight afterwards with no event
        // loop in between, so they must follow the change at once.
        isGridView() = false;
        QCOMPARE(first.currentTab(), 0);
        QCOMPARE(later.currentTab(), 0);
        QVERIFY(later.tab(0)->isChecked() && !later.tab(1)->isChecked());
        isGridView() = true;
    }

    // The picked tab is a pill inside the switch's pill: its outer corners are round and no part of
    // it covers the switch's outline.
    void gridToggleTabIsRoundInsideTheOutline_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid picked") << true;
        QTest::newRow("list picked") << false;
    }

    void gridToggleTabIsRoundInsideTheOutline()
    {
        QFETCH(bool, grid);
        // Set before the switch is built, so that it opens with the wanted tab picked.
        isGridView() = grid;
        GridListViewToggleWidget toggle;
        toggle.resize(toggle.sizeHint());
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        // Converted to a fixed format, so the pixel values compared below are plain ARGB.
        const QImage image = toggle.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPushButton *picked = toggle.tab(grid ? 1 : 0);
        const QRect tab = picked->geometry();
        // The tab fills the switch's height inside its inset, so its half-height rounding holds.
        const QMargins inset = toggle.layout()->contentsMargins();
        // The geometry is in the switch's own coordinates, the same as the grabbed image. A tab
        // shorter than the space within the margins would no longer be rounded by half its height.
        QCOMPARE(tab.height(), toggle.height() - inset.top() - inset.bottom());
        // The tab's colour, read above its caption.
        const QRgb fill = image.pixel(tab.center().x(), tab.top() + 2);
        // The outer side is the one at the end of the switch: the right edge for the grid tab, the
        // left edge for the list tab.
        const int outerX = grid ? tab.right() : tab.left();
        const int innerX = grid ? tab.left() : tab.right();
        // On a rounded tab the corner pixel of its rectangle lies outside the curve and shows what
        // is behind; on a square one it would have the fill colour.
        QVERIFY2(image.pixel(outerX, tab.top()) != fill, "the outer top corner is square");
        QVERIFY2(image.pixel(outerX, tab.bottom()) != fill, "the outer bottom corner is square");
        QVERIFY2(image.pixel(innerX, tab.top()) != fill, "the inner top corner is square");
        // The switch's rounded end at the tab's side is not painted over by the tab.
        const int edgeX = grid ? image.width() - 1 : 0;
        // Walks the outermost pixel column from top to bottom, since a tab reaching too far could
        // cover the outline at any height.
        for (int y = 0; y < image.height(); ++y)
            QVERIFY2(image.pixel(edgeX, y) != fill, "the tab covers the switch's outline");
        isGridView() = true;
    }

    void backArrowFollowsLanguage()
    {
        // Arabic comes first and English last, so the tests after this one run in English again.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
        QVERIFY(AppBarBackButton::arrowTurned());
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QVERIFY(!AppBarBackButton::arrowTurned());
        int pressed = 0;
        AppBarBackButton back(QStringLiteral("Back"), [&pressed] { ++pressed; });
        back.resize(back.sizeHint());
        QTest::mouseClick(&back, Qt::LeftButton);
        QCOMPARE(pressed, 1);
    }

    void deleteKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        // With a length above 0 the cursor column is the start of the selection. In "bc selected"
        // the range 1 to 3 is removed from "abc", which leaves "a" with the cursor at 1.
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("before b") << "abc" << 1 << 0 << "ac" << 1;
        QTest::newRow("bc selected") << "abc" << 1 << 2 << "a" << 1;
        QTest::newRow("at the end") << "abc" << 3 << 0 << "abc" << 3;
        QTest::newRow("empty") << "" << 0 << 0 << "" << 0;
    }
    void deleteKey()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selectionLength);
        QFETCH(QString, result);
        QFETCH(int, cursorAfter);
        QLineEdit field(text);
        // Either call is made, not both: setCursorPosition would drop a selection made before it.
        if (selectionLength > 0)
            field.setSelection(cursor, selectionLength);
        else
            field.setCursorPosition(cursor);
        handleTextfieldDeleteIntent(&field);
        QCOMPARE(field.text(), result);
        QCOMPARE(field.cursorPosition(), cursorAfter);
    }

    void escapeClosesPanel()
    {
        QWidget page;
        auto *panel = new QWidget(&page);
        auto *field = new QLineEdit(panel);
        // Bound to the panel while the key goes to the field inside it, so Escape has to work from
        // a child that has the focus.
        EscapeIntent::bind(panel, [panel] { panel->hide(); });
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
    }

    void syncPanelOpensOnHoverAndClosesAfterLeaving()
    {
        auto &app = AppController::instance();
        // Set before the widget is built, so that its first label already shows the finished
        // state.
        app.setSyncStatus(DataSyncingEnum::allDone);
        QWidget bar;
        auto *status = new AppDataSyncingWidget(&bar);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(status->labelText(), QStringLiteral("Data Synced"));
        // The event is sent straight to the widget, so opening the panel does not depend on where
        // the real pointer is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(status, &enter);
        QVERIFY(status->isPanelOpen());
        for (const char *name : {"syncButton", "syncAllButton"}) {
            auto *button = status->panel()->findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY(button);
            QVERIFY(button->isEnabled()); // a kit button is enabled while it has an action
        }
        // The real pointer is moved far away too, so that a look at its position does not find it
        // over the panel.
        QCursor::setPos(5000, 5000);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(status->panel(), &leave);
        // Leaving does not close the panel at once: it is still open right after the event and
        // closes later, while QTRY_VERIFY runs the event loop.
        QVERIFY(status->isPanelOpen());
        QTRY_VERIFY(!status->isPanelOpen());

        // A total of zero is the edge case, as there is nothing to divide by. The bar must then
        // stand at 0 with a maximum above 0, because a QProgressBar whose minimum and maximum are
        // both 0 shows a moving busy bar.
        ProductsController::instance().setTotalProductsCount(0);
        app.setSyncStatus(DataSyncingEnum::processingProducts);
        QTRY_VERIFY(status->panel()->findChild<QProgressBar *>(QStringLiteral("syncProgress")));
        auto *progress = status->panel()->findChild<QProgressBar *>(QStringLiteral("syncProgress"));
        QCOMPARE(progress->value(), 0);
        QVERIFY(progress->maximum() > 0); // not the moving bar
        ProductsController::instance().setTotalProductsCount(8);
        ProductsController::instance().setProcessedProductsCount(2);
        // Two of eight products are a quarter, so four times the value must equal the maximum,
        // whatever scale the bar uses; with a maximum of 100 the value would be 25.
        QCOMPARE(progress->value() * 4, progress->maximum());
        // The kind of failure is set before the status, so it is already known when the change to
        // error reaches the panel.
        app.setSyncFailure(AppController::SyncFailure::server);
        app.setSyncStatus(DataSyncingEnum::error);
        QCOMPARE(status->labelText(), QStringLiteral("Syncing Error"));
        // Looks the label up anew on each call, so no pointer is held to a label that the panel
        // may have replaced in the meantime.
        const auto title = [status] {
            return status->panel()->findChild<QLabel *>(QStringLiteral("syncPanelTitle"))->text();
        };
        QCOMPARE(title(), QStringLiteral("Server Error"));
        QVERIFY(status->panel()->findChild<QAbstractButton *>(QStringLiteral("retryButton")));
        // The failure shown follows a change of the language at once, before any Retry.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
        const QString arabic = app.syncErrorText();
        // Without this check an untranslated text would let the comparison below pass although
        // nothing had changed.
        QVERIFY(arabic != QLatin1String("Server Error"));
        QTRY_COMPARE(title(), arabic);
        // Saved for a person to look at; the result of saving is not checked.
        status->panel()->grab().save(QDir::tempPath() + QStringLiteral("/sync_failure_panel_ar.png"));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        QTRY_COMPARE(title(), QStringLiteral("Server Error"));
    }

    // The panel stands over the status, flush with its leading edge, in the language's direction
    // of the moment: opened in one language, then after a switch, open across it or opened again.
    void syncPanelFollowsTheLayoutDirection()
    {
        AppController::instance().setSyncStatus(DataSyncingEnum::allDone);
        QWidget bar;
        auto *row = new QHBoxLayout(&bar);
        auto *status = new AppDataSyncingWidget(&bar);
        row->addWidget(status);
        row->addStretch(1);
        bar.resize(900, 60);
        // Placed well down the screen, so there is room for the panel above the bar.
        bar.move(40, 600);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Both rectangles are in global coordinates: the panel's own geometry, and the status
        // mapped to the screen. Right edges must match when the layout runs right to left and left
        // edges otherwise, with the panel wholly above the status.
        const auto flush = [status] {
            const QRect panel = status->panel()->geometry();
            const QRect anchor(status->mapToGlobal(QPoint(0, 0)), status->size());
            const bool placed = status->layoutDirection() == Qt::RightToLeft ? panel.right() == anchor.right()
                                                                             : panel.left() == anchor.left();
            return placed && panel.bottom() < anchor.top();
        };
        const auto open = [status] {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(status, &enter);
        };
        // Returns nothing, because QTRY_VERIFY leaves the function through a plain return when it
        // fails. Waiting for the panel to close makes the next open() a real reopening.
        const auto close = [status] {
            QCursor::setPos(5000, 5000);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(status->panel(), &leave);
            QTRY_VERIFY(!status->isPanelOpen());
        };
        open();
        QVERIFY(status->isPanelOpen());
        QVERIFY(flush());
        // Each round begins with the panel open, from the call above or from the end of the round
        // before, so the switch of language happens beneath an open panel. English comes last and
        // stays.
        for (const char *language : {"ar", "en"}) {
            const Qt::LayoutDirection direction =
                QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
            AppLocalizations::setCurrentLanguage(QLatin1String(language));
            QTRY_COMPARE(status->layoutDirection(), direction);
            QTRY_VERIFY2(flush(), language); // open across the switch
            QCOMPARE(status->panel()->layoutDirection(), direction);
            close();
            open();
            QVERIFY2(flush(), language); // opened again
            // Mirrored, the row puts the status at the right end of the 900 pixel bar, so the
            // whole panel must lie beyond the middle.
            if (direction == Qt::RightToLeft)
                QVERIFY(status->panel()->geometry().left() > bar.mapToGlobal(QPoint(bar.width() / 2, 0)).x());
        }
        close();
    }

    void profileTexts()
    {
        AppProfileIconWidget::Profile partner;
        partner.role = QStringLiteral("partner");
        partner.companyLogo = QStringLiteral("logos/p.png");
        partner.userPic = QStringLiteral("users/u.png");
        // A partner is shown by the company logo and a user by the personal picture, though both
        // are filled in here. Just the end of the address is compared, so the test does not depend
        // on the server in front of it.
        QVERIFY(AppProfileIconWidget::pictureAddress(partner).endsWith(QStringLiteral("/logos/p.png")));
        AppProfileIconWidget::Profile team = partner;
        team.role = QStringLiteral("user");
        QVERIFY(AppProfileIconWidget::pictureAddress(team).endsWith(QStringLiteral("/users/u.png")));
        team.userPic.clear();
        // An empty picture does not fall back on the company logo, which is still set here, but
        // gives the NOT_FOUND address.
        QVERIFY(AppProfileIconWidget::pictureAddress(team).endsWith(QStringLiteral("/NOT_FOUND")));

        AppProfileIconWidget::Profile nobody;
        nobody.email1 = QStringLiteral("a@b.c");
        // An email alone does not count as a name: the name shows dashes while the email has its
        // own line.
        QCOMPARE(AppProfileIconWidget::displayName(nobody), QStringLiteral("------"));
        QCOMPARE(AppProfileIconWidget::emailLine(nobody), QStringLiteral("a@b.c"));
        nobody.firstName = QStringLiteral("  Ana ");
        nobody.companyName = QStringLiteral("Co");
        // The first name is trimmed and goes before the company name, so "  Ana " with "Co" gives
        // "Ana".
        QCOMPARE(AppProfileIconWidget::displayName(nobody), QStringLiteral("Ana"));
    }

    void pictureCachedByAddress()
    {
        LoopbackHttpServer server;
        QVERIFY(server.listen());
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The handler keeps its own copy of the encoded bytes.
        server.handle(QStringLiteral("/pic.png"), [png](const LoopbackRequest &) {
            return LoopbackResponse{200, png, "image/png"};
        });
        auto &cache = NetworkImageCache::instance();
        cache.clear();
        const QString address = server.url(QStringLiteral("/pic.png"));
        // The cache is shared by the process, so fetches are counted as a difference from here and
        // not from zero.
        const int before = cache.fetchCount();
        // The first request starts the fetch and returns an empty picture straight away; the
        // picture arrives later through the event loop.
        QVERIFY(cache.heldPicture(address).isNull());
        QVERIFY(cache.heldPicture(address).isNull()); // still loading: no second fetch
        QTRY_VERIFY(!cache.heldPicture(address).isNull());
        QVERIFY(!cache.heldPicture(address).isNull());
        QCOMPARE(cache.fetchCount() - before, 1);

        // A failing address is fetched once per view, not on every repaint.
        const QString missing = server.url(QStringLiteral("/NOT_FOUND"));
        const int beforeMissing = cache.fetchCount();
        QVERIFY(cache.heldPicture(missing).isNull());
        QTRY_VERIFY(cache.hasFailed(missing));
        // Asked once more after the failure is known. The count below must still be 1, so a failed
        // address is remembered and not fetched again.
        QVERIFY(cache.heldPicture(missing).isNull());
        QCOMPARE(cache.fetchCount() - beforeMissing, 1);
    }
};

QTEST_MAIN(TestShellComponents)
#include "test_shell_components.moc"

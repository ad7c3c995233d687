/*
 * Drives the in-page search bar with simulated keys, clicks and property changes, and checks what
 * reaches the page that hosts it. A fixture holds a real window, the search text the bar is bound
 * to, and a log of changes to that text, so a test can tell a late or repeated write from a single
 * one. Text flows both ways through that one property: typing reaches it after a pause, and
 * assigning it changes the field. Plain compares demand an effect at once, while the QTRY macros
 * allow for timers and animations to finish.
 */
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProperty>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The values are the positions counted from 1, so a chosen value tells which entry was picked
// whatever its row: after filtering by "tr", "Trade Point" sits in row 1 but still yields 4.
QList<VDSearchSuggestion> customers()
{
    return {{QStringLiteral("Acme Trading"), 1},
            {QStringLiteral("Café Bleu"), 2},
            {QStringLiteral("Nairobi Networks"), 3},
            {QStringLiteral("Trade Point"), 4}};
}

// A list page: its search text, a focus scope and the bar in its header.
struct Page {
    // Its callbacks capture this, so a page has to stay where it was built. The window owns the
    // button and the bar as child widgets, and the raw pointers to them are valid as long as the
    // page lives.
    QWidget window;
    // No query is std::nullopt, which differs from an empty string; the tests compare against the
    // former when the field has been emptied.
    QProperty<std::optional<QString>> searchText;
    // Logs changes from either side, the bar's writes as well as assignments made by a test, in
    // the order they happen.
    QList<std::optional<QString>> writes;
    QPropertyNotifier watch;
    QPushButton *scope = nullptr;
    VDInPageSearchBarWidget *bar = nullptr;
    // The bar hands this over through onRegisterHide; calling it closes the filter panel from the
    // page's side.
    std::function<void()> hide;
    QList<QVariant> selected;
    int panelCloses = 0;

    explicit Page(QSize size = {1000, 700}, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        window.setLayoutDirection(direction);
        window.resize(size);
        scope = new QPushButton(QStringLiteral("page"), &window);
        scope->setGeometry(600, 600, 80, 30);
        // The notifier has to be kept in a member, since destroying it ends the notifications. It
        // runs on later changes, not on registration, so the log starts empty; assigning a value
        // equal to the current one adds nothing.
        watch = searchText.addNotifier([this] { writes << searchText.value(); });
        VDInPageSearchBarOptions o;
        o.label = QStringLiteral("CRM");
        o.parentFocusScope = scope;
        o.suggestions = customers();
        o.onRegisterHide = [this](std::function<void()> h) { hide = std::move(h); };
        o.onSelected = [this](const QVariant &v) { selected << v; };
        // The content gets a close callback instead of knowing the bar. The object name set here
        // is what the panel test looks the button up by.
        o.filtersBuilder = [](QWidget *parent, std::function<void()> close) {
            auto *b = new QPushButton(QStringLiteral("Apply"), parent);
            b->setObjectName(QStringLiteral("applyFilters"));
            QObject::connect(b, &QPushButton::clicked, b, [close] { close(); });
            return b;
        };
        bar = new VDInPageSearchBarWidget(QBindable<std::optional<QString>>(&searchText), o, &window);
        bar->move(direction == Qt::RightToLeft ? 600 : 20, 20);
        bar->resize(bar->sizeHint());
        window.show();
        // A widget reports hasFocus() only in the active window, and several tests depend on that.
        QApplication::setActiveWindow(&window);
    }
    [[nodiscard]] QLineEdit *input() const { return bar->field()->lineEdit(); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The tests that need a window build their own Page, so no text, selection or log
// carries over from one to the next.
class TestVDInPageSearchBar final : public QObject {
    Q_OBJECT
private slots:
    void typingWritesThePageTextOnceAfterThePause()
    {
        Page page;
        page.bar->field()->focusInput();
        QTest::keyClicks(page.input(), QStringLiteral("Ca"));
        QVERIFY(page.writes.isEmpty());
        QVERIFY(page.bar->isDebouncePending());
        // Typed while the write for "Ca" is still pending, so the keys share one pause: the log
        // must end up with the single entry "Café", not "Ca" followed by more.
        QTest::keyClicks(page.input(), QStringLiteral("f"));
        // The line edit inserts the text an event carries, so the accented letter arrives as one
        // character without needing a key code of its own.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
        QApplication::sendEvent(page.input(), &accented);
        QTRY_COMPARE(page.writes.size(), 1);
        // As typed: the accent stays in the page's text and in the field, cursor at the end.
        QCOMPARE(page.writes.first(), std::optional<QString>(QStringLiteral("Caf\u00e9")));
        QCOMPARE(page.bar->field()->text(), QStringLiteral("Caf\u00e9"));
        QCOMPARE(page.input()->cursorPosition(), 4);
        QTRY_VERIFY(!page.bar->isDebouncePending());
        // Reaching one write does not rule out a second one later, so the count is checked again
        // once things have settled.
        QVERIFY(TestSupport::waitUntilQuiet());
        QCOMPARE(page.writes.size(), 1);
    }

    // Deleting the last character leaves no query, written at once; a pending write of the text
    // before it is dropped. Whitespace is a text the page gets as it stands.
    void emptyingTheFieldWritesNoTextAtOnce()
    {
        Page page;
        page.bar->field()->focusInput();
        QTest::keyClicks(page.input(), QStringLiteral("Ac"));
        QTRY_COMPARE(page.writes.size(), 1);
        QCOMPARE(page.writes.last(), std::optional<QString>(QStringLiteral("Ac")));
        // With the text still selected, one Backspace would remove "Ac" whole, and the step
        // through "A" with its pending write would never happen.
        QTest::keyClick(page.input(), Qt::Key_End); // the focused field selected its text
        QTest::keyClick(page.input(), Qt::Key_Backspace);
        QCOMPARE(page.bar->field()->text(), QStringLiteral("A"));
        QVERIFY(page.bar->isDebouncePending());
        QTest::keyClick(page.input(), Qt::Key_Backspace);
        // Compared without waiting, as the empty text must skip the pause. The log is then "Ac"
        // and no text; the count still being 2 after the quiet wait shows that "A" was dropped,
        // not delayed.
        QCOMPARE(page.writes.size(), 2);
        QCOMPARE(page.writes.last(), std::optional<QString>());
        QVERIFY(!page.bar->isDebouncePending());
        QTRY_VERIFY(!page.bar->isDebouncePending());
        QVERIFY(TestSupport::waitUntilQuiet());
        QCOMPARE(page.writes.size(), 2);
        QTest::keyClicks(page.input(), QStringLiteral(" "));
        QTRY_COMPARE(page.writes.size(), 3);
        QCOMPARE(page.writes.last(), std::optional<QString>(QStringLiteral(" ")));
    }

    void pageChangesAndTheClearButtonWinOverTheDebounce()
    {
        Page page;
        page.bar->field()->focusInput();
        QTest::keyClicks(page.input(), QStringLiteral("Acm"));
        QVERIFY(page.bar->isDebouncePending());
        // Changed elsewhere: the field follows and the pending "Acm" is never written.
        page.searchText = QStringLiteral("Nairobi");
        QCOMPARE(page.bar->field()->text(), QStringLiteral("Nairobi"));
        page.searchText = std::nullopt; // filters cleared
        QCOMPARE(page.bar->field()->text(), QString());
        QTRY_VERIFY(!page.bar->isDebouncePending());
        QVERIFY(TestSupport::waitUntilQuiet());
        // The log also holds the two assignments made by the test itself, so this looks for the
        // stale text instead of counting entries.
        QVERIFY(!page.writes.contains(std::optional<QString>(QStringLiteral("Acm"))));
        page.searchText = QStringLiteral("Nairobi");
        // The assignment just above was logged too; clearing leaves the button's write as the one
        // entry to count.
        page.writes.clear();
        page.bar->field()->pressClear();
        QCOMPARE(page.writes.size(), 1);
        QCOMPARE(page.writes.first(), std::optional<QString>());
    }

    void suggestionsFilterAndTheKeysWalkThem()
    {
        Page page;
        page.bar->field()->focusInput();
        QTRY_VERIFY(page.bar->isListShown());
        QTRY_COMPARE(page.bar->totalLength(), 4);
        QTest::keyClicks(page.input(), QStringLiteral("tr"));
        // Word starts only: "Acme Trading" and "Trade Point", not "Nairobi Networks".
        QTRY_COMPARE(page.bar->totalLength(), 2);
        QCOMPARE(page.bar->focusedIndex(), std::optional<int>(0));
        // Two presses with two rows: the first moves from 0 to 1, the second stays at 1. If the
        // keys wrapped round, the index would be back at 0. The two Up presses check the other end
        // in the same way.
        QTest::keyClick(page.input(), Qt::Key_Down);
        QTest::keyClick(page.input(), Qt::Key_Down);
        QCOMPARE(page.bar->focusedIndex(), std::optional<int>(1));
        QTest::keyClick(page.input(), Qt::Key_Up);
        QTest::keyClick(page.input(), Qt::Key_Up);
        QCOMPARE(page.bar->focusedIndex(), std::optional<int>(0));
        QTest::keyClick(page.input(), Qt::Key_Down);
        QTest::keyClick(page.input(), Qt::Key_Return);
        QCOMPARE(page.selected, QList<QVariant>{4});
        // Choosing writes the entry's full title in place of the typed "tr" and skips the pause,
        // hence no waiting here.
        QCOMPARE(page.searchText.value(), std::optional<QString>(QStringLiteral("Trade Point")));
        QCOMPARE(page.bar->field()->text(), QStringLiteral("Trade Point"));
        QVERIFY(!page.bar->isListShown());
        QVERIFY(!page.input()->hasFocus());
    }

    void noMatchLeavesTheKeysToTheText()
    {
        Page page;
        page.bar->field()->focusInput();
        QTest::keyClicks(page.input(), QStringLiteral("zzz"));
        QTRY_COMPARE(page.bar->totalLength(), 0);
        // With no match the list object still exists but is hidden. Escape below goes further: it
        // removes the list and gives the focus to the page's scope.
        QVERIFY(!page.bar->suggestionList()->isVisible());
        // Enter keeps its meaning in the field: no choice, the focus stays.
        QTest::keyClick(page.input(), Qt::Key_Return);
        QVERIFY(page.input()->hasFocus());
        QVERIFY(page.selected.isEmpty());
        QTest::keyClick(page.input(), Qt::Key_Escape);
        QVERIFY(page.scope->hasFocus());
        QVERIFY(!page.bar->suggestionList());
    }

    void pressingARowChoosesIt()
    {
        Page page;
        page.bar->field()->focusInput();
        QTRY_COMPARE(page.bar->totalLength(), 4);
        // Press without release: the choice is made on the way down. Row 2 of the unfiltered list
        // is "Nairobi Networks", value 3.
        QTest::mousePress(page.bar->tiles().at(2), Qt::LeftButton);
        QCOMPARE(page.selected, QList<QVariant>{3});
        QCOMPARE(page.searchText.value(), std::optional<QString>(QStringLiteral("Nairobi Networks")));
    }

    // A long list makes its rows as they come into reach: a scroll to its end makes more, the
    // keys walk to the last match and choose it.
    void longListsMakeTheirRowsAsTheyComeIntoReach()
    {
        Page page;
        QList<VDSearchSuggestion> many;
        for (int i = 0; i < 300; ++i)
            many.append({QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), i});
        page.bar->setSuggestions(many);
        page.bar->field()->focusInput();
        QTRY_COMPARE(page.bar->totalLength(), 300);
        const qsizetype made = page.bar->tiles().size();
        QVERIFY(made > 0);
        QVERIFY(made < 300);
        page.bar->suggestionList()->scrollToBottom();
        QVERIFY(page.bar->tiles().size() > made);
        // The highlight starts on row 0, so 299 steps reach row 299. Walking there must also have
        // made the rows on the way, which is why 300 tiles are expected afterwards.
        for (int i = 0; i < 299; ++i)
            QTest::keyClick(page.input(), Qt::Key_Down);
        QCOMPARE(page.bar->focusedIndex(), std::optional<int>(299));
        QCOMPARE(page.bar->tiles().size(), 300);
        QVERIFY(page.bar->tiles().last()->isVisibleTo(page.bar->suggestionList()));
        QTest::keyClick(page.input(), Qt::Key_Return);
        QCOMPARE(page.selected, QList<QVariant>{299});
        QCOMPARE(page.searchText.value(), std::optional<QString>(QStringLiteral("Item 299")));
    }

    // The list is as wide as the bar says; a label too long for its row widens the list's content
    // as the rows' own widths always did (the card shows its beginning): labels from short to too
    // long, with and without a scroll bar.
    void listContentIsAsWideAsItsRowsAsBefore_data()
    {
        QTest::addColumn<int>("others");
        QTest::newRow("no scroll bar") << 3;
        QTest::newRow("scroll bar") << 60;
    }
    void listContentIsAsWideAsItsRowsAsBefore()
    {
        QFETCH(int, others);
        Page page;
        page.bar->field()->focusInput();
        QTRY_VERIFY(page.bar->isListShown());
        VDPopupBox *list = page.bar->suggestionList();
        // Runs through 20 lengths, 1, 4, 7 and so on up to 58, so the label passes from well
        // within the row to wider than the list.
        for (int length = 1; length <= 60; length += 3) {
            QList<VDSearchSuggestion> suggestions{{QStringLiteral("Item ") + QString(length, QLatin1Char('W')), 0}};
            for (int i = 1; i <= others; ++i)
                suggestions.append({QStringLiteral("Item %1").arg(i), i});
            page.bar->setSuggestions(suggestions);
            QTRY_COMPARE(page.bar->totalLength(), others + 1);
            QWidget *content = list->scrollArea()->widget();
            // The rule without a fixed width: the widest row as measured alone, or the viewport.
            int widest = 0;
            for (VDDropDownTile *tile : page.bar->tiles())
                widest = std::max(widest, VDDropDownTile(tile->entity()).sizeHint().width());
            const QMargins padding = content->layout()->contentsMargins();
            // Say the viewport is 280 wide and the padding 8 on each side: a widest row of 200
            // needs 216, so the content is 280, while a row of 300 makes it 316.
            const int expected =
                std::max(list->scrollArea()->viewport()->width(), widest + padding.left() + padding.right());
            // Simply tells the two data rows apart: 3 others must fit without a scroll bar, 60
            // must not.
            QVERIFY(list->scrollArea()->verticalScrollBar()->isVisible() == (others > 10));
            QCOMPARE(content->width(), expected);
        }
    }

    // The rows already made show the next query's matches: after each keystroke the list holds
    // the rows, marks and highlight that a list opened on that text holds, and a press chooses
    // the match its row shows.
    void keystrokesLeaveTheRowsOfAListOpenedOnTheText()
    {
        QList<VDSearchSuggestion> many;
        for (int i = 0; i < 300; ++i)
            many.append({QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), i});
        // Flattens a row to a string so whole lists compare at once. A highlighted "Item 012"
        // marked from character 5 for 2 characters becomes "Item 012 [5+2] *".
        const auto rowsOf = [](VDInPageSearchBarWidget *bar) {
            QStringList out;
            for (VDDropDownTile *t : bar->tiles()) {
                QString row = t->entity().title.value_or(QString());
                for (const auto &[start, length] : t->markedRanges())
                    row += QStringLiteral(" [%1+%2]").arg(start).arg(length);
                out << row + (t->isHighlighted() ? QStringLiteral(" *") : QString());
            }
            return out;
        };
        // Narrows step by step, goes back from "item 125" to "item 12", empties the list with "zz"
        // and fills it again, so rows are both given up and taken back into use.
        const QStringList texts{QStringLiteral("i"),        QStringLiteral("item 1"),  QStringLiteral("item 12"),
                                QStringLiteral("item 125"), QStringLiteral("item 12"), QStringLiteral("zz"),
                                QStringLiteral("item"),     QStringLiteral("item 2")};
        // Declared outside the block because the lists are compared after the typing page is gone;
        // its window closes before the next ones open.
        QList<QStringList> typedRows;
        {
            Page page;
            page.bar->setSuggestions(many);
            page.bar->field()->focusInput();
            QTRY_COMPARE(page.bar->totalLength(), 300);
            page.bar->suggestionList()->scrollToBottom(); // more rows than a batch are made
            for (const QString &text : texts) {
                QSignalSpy highlighted(page.bar, &VDInPageSearchBarWidget::rowHighlighted);
                page.bar->field()->controller()->setText(text);
                // wait() counts signals emitted while it runs, so the highlight must come after
                // setText returns. It is required for "zz" as well, where no row is left.
                QVERIFY(highlighted.wait());
                typedRows << rowsOf(page.bar);
            }
            VDDropDownTile *row = page.bar->tiles().at(3);
            // Reads the number back from the title on screen: "Item 203" without its first 5
            // characters is 203, which must also be the value selected. A reused row that kept its
            // old value would fail here.
            const int shown = row->entity().title->mid(5).toInt();
            QTest::mousePress(row, Qt::LeftButton);
            QCOMPARE(page.selected, QList<QVariant>{shown});
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            Page page;
            page.bar->setSuggestions(many);
            // Set before the focus, so the list opens on this text from the start. The comparison
            // covers the number of rows too: after a keystroke the typed list may not keep the
            // extra rows its scroll had made.
            page.searchText = texts.at(i);
            QSignalSpy highlighted(page.bar, &VDInPageSearchBarWidget::rowHighlighted);
            page.bar->field()->focusInput();
            QVERIFY(highlighted.wait());
            QCOMPARE(typedRows.at(i), rowsOf(page.bar));
        }
    }

    void listHeightFollowsTheWindow_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("expected");
        QTest::newRow("500 high") << 500 << 300;
        // Twice the window height adds just 100 to the limit, so the list does not keep growing in
        // proportion.
        QTest::newRow("1000 high") << 1000 << 400;
    }
    void listHeightFollowsTheWindow()
    {
        QFETCH(int, windowHeight);
        QFETCH(int, expected);
        QCOMPARE(VDInPageSearchBarWidget::listMaxHeight(windowHeight), expected);
    }

    void panelWidthFollowsTheWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("expected");
        QTest::newRow("1000 wide") << 1000 << 300;
        // The three rows fit 30 percent of the window width held between 260 and 360: 1000 gives
        // 300, 700 would give 210 and is raised to 260, 1400 would give 420 and is lowered to 360.
        QTest::newRow("700 wide") << 700 << 260;
        QTest::newRow("1400 wide") << 1400 << 360;
    }
    void panelWidthFollowsTheWindow()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, expected);
        Page page(QSize(windowWidth, 600));
        page.bar->showFilters();
        QCOMPARE(page.bar->panelWidth(), expected);
        // Checked right after opening, so the panel must have its full width from the start; the
        // run-in changes its position.
        QCOMPARE(page.bar->filtersPanel()->width(), expected);
    }

    void filterPanelOpensOnceAndClosesOnce()
    {
        Page page;
        QTest::mouseClick(page.bar->filtersButton(), Qt::LeftButton);
        // A QPointer turns null when the widget is destroyed, which lets the test tell the bar
        // letting go of the panel from the panel's actual end.
        QPointer<QWidget> panel = page.bar->filtersPanel();
        QVERIFY(panel);
        page.bar->showFilters(); // already open: nothing
        QCOMPARE(page.bar->filtersPanel(), panel.data());
        QTRY_COMPARE(panel->x(), 1000 - 300); // run in: at the right edge
        QCOMPARE(panel->height(), 700);
        page.hide();
        // The second call comes while the first closing may still be running and must do no harm.
        // The bar gives up its pointer at once, whereas the widget itself may take until later to
        // go.
        page.hide();
        QVERIFY(!page.bar->filtersPanel());
        QTRY_VERIFY(!panel);
        // The content's own close action closes it too.
        page.bar->showFilters();
        auto *apply = page.bar->filtersPanel()->findChild<QPushButton *>(QStringLiteral("applyFilters"));
        QVERIFY(apply);
        QTest::mouseClick(apply, Qt::LeftButton);
        QTRY_VERIFY(!page.bar->filtersPanel());
    }

    void rightToLeftMirrorsListAndPanel()
    {
        Page page(QSize(1000, 700), Qt::RightToLeft);
        page.bar->field()->focusInput();
        QTRY_VERIFY(page.bar->isListShown());
        // The field's position is mapped into the window so that its right edge can be compared
        // with the geometry of the list. Left-to-right alignment would show up here, since the
        // right edges have to meet.
        const QRect field(page.bar->field()->mapTo(&page.window, QPoint(0, 0)), page.bar->field()->size());
        QCOMPARE(page.bar->suggestionList()->geometry().right(), field.right());
        page.bar->showFilters();
        // The mirrored panel comes to rest at the left edge, x 0, where the left-to-right one of
        // the same width stops at 700.
        QTRY_COMPARE(page.bar->filtersPanel()->x(), 0);
    }

    void rendersAtItsSize()
    {
        Page page(QSize(400, 120));
        QCOMPARE(page.bar->field()->width(), 280);
        page.bar->setFiltersActive(true);
        const QImage image = page.bar->grab().toImage();
        // A grabbed image is measured in device pixels, so the bar's size is scaled by the ratio;
        // on a display with ratio 2 the image is twice as wide and high.
        QCOMPARE(image.size(), page.bar->size() * image.devicePixelRatio());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestVDInPageSearchBar)
#include "test_vd_in_page_search_bar.moc"

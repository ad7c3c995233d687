/*
 * Exercises two drop-down widgets, one for a single choice and one for several, by opening their
 * lists, clicking rows and pressing outside. The callbacks given to the widgets append to local
 * lists, so the tests can check both what is reported and when. The single selector reports on the
 * click itself, while the multiple one keeps a working selection and reports when its list closes,
 * or at once when changed from its summary card. Checks that depend on unfolding or later events
 * use the QTRY macros, which keep the event loop running until they hold or time out.
 */
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/custom/drop_down_selector_widget.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/custom/vd_multi_selection_drop_down_widget.h"
#include "widgets/shared/pop_up_tile.h"
#include "constants/app_styles.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// A window that hosts one component at a fixed place.
struct Host {
    QWidget window;
    // Takes over the component by making it a child of the window, so it must have been created
    // with new. It is parented before show() so that it appears with the window.
    explicit Host(QWidget *child, QPoint at = {20, 20}, QSize size = {900, 700})
    {
        window.resize(size);
        child->setParent(&window);
        child->move(at);
        // No layout is involved, so the child gets its preferred size, raised to its minimum where
        // that is larger.
        child->resize(child->sizeHint().expandedTo(child->minimumSize()));
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

// Returns the list's option tiles in row order, leaving out null entries and rows of another type.
// A null box gives an empty list, so a closed list reads as having no rows.
QList<PopUpTile *> rowsOf(VDPopupBox *box)
{
    QList<PopUpTile *> out;
    if (box)
        for (const auto &r : box->rows())
            if (auto *t = qobject_cast<PopUpTile *>(r.data()))
                out << t;
    return out;
}

// Clicks whatever lies at a window position, as a user would. QTest sends the event straight to
// the widget it is given, so the topmost child there is looked up first and the position is
// converted to its coordinates; bare background falls back to the window.
void pressAt(QWidget *window, QPoint windowPos)
{
    QWidget *target = window->childAt(windowPos);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, windowPos));
}

} // namespace

class TestVDSelectors final : public QObject {
    Q_OBJECT
private slots:
    void selectorChoosesAndCloses()
    {
        // Declared before the host, so it outlives the selector whose callback writes to it.
        QStringList reported;
        auto *selector = new DropDownSelectorWidget(
            QStringLiteral("Total Employees"), {QStringLiteral("1-10"), QStringLiteral("11-50"), QStringLiteral("51+")},
            [&reported](const QString &v) { reported << v; }, QStringLiteral("11-50"));
        Host host(selector);
        // The chosen value is "11-50", but the button text is not one of the options, and it is
        // the text that decides.
        QVERIFY(!selector->showsChoice()); // a hint: drawn muted
        QCOMPARE(selector->currentLook().foreground, styles().colors().mutedTextColor);
        QTest::mouseClick(selector, Qt::LeftButton);
        QVERIFY(selector->isOpen());
        QCOMPARE(selector->currentLook().border, styles().colors().accentColor);
        // Rows follow the order of the options, so index 1 is the preselected "11-50" and index 2
        // is "51+".
        const QList<PopUpTile *> rows = rowsOf(selector->optionList());
        QCOMPARE(rows.size(), 3);
        // The list hangs 8 under the button, as wide as the selector's width.
        QCOMPARE(selector->optionList()->geometry().top(), selector->geometry().bottom() + 1 + 8);
        QCOMPARE(selector->optionList()->width(), DropDownSelectorWidget::defaultWidth);
        QCOMPARE(rows.at(1)->options().iconColor, styles().colors().accentColor); // the check mark
        // Unchosen rows have a transparent icon colour instead of the accent colour.
        QCOMPARE(rows.at(0)->options().iconColor, QColor(Qt::transparent));

        QTest::mouseClick(rows.at(2), Qt::LeftButton);
        QCOMPARE(reported, QStringList{QStringLiteral("51+")});
        QVERIFY(!selector->isOpen());
        QCOMPARE(selector->buttonText(), QStringLiteral("Total Employees")); // the owner changes it
        // Now the text equals an option, so the button counts as showing a choice.
        selector->setButtonText(QStringLiteral("51+"));
        QVERIFY(selector->showsChoice());

        // Reopened, the check mark follows the last choice.
        selector->showOptions();
        QCOMPARE(rowsOf(selector->optionList()).at(2)->options().iconColor, styles().colors().accentColor);
        // A press outside the card closes it without a report.
        pressAt(&host.window, QPoint(800, 650));
        QVERIFY(!selector->isOpen());
        // Still the one report from the click on "51+".
        QCOMPARE(reported.size(), 1);
    }

    // With labels given, the button text is matched against the labels and no longer against the
    // values, so "a" counts as a choice only in the row without labels.
    void selectorLabelsDecideTheHintColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withLabels");
        QTest::addColumn<bool>("choice");
        QTest::newRow("value without labels") << "a" << false << true;
        QTest::newRow("value with labels") << "a" << true << false;
        QTest::newRow("label") << "Alpha" << true << true;
        QTest::newRow("hint") << "Pick one" << false << false;
    }
    void selectorLabelsDecideTheHintColour()
    {
        QFETCH(QString, text);
        QFETCH(bool, withLabels);
        QFETCH(bool, choice);
        std::optional<QStringList> labels;
        if (withLabels)
            labels = QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
        // Neither shown nor hosted: the answer depends on the constructor arguments alone.
        DropDownSelectorWidget selector(
            text, {QStringLiteral("a"), QStringLiteral("b")}, [](const QString &) {}, std::nullopt, labels);
        QCOMPARE(selector.showsChoice(), choice);
    }

    void selectorListScrollsWhenLong()
    {
        QStringList options;
        // Forty rows are meant to need more height than the list may take, so the cap decides its
        // height.
        for (int i = 0; i < 40; ++i)
            options << QStringLiteral("Option %1").arg(i);
        auto *selector = new DropDownSelectorWidget(QStringLiteral("Pick"), options, [](const QString &) {});
        Host host(selector);
        const QSize before = selector->size();
        selector->showOptions();
        QTRY_COMPARE(selector->optionList()->height(), DropDownSelectorWidget::listMaxHeight);
        // Opening the list must not stretch the button it belongs to.
        QCOMPARE(selector->size(), before);
    }

    void selectorListUnfoldsDownwards()
    {
        auto *selector = new DropDownSelectorWidget(QStringLiteral("Pick"),
                                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                                    [](const QString &) {});
        Host host(selector);
        selector->showOptions();
        VDPopupBox *list = selector->optionList();
        // Checked right after opening and before the event loop runs, while the list is still
        // smaller than its target.
        QVERIFY(list->isChanging());
        QVERIFY(list->height() < list->targetSize().height());
        // Recorded during the unfolding, to be compared with the position once it has finished.
        const int top = list->y();
        QTRY_VERIFY(!list->isChanging());
        QCOMPARE(list->size(), list->targetSize());
        QCOMPARE(list->width(), DropDownSelectorWidget::defaultWidth);
        QCOMPARE(list->y(), top); // the top stays on the button, the card grows down

        // The button going away mid-unfold takes its list along.
        selector->hideOptions();
        // Opened afresh so that the list is changing again when its selector is deleted.
        selector->showOptions();
        // A QPointer turns null when its object is destroyed, which makes the list's end visible
        // to the test.
        QPointer<VDPopupBox> again = selector->optionList();
        QVERIFY(again->isChanging());
        // Deleting a child removes it from its parent, so the host's window will not delete it a
        // second time.
        delete selector;
        // Waits, since the list may be destroyed only in a later event.
        QTRY_VERIFY(!again);
    }

    void multiSelectionReportsOnceOnClose()
    {
        QList<QStringList> reports;
        auto *multi = new VDMultiSelectionDropDownWidget(
            QStringLiteral("Select Country"),
            {QStringLiteral("Kenya"), QStringLiteral("Ghana"), QStringLiteral("Germany"), QStringLiteral("Spain")},
            {QStringLiteral("Spain")}, [&reports](const QStringList &l) { reports << l; });
        Host host(multi);
        // The badge is there because one country is already chosen.
        QVERIFY(multi->countBadge());
        QTest::mouseClick(multi, Qt::LeftButton, Qt::NoModifier, QPoint(40, multi->height() / 2));
        QVERIFY(multi->isOpen());
        QTRY_VERIFY(multi->field()->inputHasFocus());
        QCOMPARE(rowsOf(multi->list()).size(), 4);
        // Tick Kenya and Ghana, untick Ghana: nothing is reported while the list is open.
        QTest::mouseClick(rowsOf(multi->list()).at(0), Qt::LeftButton);
        // Rows are looked up again before every click and waited for after it, so the test does
        // not rely on the tiles surviving a change of selection.
        QTRY_COMPARE(rowsOf(multi->list()).size(), 4);
        QTest::mouseClick(rowsOf(multi->list()).at(1), Qt::LeftButton);
        // The working selection grows from Spain to Spain and Kenya, then to three with Ghana.
        QTRY_COMPARE(multi->workingSelection().size(), 3);
        QTRY_COMPARE(rowsOf(multi->list()).size(), 4);
        QTest::mouseClick(rowsOf(multi->list()).at(1), Qt::LeftButton);
        QTRY_COMPARE(multi->workingSelection().size(), 2);
        QVERIFY(reports.isEmpty());
        pressAt(&host.window, QPoint(850, 650));
        QCOMPARE(reports.size(), 1);
        // The report keeps the order of choosing: Spain was there first and Kenya was added,
        // although Kenya comes first in the list.
        QCOMPARE(reports.first(), (QStringList{QStringLiteral("Spain"), QStringLiteral("Kenya")}));
        QVERIFY(!multi->isOpen());
    }

    // Both rows start from Kenya, Spain. Ghana ticked and unticked leaves that list as it was, so
    // nothing is reported. Kenya unticked leaves Spain, and ticking it again appends it, giving
    // Spain, Kenya; the order differs, and that counts as a change.
    void multiSelectionReportsOnlyAChange_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("expected"); // empty: no report
        QTest::newRow("tick and untick") << QStringList{"Ghana", "Ghana"} << QStringList();
        QTest::newRow("untick and tick again reorders")
            << QStringList{"Kenya", "Kenya"} << QStringList{"Spain", "Kenya"};
    }
    void multiSelectionReportsOnlyAChange()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, expected);
        QList<QStringList> reports;
        const QStringList items{QStringLiteral("Kenya"), QStringLiteral("Ghana"), QStringLiteral("Spain")};
        auto *multi = new VDMultiSelectionDropDownWidget(QStringLiteral("Select"), items,
                                                         {QStringLiteral("Kenya"), QStringLiteral("Spain")},
                                                         [&reports](const QStringList &l) { reports << l; });
        Host host(multi);
        multi->openList();
        for (const QString &tap : taps) {
            // A tap adds or removes one item, so a changed size shows that it has been handled.
            const int before = int(multi->workingSelection().size());
            // No filter text is typed here, so a row's index equals the item's index in the full
            // list.
            QTest::mouseClick(rowsOf(multi->list()).at(int(items.indexOf(tap))), Qt::LeftButton);
            QTRY_VERIFY(multi->workingSelection().size() != before);
            QTRY_COMPARE(rowsOf(multi->list()).size(), 3);
        }
        multi->closeList();
        // An empty expectation stands for no report at all, not for a report of an empty list.
        if (expected.isEmpty()) {
            QVERIFY(reports.isEmpty());
        } else {
            QCOMPARE(reports.size(), 1);
            QCOMPARE(reports.first(), expected);
        }
    }

    void multiSelectionFiltersAndKeepsTheTypedText()
    {
        auto *multi = new VDMultiSelectionDropDownWidget(
            QStringLiteral("Select"), {QStringLiteral("Kenya"), QStringLiteral("Ghana"), QStringLiteral("Germany")}, {},
            [](const QStringList &) {});
        Host host(multi);
        QVERIFY(!multi->countBadge()); // empty choice: no badge
        multi->showSummary();
        QVERIFY(!multi->summaryCard()); // and no summary card
        multi->openList();
        QTRY_VERIFY(multi->field()->inputHasFocus());
        QTest::keyClicks(multi->field()->lineEdit(), QStringLiteral("ge"));
        // The match ignores case: "ge" finds "Germany", and neither of the other two names
        // contains it.
        QCOMPARE(multi->shownItems(), QStringList{QStringLiteral("Germany")});
        QCOMPARE(rowsOf(multi->list()).size(), 1);
        QTest::keyClicks(multi->field()->lineEdit(), QStringLiteral("x"));
        QCOMPARE(rowsOf(multi->list()).size(), 0);
        QVERIFY(multi->list()); // nothing shown, still open until a press outside
        // Turns "gex" back into "ge", so that the text left on closing has a match again.
        QTest::keyClick(multi->field()->lineEdit(), Qt::Key_Backspace);
        multi->closeList();
        QCOMPARE(multi->field()->text(), QStringLiteral("ge")); // shown in place of the title
        multi->openList();
        // The kept text filters the reopened list too, so Germany is again its one row.
        QCOMPARE(rowsOf(multi->list()).size(), 1);
    }

    void multiSelectionSummaryRemovesAtOnce()
    {
        QList<QStringList> reports;
        auto *multi = new VDMultiSelectionDropDownWidget(
            QStringLiteral("Select"), {QStringLiteral("Kenya"), QStringLiteral("Ghana")},
            {QStringLiteral("Kenya"), QStringLiteral("Ghana")}, [&reports](const QStringList &l) { reports << l; });
        Host host(multi);
        // The list stays closed in this test; changes made on the summary card do not wait for a
        // list to close.
        multi->showSummary();
        QVERIFY(multi->summaryCard());
        QCOMPARE(multi->summaryCard()->width(), VDMultiSelectionDropDownWidget::summaryWidth);
        QList<QAbstractButton *> removes;
        // The buttons are found by object name, so renaming them in the widget breaks this lookup.
        for (auto *b :
             multi->summaryCard()->findChildren<QAbstractButton *>(QStringLiteral("multiSelectionChipRemove")))
            removes << b;
        QCOMPARE(removes.size(), 2);
        QTest::mouseClick(removes.at(0), Qt::LeftButton);
        // The first button belongs to Kenya, so Ghana remains. The wait allows for a report made
        // after the click.
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports.last(), QStringList{QStringLiteral("Ghana")});
        auto *clear = multi->summaryCard()->findChild<QAbstractButton *>(QStringLiteral("multiSelectionClearAll"));
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(reports.last(), QStringList());
        // Clearing leaves nothing to summarise, so the card goes away, just as showSummary() opens
        // none for an empty choice.
        QVERIFY(!multi->summaryCard());

        // The owner's new list replaces the working choice after the current event.
        multi->setSelected({QStringLiteral("Kenya")});
        QCOMPARE(multi->workingSelection(), QStringList());
        QTRY_COMPARE(multi->workingSelection(), QStringList{QStringLiteral("Kenya")});
    }

    void listsMirrorRightToLeft()
    {
        auto *selector =
            new DropDownSelectorWidget(QStringLiteral("Pick"), {QStringLiteral("a")}, [](const QString &) {});
        // Set before the list opens, because the list is expected to take its direction from the
        // selector.
        selector->setLayoutDirection(Qt::RightToLeft);
        Host host(selector, QPoint(500, 20));
        selector->showOptions();
        QCOMPARE(selector->optionList()->layoutDirection(), Qt::RightToLeft);
        // The selector list keeps its left edge on the button's left edge in both directions.
        QCOMPARE(selector->optionList()->x(), selector->x());
    }

    void rendersAtItsSize()
    {
        QWidget page;
        page.resize(460, 160);
        auto *selector = new DropDownSelectorWidget(
            QStringLiteral("Total Salesperson"), {QStringLiteral("1")}, [](const QString &) {}, std::nullopt,
            std::nullopt, std::nullopt, &page);
        selector->move(10, 10);
        selector->resize(selector->sizeHint());
        auto *multi = new VDMultiSelectionDropDownWidget(
            QStringLiteral("Select Country"), {QStringLiteral("Kenya")}, {QStringLiteral("Kenya")},
            [](const QStringList &) {}, 400, &page);
        multi->move(10, 80);
        page.show();
        QCOMPARE(selector->height(), 48);
        QVERIFY(selector->width() <= DropDownSelectorWidget::defaultWidth);
        QCOMPARE(multi->width(), 400);
        // Grabbing the page paints both closed widgets into a single image.
        const QImage image = page.grab().toImage();
        QCOMPARE(image.size(), page.size() * image.devicePixelRatio());
        // The outline of the closed selector is drawn in the muted colour.
        const QColor edge = image.pixelColor(selector->x() + selector->width() / 2, selector->y());
        // Compared with a point of bare page: the multiple selector runs from x 10 to 410, so x
        // 450 lies to its right. This shows that something is drawn on the button's top edge, not
        // which colour it has.
        QVERIFY(edge != image.pixelColor(450, 150));
    }
};

QTEST_MAIN(TestVDSelectors)
#include "test_vd_selectors.moc"

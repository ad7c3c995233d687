/*
 * Drives two text fields with drop-down lists, VDSuggestionTextField and AutoSuggestionTextfield,
 * by real focus, key and mouse events, and checks filtering, row focus, choosing, closing and
 * where the list opens. Most tests put a new field into a FieldWindow, focus its input, wait for
 * the list and then read the state back from the field. The field works on a VDTextController
 * owned by the test, so that controller is declared before the window and outlives the field in
 * it. Checks that depend on focus, layout or animation are retried with QTRY macros, the others
 * are expected at once.
 */
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/custom/auto_suggestion_text_field.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/shared/pop_up_tile.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The order matters: tests rely on "Kenya" at index 3 and "Uganda" at the end. The names also
// cover an accent, a second word starting with "Gu", and "ge" or "g" in places that must not
// match.
const QStringList kCountries{QStringLiteral("Germany"),  QStringLiteral("Ghana"),      QStringLiteral("Géorgie"),
                             QStringLiteral("Kenya"),    QStringLiteral("New Guinea"), QStringLiteral("Spain"),
                             QStringLiteral("Tanzania"), QStringLiteral("Uganda")};

// Makes one entry per country with the upper-case name as its value, so a test can tell whether
// the title or the value was passed on. The actions keep the `taps` pointer, which may be null but
// otherwise has to outlive the entries.
QList<VDDropDownTileDataEntity> entries(QStringList *taps = nullptr)
{
    QList<VDDropDownTileDataEntity> out;
    for (const QString &c : kCountries) {
        VDDropDownTileDataEntity e;
        e.title = c;
        e.value = c.toUpper();
        if (c != QStringLiteral("Uganda")) // one entry without an action: its row is disabled
            e.onTap = [taps](const QVariant &v) {
                if (taps)
                    taps->append(v.toString());
            };
        out << e;
    }
    return out;
}

// A shown window that holds the field under test. It becomes the field's parent and so deletes it,
// which means that whatever the field refers to must be declared before the window.
struct FieldWindow {
    QWidget window;
    QLineEdit *other = nullptr;
    explicit FieldWindow(QWidget *field, QPoint at = {20, 20}, int height = 600)
    {
        window.resize(700, height);
        field->setParent(&window);
        field->setGeometry(at.x(), at.y(), 300, 40);
        other = new QLineEdit(&window);
        other->setGeometry(400, 20, 200, 30);
        window.show();
        // Keyboard focus goes to widgets of the active window, so without this the lists that open
        // on focus might not appear.
        QApplication::setActiveWindow(&window);
    }
};

// Reads the labels in row order, so one comparison checks both which entries are left and how they
// are sorted.
QStringList titles(const QList<VDDropDownTile *> &tiles)
{
    QStringList out;
    for (auto *t : tiles)
        out << t->labelText();
    return out;
}

// A field over the entries that records every value it reports.
VDSuggestionTextField *reportingField(VDTextController &text, QList<QVariant> &selected,
                                      const QList<VDDropDownTileDataEntity> &suggestions)
{
    // Has no parent yet; the FieldWindow adopts it. The controller and the list of reported values
    // are held by address, so both must live longer than the field.
    auto *field = new VDSuggestionTextField(&text, suggestions);
    VDSuggestionTextField::Callbacks callbacks;
    callbacks.onSelected = [&selected](const QVariant &v) { selected << v; };
    field->setCallbacks(callbacks);
    return field;
}

} // namespace

class TestVDSuggestionFields final : public QObject {
    Q_OBJECT
private slots:
    void focusShowsAllThenTypingFilters()
    {
        VDTextController text;
        auto *field = new VDSuggestionTextField(&text, entries());
        FieldWindow w(field);
        field->field()->focusInput();
        // Opening may take some turns of the event loop after the focus change, hence the retry.
        QTRY_VERIFY(field->isOpen());
        QCOMPARE(field->tiles().size(), kCountries.size());
        QTRY_COMPARE(field->focusedIndex(), std::optional<int>(0));
        QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("ge"));
        // A word start, any case, accents ignored: "Guinea" matches only "gu", not "ge".
        QCOMPARE(titles(field->tiles()), (QStringList{QStringLiteral("Germany"), QStringLiteral("Géorgie")}));
        // The matched part of the label is marked, so a tile left over after typing has at least
        // one range.
        QVERIFY(!field->tiles().first()->markedRanges().isEmpty());
        QCOMPARE(field->opensAbove(), false);
        // The list is placed in window coordinates, so the field's lower edge is mapped there
        // first: 20 + 40 = 60, plus the gap of 8, gives a list at 68.
        QCOMPARE(field->list()->y(), field->mapTo(&w.window, QPoint(0, field->height())).y() + 8);
    }

    // Counts more key presses than there are rows, to show that this field's focus stops at both
    // ends, and then checks what choosing a row does to text, callback, list and focus.
    void arrowsStopAtTheEndsAndEnterChooses()
    {
        VDTextController text;
        QList<QVariant> selected;
        auto *field = reportingField(text, selected, entries());
        FieldWindow w(field);
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        QLineEdit *input = field->field()->lineEdit();
        QTest::keyClicks(input, QStringLiteral("g"));
        QTRY_COMPARE(field->focusedIndex(), std::optional<int>(0));
        QCOMPARE(field->rowCount(), 4); // Germany, Ghana, Géorgie, New Guinea
        // Six steps down from row 0 of 4 would reach 6, or 2 if the focus wrapped around; it has
        // to stay at 3.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(input, Qt::Key_Down);
        QCOMPARE(field->focusedIndex(), std::optional<int>(3));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(input, Qt::Key_Up);
        QCOMPARE(field->focusedIndex(), std::optional<int>(0));
        // One step down from the first row is "Ghana". Its title goes into the text, its value
        // "GHANA" to the callback.
        QTest::keyClick(input, Qt::Key_Down);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(text.text(), QStringLiteral("Ghana"));
        QCOMPARE(selected, QList<QVariant>{QStringLiteral("GHANA")});
        QVERIFY(!field->isOpen());
        QVERIFY(!input->hasFocus());
    }

    void noMatchLeavesAnEmptyOpenList()
    {
        VDTextController text;
        QList<QVariant> selected;
        auto *field = reportingField(text, selected, entries());
        FieldWindow w(field);
        field->field()->focusInput();
        QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("zz"));
        // Open describes the field's state and not what is on screen: with no rows it stays open
        // while the list box itself is hidden.
        QVERIFY(field->isOpen());
        QCOMPARE(field->rowCount(), 0);
        QVERIFY(!field->list()->isVisible());
        // There is no row to choose, so Enter must neither report a value nor change what was
        // typed.
        QTest::keyClick(field->field()->lineEdit(), Qt::Key_Return);
        QVERIFY(selected.isEmpty());
        QCOMPARE(text.text(), QStringLiteral("zz"));
    }

    void clickChoosesThenRunsTheEntryAction()
    {
        VDTextController text;
        QStringList taps;
        QStringList order;
        auto *field = new VDSuggestionTextField(&text, entries(&taps));
        VDSuggestionTextField::Callbacks callbacks;
        callbacks.onSelected = [&order](const QVariant &) { order << QStringLiteral("selected"); };
        // Records only the closing, so the order list shows whether the value was reported before
        // or after the list went away.
        callbacks.onVisibilityChanged = [&order](bool visible, bool) {
            if (!visible)
                order << QStringLiteral("closed");
        };
        field->setCallbacks(callbacks);
        FieldWindow w(field);
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // The text is still empty, so the list is unfiltered and index 3 is "Kenya".
        VDDropDownTile *kenya = field->tiles().at(3);
        QTest::mouseClick(kenya, Qt::LeftButton);
        QCOMPARE(text.text(), QStringLiteral("Kenya"));
        QCOMPARE(taps, QStringList{QStringLiteral("KENYA")});
        QCOMPARE(order, (QStringList{QStringLiteral("selected"), QStringLiteral("closed")}));
        // The entry without an action cannot be clicked, but Enter still chooses it.
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // Either way of refusing a click is accepted: a disabled tile, or one that is not
        // tappable.
        QVERIFY(!field->tiles().last()->isEnabled() || !field->tiles().last()->isTappable());
        // The field still holds "Kenya" from the click; without clearing it, the typed letters
        // would be added to that and match nothing.
        text.clear();
        QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("ug"));
        QTRY_COMPARE(field->focusedIndex(), std::optional<int>(0));
        QTest::keyClick(field->field()->lineEdit(), Qt::Key_Return);
        QCOMPARE(text.text(), QStringLiteral("Uganda"));
    }

    // Entries made clickable keep their own actions, and a row that had none chooses on a click.
    void clickableEntriesChooseOnClick()
    {
        VDTextController text;
        QStringList taps;
        QList<QVariant> selected;
        // clickable gives the row without an action one of its own. "Uganda" never reaches `taps`
        // this way, so the final comparison finds only the value from the entry that had its own
        // action.
        auto *field = reportingField(text, selected, VDSuggestionTextField::clickable(entries(&taps)));
        FieldWindow w(field);
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        QVERIFY(field->tiles().last()->isTappable());
        QTest::mouseClick(field->tiles().last(), Qt::LeftButton);
        QCOMPARE(text.text(), QStringLiteral("Uganda"));
        QCOMPARE(selected, QList<QVariant>{QStringLiteral("UGANDA")});
        QVERIFY(!field->isOpen());
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // The text is "Uganda" at this point, yet index 3 is still "Kenya": opening by focus shows
        // the full list and does not filter by what the field holds.
        QTest::mouseClick(field->tiles().at(3), Qt::LeftButton);
        QCOMPARE(text.text(), QStringLiteral("Kenya"));
        QCOMPARE(taps, QStringList{QStringLiteral("KENYA")});
    }

    void escapeAndResizeClose()
    {
        VDTextController text(QStringLiteral("Ke"));
        auto *field = new VDSuggestionTextField(&text, entries());
        FieldWindow w(field);
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // Escape closes the list and gives up the focus but keeps the typed text, unlike Enter,
        // which would replace it by the focused row's title.
        QTest::keyClick(field->field()->lineEdit(), Qt::Key_Escape);
        QVERIFY(!field->isOpen());
        QVERIFY(!field->field()->inputHasFocus());
        QCOMPARE(text.text(), QStringLiteral("Ke"));
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // A new window size would leave the list in the wrong place, so it closes and the input
        // loses its focus. The retry allows for a close that comes after the resize event.
        w.window.resize(720, 610);
        QTRY_VERIFY(!field->isOpen());
        QVERIFY(!field->field()->inputHasFocus());
    }

    void opensAboveNearTheBottomAndNotWhenDisabled()
    {
        VDTextController text;
        auto *field = new VDSuggestionTextField(&text, entries());
        // The field ends at 540 + 40 = 580, which leaves only 20 below it in a window 600 high.
        FieldWindow w(field, QPoint(20, 540));
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        QVERIFY(field->opensAbove());
        // QRect::bottom is the last row inside the rectangle, so 1 is added to get the edge; that
        // edge lies 8 above the field's top, at 532.
        QCOMPARE(field->list()->geometry().bottom() + 1, 540 - 8);
        // Disabling closes an open list at once, and asking for it with showList afterwards has no
        // effect.
        field->setEnabledField(false);
        QVERIFY(!field->isOpen());
        field->showList();
        QVERIFY(!field->isOpen());
    }

    // Near the window's bottom, or with too little room on either side for a full list, both
    // fields' lists open within the window, a gap from its edge.
    void listsOpenWithinTheWindow_data()
    {
        QTest::addColumn<bool>("autoSuggestion");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("fieldTop");
        QTest::newRow("suggestion field, near the bottom") << false << 600 << 540;
        // The field takes 130 to 170 of 300, so there are 130 on either side, and the list has to
        // be cut down wherever it opens.
        QTest::newRow("suggestion field, short window") << false << 300 << 130;
        QTest::newRow("auto suggestion, near the bottom") << true << 600 << 540;
        QTest::newRow("auto suggestion, short window") << true << 300 << 130;
        // The end of this name is more than a label: the test looks for "right to left" there to
        // set the direction, so the wording must be kept.
        QTest::newRow("suggestion field, short window, right to left") << false << 300 << 130;
        QTest::newRow("auto suggestion, near the bottom, right to left") << true << 600 << 540;
    }
    void listsOpenWithinTheWindow()
    {
        QFETCH(bool, autoSuggestion);
        QFETCH(int, windowHeight);
        QFETCH(int, fieldTop);
        VDTextController text;
        QList<AutoSuggestionEntry> many;
        for (const QString &c : kCountries)
            many.append({c, c});
        // The cast gives both branches of the conditional a common type, since two unrelated
        // pointer classes have none of their own.
        QWidget *field = autoSuggestion ? static_cast<QWidget *>(new AutoSuggestionTextfield(&text, many, {}))
                                        : new VDSuggestionTextField(&text, entries());
        const bool rtl = QByteArray(QTest::currentDataTag()).endsWith("right to left");
        if (rtl)
            field->setLayoutDirection(Qt::RightToLeft);
        FieldWindow w(field, QPoint(20, fieldTop), windowHeight);
        // Asks the field anew at each use, because there may be no list before it opens. The casts
        // rely on the same flag that chose the class above.
        const auto list = [&]() -> VDPopupBox * {
            return autoSuggestion ? static_cast<AutoSuggestionTextfield *>(field)->list()
                                  : static_cast<VDSuggestionTextField *>(field)->list();
        };
        if (autoSuggestion)
            static_cast<AutoSuggestionTextfield *>(field)->field()->focusInput();
        else
            static_cast<VDSuggestionTextField *>(field)->field()->focusInput();
        QTRY_VERIFY(list() && list()->isVisible());
        // Only top and bottom are narrowed by the gap of 8: in a window 300 high the list must lie
        // between 8 and 292, while sideways the full width is allowed.
        const QRect inside = w.window.rect().adjusted(0, 8, 0, -8);
        // Retried because the list may still be moving or changing size; the message gives its
        // last position if it does not fit in time.
        QTRY_VERIFY2(inside.contains(list()->geometry()),
                     qPrintable(QStringLiteral("list at %1,%2 %3 high in a window %4 high")
                                    .arg(list()->x())
                                    .arg(list()->y())
                                    .arg(list()->height())
                                    .arg(windowHeight)));
        // Together with the next check this rules out a list that fits only because it was
        // squeezed flat or laid over the field.
        QVERIFY(list()->height() > 0);
        QVERIFY(!list()->geometry().intersects(field->geometry()));
        // Leaves a picture for looking at by eye; the result of saving is not checked. The row
        // name becomes the file name, so "suggestion field, short window" gives
        // drop_list_suggestion_field_short_window.png.
        w.window.grab().save(QDir::tempPath()
                             + QStringLiteral("/drop_list_%1.png")
                                   .arg(QString::fromLatin1(QTest::currentDataTag())
                                            .replace(QLatin1Char(' '), QLatin1Char('_'))
                                            .remove(QLatin1Char(','))));
    }

    void autoSuggestionWrapsAround()
    {
        VDTextController text(QStringLiteral("Sales"));
        QList<QVariant> chosen;
        // The values are numbers, so a reported 3 cannot be mistaken for the title "Finance".
        const QList<AutoSuggestionEntry> departments{
            {QStringLiteral("Sales"), 1}, {QStringLiteral("Support"), 2}, {QStringLiteral("Finance"), 3}};
        auto *field = new AutoSuggestionTextfield(&text, departments, [&chosen](const QVariant &v) { chosen << v; });
        FieldWindow w(field);
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // Focus shows every suggestion even though the field holds text.
        QCOMPARE(field->totalLength(), 3);
        QCOMPARE(field->focusedIndex(), std::optional<int>(0));
        QLineEdit *input = field->field()->lineEdit();
        // Three steps down over three rows go 0, 1, 2 and back to 0; one step up from there lands
        // on 2. VDSuggestionTextField would stop at the ends instead.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(input, Qt::Key_Down);
        QCOMPARE(field->focusedIndex(), std::optional<int>(0));
        QTest::keyClick(input, Qt::Key_Up);
        QCOMPARE(field->focusedIndex(), std::optional<int>(2));
        QVERIFY(field->tiles().at(2)->options().isSelected);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(chosen, QList<QVariant>{3});
        QCOMPARE(text.text(), QStringLiteral("Finance"));
        QVERIFY(!input->hasFocus());
    }

    void autoSuggestionFiltersAndOpensAboveByTheLargestList()
    {
        VDTextController text;
        const QList<AutoSuggestionEntry> departments{{QStringLiteral("Sales"), 1}, {QStringLiteral("Support"), 2}};
        auto *field = new AutoSuggestionTextfield(&text, departments, [](const QVariant &) {});
        // 200 above the bottom: a full list (8 + 280) has room only above, so it opens above.
        FieldWindow w(field, QPoint(20, 600 - 40 - 200));
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        // The side is chosen by the room a full list needs, not by the two short rows at hand, so
        // it does not depend on how many entries match.
        QVERIFY(field->opensAbove());
        QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("su"));
        QCOMPARE(field->totalLength(), 1);
        // Adds to what is there, making "sux", which matches nothing, so the list is hidden.
        QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("x"));
        QCOMPARE(field->totalLength(), 0);
        QVERIFY(!field->list()->isVisible());
    }

    void autoSuggestionListChangesFromTheOldSize()
    {
        VDTextController text;
        QList<AutoSuggestionEntry> departments;
        for (const QString &name : kCountries)
            departments << AutoSuggestionEntry{name, name};
        auto *field = new AutoSuggestionTextfield(&text, departments, [](const QVariant &) {});
        FieldWindow w(field);
        field->field()->focusInput();
        QTRY_VERIFY(field->isOpen());
        QTRY_VERIFY(!field->list()->isChanging()); // the first list opens at its size
        // The size to compare with later, taken only after the opening has settled.
        const QSize full = field->list()->size();
        QTest::keyClicks(field->field()->lineEdit(), QStringLiteral("ke"));
        QPointer<VDPopupBox> narrowed = field->list();
        QCOMPARE(field->totalLength(), 1);
        // Checked straight after typing, with no events processed in between: the list already has
        // a smaller target but still its old size, which shows that it starts from there and does
        // not jump.
        QVERIFY(narrowed->isChanging());
        QCOMPARE(narrowed->size(), full);
        QVERIFY(narrowed->targetSize().height() < full.height());
        QTRY_COMPARE(narrowed->size(), narrowed->targetSize());
        QCOMPARE(narrowed->width(), field->width());

        // The field going away while its list shrinks takes the list along.
        QTest::keyClick(field->field()->lineEdit(), Qt::Key_Backspace);
        QPointer<VDPopupBox> growing = field->list();
        // The list has to be in the middle of a change at this moment, or deleting the field would
        // not test what happens to a running one.
        QVERIFY(growing->isChanging());
        // Deleting a child takes it out of its parent's list, so the window will not delete it a
        // second time. The list may follow in a later turn of the event loop, hence the retry.
        delete field;
        QTRY_VERIFY(!growing);
    }

    void rendersAtItsSize()
    {
        QWidget page;
        page.resize(360, 200);
        VDTextController text;
        auto *field = new VDSuggestionTextField(&text, entries(), &page);
        // Takes the height from the size hint, so the check for at least 30 further down is really
        // a check of that hint.
        field->setGeometry(10, 10, 300, field->sizeHint().height());
        auto *autoField = new AutoSuggestionTextfield(
            &text, {{QStringLiteral("Sales"), 1}}, [](const QVariant &) {}, &page);
        autoField->setGeometry(10, 80, 300, autoField->sizeHint().height());
        page.show();
        const QImage image = page.grab().toImage();
        // A grab is made in device pixels, so at a ratio of 2 the page of 360 by 200 gives an
        // image of 720 by 400.
        QCOMPARE(image.size(), page.size() * image.devicePixelRatio());
        QVERIFY(field->height() >= 30);
        QVERIFY(autoField->height() >= 30);
    }
};

// Makes this a test program of its own, with its own main and QApplication.
QTEST_MAIN(TestVDSuggestionFields)
#include "test_vd_suggestion_fields.moc"

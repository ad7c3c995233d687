/*
 * Builds small forms from field descriptions, binds each to a model through a view, and checks
 * that the two ends agree. Values go in by an editor and are read back from the model, or are
 * written to the model and read back from the editor. In each test the model is declared before
 * the view that is given its address, so it is destroyed after it. Tests that measure positions
 * first show the view and let events run, since the layout settles there. The tests share no state
 * beyond the constants at the top, so they can run alone or in any order.
 */
#include "functions/profile_form_rules.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/form/vd_form_choice_field.h"
#include "widgets/base/form/vd_form_editor.h"
#include "widgets/base/form/vd_form_grid.h"
#include "widgets/base/form/vd_form_model.h"
#include "widgets/base/form/vd_form_view.h"
#include "widgets/base/form/vd_form_widget_editor.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/widget_glow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Stands in an editor for an empty value outside editing; tests compare an editor's text with it
// and check that it never turns up in the model.
const QString mark = QStringLiteral("\u2013");

// The key doubles as the label, so a test can look for a caption by the field's key. The lambda
// keeps its own copy of the key because it is called after this function has returned.
VDFormField formField(const QString &key, VDFormFieldKind kind = VDFormFieldKind::text)
{
    VDFormField field;
    field.key = key;
    field.kind = kind;
    field.label = [key] { return key; };
    return field;
}

// Puts all fields into one section titled "Section". Tests that need more sections, or one without
// a title, change the returned set before they build the view.
VDFormFieldSet formSet(QList<VDFormField> fields)
{
    VDFormFieldSet set;
    set.sections = {VDFormSection{[] { return QStringLiteral("Section"); }, std::move(fields)}};
    set.emptyMark = mark;
    return set;
}

// Key and shown text differ, so a stored "g" can be told from a displayed "Green". The positions
// matter too: tests use 0, 1 and 2 as the indices of tabs and chips.
const QList<VDFormOption> colours = {{QStringLiteral("r"), QStringLiteral("Red")},
                                     {QStringLiteral("g"), QStringLiteral("Green")},
                                     {QStringLiteral("b"), QStringLiteral("Blue")}};

} // namespace

// The form kit: each field kind drawn by its editor and kept in step with the model both ways,
// rules and their messages, the clean state, read-only outside editing, the keyboard's order and
// the mirrored layout.
class TestVdFormView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldKinds_data();
    void fieldKinds();
    void editsReachTheModel();
    void validation();
    void dirtyState();
    void readOnlyOutsideEditing();
    void keyboardOrder();
    void rightToLeft();
    void fixedColumnsAndShares();
    void dialogFields();
    void lockAndHighlight();
    void typedChoice();
    void phoneParts();
    void embeddedWithOwnEditorsAndFixedColumns();
    void tabsTakeATapWhileEditing();
    void stackedFieldsInPairs_data();
    void stackedFieldsInPairs();
};

// Qt Test runs fieldKinds() once for each row here. The kind travels as an int and is cast back
// there. An empty shown text means that the text is not what gets checked: chips are counted, tabs
// are checked by index and the switch by its value.
void TestVdFormView::fieldKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("editorClass");
    QTest::addColumn<QString>("shown");
    // className() includes the namespace, so the expected name has to be written with
    // "textfields::" in front.
    QTest::newRow("text") << int(VDFormFieldKind::text) << QVariant(QStringLiteral("Avery"))
                          << "textfields::VDTextField"
                          << "Avery";
    QTest::newRow("multi-line") << int(VDFormFieldKind::multiLine) << QVariant(QStringLiteral("two\nlines"))
                                << "textfields::VDTextField"
                                << "two\nlines";
    QTest::newRow("choice") << int(VDFormFieldKind::choice) << QVariant(QStringLiteral("g")) << "VDFormChoiceField"
                            << "Green";
    // The chips sit in a bare QWidget, so the class name says little for this row; the number of
    // chips is what shows that the options were drawn.
    QTest::newRow("multi-choice") << int(VDFormFieldKind::multiChoice)
                                  << QVariant(QStringList{QStringLiteral("r"), QStringLiteral("b")}) << "QWidget"
                                  << "";
    // The value is one string, but the editor splits it: "+971" goes to the code and the number
    // field shows "501234".
    QTest::newRow("phone") << int(VDFormFieldKind::phone) << QVariant(QStringLiteral("+971 501234"))
                           << "PhonecodeTextfield"
                           << "501234";
    // A space follows each address, the last one included, hence the space at the end of the
    // expected text.
    QTest::newRow("e-mail list") << int(VDFormFieldKind::emailList)
                                 << QVariant(QStringList{QStringLiteral("a@b.co"), QStringLiteral("c@d.io")})
                                 << "textfields::VDTextField"
                                 << "a@b.co c@d.io ";
    // The model keeps the QDate itself; the formatting is done for the editor's text alone.
    QTest::newRow("date") << int(VDFormFieldKind::date) << QVariant(QDate(2026, 3, 5)) << "textfields::VDTextField"
                          << "Mar 05, 2026";
    QTest::newRow("country/state/city") << int(VDFormFieldKind::countryStateCity)
                                        << QVariant(QStringList{QStringLiteral("Germany"), QStringLiteral("Bavaria"),
                                                                QStringLiteral("Munich")})
                                        << "VDCountryStateCitySelectorWidget"
                                        << "";
    QTest::newRow("switch") << int(VDFormFieldKind::toggle) << QVariant(true) << "CustomSwitchWidget"
                            << "";
    // "g" is the second of the options, so the tab controller is expected at index 1.
    QTest::newRow("tabs") << int(VDFormFieldKind::tabs) << QVariant(QStringLiteral("g")) << "VDPrimaryTabbarWidget"
                          << "";
}

// Loads one value, draws it and tries the editor against each known class in turn. The cast that
// succeeds picks the check for that kind; the others give null and are skipped.
void TestVdFormView::fieldKinds()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, editorClass);
    QFETCH(QString, shown);
    VDFormField field = formField(QStringLiteral("f"), VDFormFieldKind(kind));
    // Set for every row; the values of the choice, multi-choice and tabs rows are keys from this
    // list.
    field.options = colours;
    VDFormModel model;
    // Loading also sets the clean state. That makes isDirty() below a test of the drawing: it
    // would turn true if an editor wrote a reshaped value back, such as a date turned into its
    // text.
    model.load({{QStringLiteral("f"), value}});
    VDFormView view(formSet({field}), &model);
    view.setPhoneCodes({QStringLiteral("+971"), QStringLiteral("+49")});
    view.setEditing(true);
    QWidget *editor = view.editor(QStringLiteral("f"));
    // QVERIFY leaves the test function when it fails, so the lines below can use the pointer
    // without another check.
    QVERIFY(editor);
    QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
    // Drawing the value changes nothing in the model.
    QCOMPARE(model.value(QStringLiteral("f")), value);
    QVERIFY(!model.isDirty());
    if (auto *text = qobject_cast<textfields::VDTextField *>(editor))
        QCOMPARE(text->text(), shown);
    if (auto *choice = qobject_cast<VDFormChoiceField *>(editor))
        QCOMPARE(choice->suggestions()->findChild<textfields::VDTextField *>()->text(), shown);
    if (auto *phone = qobject_cast<PhonecodeTextfield *>(editor))
        QCOMPARE(phone->field()->text(), shown);
    if (auto *toggle = qobject_cast<CustomSwitchWidget *>(editor))
        QVERIFY(toggle->value());
    if (auto *tabs = qobject_cast<VDPrimaryTabbarWidget *>(editor))
        QCOMPARE(tabs->findChild<VDTabController *>()->index(), 1);
    // Told by kind and not by a cast, since a cast to QWidget would succeed for every editor.
    if (VDFormFieldKind(kind) == VDFormFieldKind::multiChoice) {
        const QList<VDChipWidget *> chips = editor->findChildren<VDChipWidget *>();
        QCOMPARE(chips.size(), 3);
    }
}

// Changes one editor after another in a single form and reads the model straight after each
// change. Nothing is saved or submitted in between: an edit has to arrive in the model by itself.
void TestVdFormView::editsReachTheModel()
{
    VDFormField choice = formField(QStringLiteral("choice"), VDFormFieldKind::choice);
    choice.options = colours;
    VDFormField many = formField(QStringLiteral("many"), VDFormFieldKind::multiChoice);
    many.options = colours;
    VDFormModel model;
    model.load({{QStringLiteral("phone"), QStringLiteral("+49 3012345")}});
    VDFormView view(formSet({formField(QStringLiteral("name")), choice, many,
                             formField(QStringLiteral("phone"), VDFormFieldKind::phone),
                             formField(QStringLiteral("mails"), VDFormFieldKind::emailList),
                             formField(QStringLiteral("on"), VDFormFieldKind::toggle)}),
                    &model);
    view.setPhoneCodes({QStringLiteral("+49")});
    view.setEditing(true);
    view.editorAs<textfields::VDTextField>(QStringLiteral("name"))->setText(QStringLiteral("Avery"));
    QCOMPARE(model.text(QStringLiteral("name")), QStringLiteral("Avery"));
    view.editorAs<VDFormChoiceField>(QStringLiteral("choice"))->choose(colours.at(2));
    // The third option is shown as "Blue", but its key "b" is what gets stored.
    QCOMPARE(model.text(QStringLiteral("choice")), QStringLiteral("b"));
    // Chips are kept in the options' order, whatever the order of the taps.
    const QList<VDChipWidget *> chips = view.editor(QStringLiteral("many"))->findChildren<VDChipWidget *>();
    // The click goes to the button inside the chip, not to the chip widget around it.
    QTest::mouseClick(chips.at(2)->findChild<QAbstractButton *>(), Qt::LeftButton);
    // The QTRY macros keep the event loop running until the condition holds. The next click needs
    // this button to exist, and right after the first tap it may not be there yet.
    QTRY_VERIFY(chips.at(0)->findChild<QAbstractButton *>());
    QTest::mouseClick(chips.at(0)->findChild<QAbstractButton *>(), Qt::LeftButton);
    // The taps were at index 2 and then 0, so "b" came before "r", and the list still reads r, b.
    QTRY_COMPARE(model.texts(QStringLiteral("many")), (QStringList{QStringLiteral("r"), QStringLiteral("b")}));
    auto *phone = view.editorAs<PhonecodeTextfield>(QStringLiteral("phone"));
    // "+49" is among the codes given to the view, so it is taken off the loaded value and the
    // number is left alone in its field.
    QCOMPARE(phone->field()->text(), QStringLiteral("3012345"));
    phone->field()->setText(QStringLiteral("30123456"));
    // Just the number was edited; the model gets the unchanged code, a space and the new number.
    QCOMPARE(model.text(QStringLiteral("phone")), QStringLiteral("+49 30123456"));
    view.editorAs<textfields::VDTextField>(QStringLiteral("mails"))->setText(QStringLiteral("a@b.co nothing c@d.io "));
    // Of the three words typed, "nothing" is no address and is left out of the stored list.
    QCOMPARE(model.texts(QStringLiteral("mails")), (QStringList{QStringLiteral("a@b.co"), QStringLiteral("c@d.io")}));
    view.editorAs<CustomSwitchWidget>(QStringLiteral("on"))->click();
    // This field was never loaded, so it starts as off and a single click makes it true.
    QCOMPARE(model.isOn(QStringLiteral("on")), true);
    QVERIFY(view.editorAs<CustomSwitchWidget>(QStringLiteral("on"))->value());
    // And a writer's value reaches the editor.
    model.writeText(QStringLiteral("name"), QStringLiteral("Blake"));
    QCOMPARE(view.editorAs<textfields::VDTextField>(QStringLiteral("name"))->text(), QStringLiteral("Blake"));
}

// Editing is never turned on here: the values are written to the model and checked there. The view
// is still needed, because the rules come with the field set it is given and validate() has no
// other way to them.
void TestVdFormView::validation()
{
    VDFormField email = formField(QStringLiteral("email"));
    // A rule answers nullopt for a value that passes, and otherwise the message to keep under the
    // field's key.
    email.rule = [](const QVariant &value) -> std::optional<QString> {
        if (ProfileFormRules::isValidEmail(value.toString()))
            return std::nullopt;
        return QStringLiteral("Enter an e-mail address");
    };
    VDFormModel model;
    VDFormView view(formSet({email, formField(QStringLiteral("free"))}), &model);
    bool validSeen = true;
    // The notifier unsubscribes when it is destroyed, so it has to stay in a named variable.
    // validSeen starts as true, so finding it false later proves that the change was announced and
    // not just stored.
    const QPropertyNotifier watch = model.bindableValid().addNotifier([&] { validSeen = model.isValid(); });
    model.writeText(QStringLiteral("email"), QStringLiteral("not an address"));
    QVERIFY(!model.validate());
    QVERIFY(!validSeen);
    QCOMPARE(model.message(QStringLiteral("email")), QStringLiteral("Enter an e-mail address"));
    // A field without a rule takes part in the check but gets no message.
    QVERIFY(model.message(QStringLiteral("free")).isEmpty());
    model.writeText(QStringLiteral("email"), QStringLiteral("avery@demo.test"));
    QVERIFY(model.validate());
    QVERIFY(validSeen);
    // A passing check also removes the message of the failed one before it.
    QVERIFY(model.messages().isEmpty());
}

// Walks the two ways out of a dirty form: restore() goes back to the clean values and redraws the
// editor, while markClean() takes the current values as the new clean ones.
void TestVdFormView::dirtyState()
{
    VDFormModel model;
    model.load({{QStringLiteral("name"), QStringLiteral("Avery")}});
    VDFormView view(formSet({formField(QStringLiteral("name"))}), &model);
    view.setEditing(true);
    int dirtyChanges = 0;
    // Counts how often the dirty state changes, not how often a value is written.
    const QPropertyNotifier watch = model.bindableDirty().addNotifier([&] { ++dirtyChanges; });
    QVERIFY(!model.isDirty());
    auto *name = view.editorAs<textfields::VDTextField>(QStringLiteral("name"));
    name->setText(QStringLiteral("Blake"));
    QVERIFY(model.isDirty());
    // Typed back to the clean value: clean again.
    name->setText(QStringLiteral("Avery"));
    QVERIFY(!model.isDirty());
    // One change came with "Blake" and one with the return to "Avery". A higher count would mean
    // that listeners are also told when the state stays the same.
    QCOMPARE(dirtyChanges, 2);
    name->setText(QStringLiteral("Blake"));
    model.restore();
    QVERIFY(!model.isDirty());
    // Restoring has to reach the editor as well, or the form would go on showing "Blake" over a
    // model that holds "Avery".
    QCOMPARE(name->text(), QStringLiteral("Avery"));
    name->setText(QStringLiteral("Casey"));
    model.markClean();
    QVERIFY(!model.isDirty());
    // The clean values moved along with markClean(), so a later restore() would lead to "Casey"
    // and no longer to "Avery".
    QCOMPARE(model.cleanValues().value(QStringLiteral("name")).toString(), QStringLiteral("Casey"));
}

// Takes one form into editing and out again with two fields, one of which may not be edited, and
// follows both the read-only flag and the displayed text.
void TestVdFormView::readOnlyOutsideEditing()
{
    VDFormField locked = formField(QStringLiteral("locked"));
    locked.editable = false;
    VDFormModel model;
    // Both values are empty, since that is the case in which the mark is displayed.
    model.load({{QStringLiteral("open"), QString()}, {QStringLiteral("locked"), QString()}});
    VDFormView view(formSet({formField(QStringLiteral("open")), locked}), &model);
    // These pointers are fetched before editing starts and used until the end, so setEditing() has
    // to change the editors in place and must not build new ones.
    auto *open = view.editorAs<textfields::VDTextField>(QStringLiteral("open"));
    auto *fixed = view.editorAs<textfields::VDTextField>(QStringLiteral("locked"));
    QVERIFY(open->lineEdit()->isReadOnly());
    QCOMPARE(open->text(), mark);
    view.setEditing(true);
    QVERIFY(!open->lineEdit()->isReadOnly());
    // The mark makes room for an empty text when editing starts; otherwise the user would be
    // typing next to a dash.
    QVERIFY(open->text().isEmpty());
    // A field that may not change stays as it is shown.
    QVERIFY(fixed->lineEdit()->isReadOnly());
    QCOMPARE(fixed->text(), mark);
    // The mark is never taken for a value.
    QVERIFY(model.text(QStringLiteral("locked")).isEmpty());
    // On the way out the mark comes back, and neither swap may count as an edit: the form is still
    // clean afterwards.
    view.setEditing(false);
    QCOMPARE(open->text(), mark);
    QVERIFY(!model.isDirty());
}

// Checks the order twice: as the view reports it, and as Qt's own focus chain has it. The two are
// separate, so a list in the right order does not yet prove that Tab follows it.
void TestVdFormView::keyboardOrder()
{
    VDFormModel model;
    VDFormView view(formSet({formField(QStringLiteral("a")), formField(QStringLiteral("b"), VDFormFieldKind::phone),
                             formField(QStringLiteral("c"), VDFormFieldKind::multiLine)}),
                    &model);
    view.setEditing(true);
    view.show();
    const QList<QWidget *> order = view.focusOrder();
    QCOMPARE(order.size(), 3);
    // The entries are the inner inputs that take the keys, not the editors around them; for the
    // phone field that is the number, not its code.
    QCOMPARE(order.at(0), view.editorAs<textfields::VDTextField>(QStringLiteral("a"))->input());
    QCOMPARE(order.at(1), view.editorAs<PhonecodeTextfield>(QStringLiteral("b"))->field()->input());
    QCOMPARE(order.at(2), view.editorAs<textfields::VDTextField>(QStringLiteral("c"))->input());
    // Tab goes from each to the next, whatever widgets lie between them.
    for (int i = 1; i < order.size(); ++i) {
        // The focus chain also holds widgets that Tab does not stop at. The loop passes over
        // these, so the comparison fails only when another stop lies between two fields or the
        // order is wrong.
        QWidget *next = order.at(i - 1)->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, order.at(i));
    }
}

// Lays out the same two fields once in each direction and compares where they start. The fields
// have to share a line for this: stacked, both would start at the same x and neither comparison
// could hold.
void TestVdFormView::rightToLeft()
{
    const auto positions = [](Qt::LayoutDirection direction) {
        // The model and the view live inside the lambda and are gone when it returns, so plain
        // numbers are handed out instead of widgets.
        VDFormModel model;
        VDFormView view(formSet({formField(QStringLiteral("first")), formField(QStringLiteral("second"))}), &model);
        view.setLayoutDirection(direction);
        view.resize(1300, 600);
        view.show();
        // Showing the view leaves layout work in the event queue; positions read before it is done
        // could be stale.
        QCoreApplication::processEvents();
        const QWidget *first = view.editor(QStringLiteral("first"));
        const QWidget *second = view.editor(QStringLiteral("second"));
        // mapTo() gives positions in the view's coordinates. An editor's own x() is relative to
        // its cell and could be the same for both fields.
        return std::pair{first->mapTo(&view, QPoint()).x(), second->mapTo(&view, QPoint()).x()};
    };
    const auto [ltrFirst, ltrSecond] = positions(Qt::LeftToRight);
    QVERIFY(ltrFirst < ltrSecond);
    const auto [rtlFirst, rtlSecond] = positions(Qt::RightToLeft);
    QVERIFY(rtlFirst > rtlSecond);
}

// The first section has three columns, where wide and slim divide the room 5 to 2 and narrow keeps
// a set width, with below on a line of its own. Three untitled sections of one field each follow,
// to compare widths with a spare share and without.
void TestVdFormView::fixedColumnsAndShares()
{
    VDFormField wide = formField(QStringLiteral("wide"));
    wide.style.stretch = 5;
    VDFormField slim = formField(QStringLiteral("slim"));
    slim.style.stretch = 2;
    // The number of columns belongs to the section but is carried by its first field, so moving
    // another field to the front would lose it.
    wide.style.sectionColumns = 3;
    VDFormField narrow = formField(QStringLiteral("narrow"));
    narrow.style.narrow = true;
    VDFormField below = formField(QStringLiteral("below"));
    below.style.wide = true;
    VDFormField half = formField(QStringLiteral("half"));
    half.style.sectionColumns = 1;
    // One column and one spare share split the line in two equal parts: the field fills the first
    // and the second stays empty.
    half.style.sectionSpare = 1;
    VDFormField past = formField(QStringLiteral("past"));
    past.style.sectionColumns = 1;
    VDFormFieldSet set = formSet({wide, slim, narrow, below});
    // The empty braces leave the title function unset, which makes this a section without a title.
    set.sections.append(VDFormSection{{}, {half}});
    set.sections.append(VDFormSection{{}, {past}});
    set.sections.append(VDFormSection{{}, {formField(QStringLiteral("untitled"))}});
    VDFormModel model;
    VDFormView view(set, &model, nullptr, VDFormStyle::dialog());
    view.resize(1000, 900);
    view.show();
    QCoreApplication::processEvents();
    // The editor's parent is its cell, which also holds the caption. Widths and positions are
    // compared between cells, so the editor's own margins play no part.
    const auto cellOf = [&view](const char *key) { return view.editor(QLatin1String(key))->parentWidget(); };
    const auto top = [&view](const QWidget *cell) { return cell->mapTo(&view, QPoint()).y(); };
    // A row's fields share its line, in their columns' shares; the narrow one keeps the narrow width.
    QCOMPARE(top(cellOf("slim")), top(cellOf("wide")));
    QCOMPARE(top(cellOf("narrow")), top(cellOf("wide")));
    QCOMPARE(cellOf("narrow")->width(), VDFormStyle::dialog().narrowWidth);
    // At 5 to 2, twice the wide width equals five times the slim one. The slack allows for whole
    // pixels: 500 and 201 give 1000 against 1005, a difference of 5.
    QVERIFY(qAbs(cellOf("wide")->width() * 2 - cellOf("slim")->width() * 5) < 10);
    QVERIFY(top(cellOf("below")) > top(cellOf("wide")));
    // The spare share leaves the rest of a row empty, at its end.
    QVERIFY(qAbs(cellOf("half")->width() * 2 - cellOf("below")->width()) < 2 * VDFormStyle::dialog().fieldGap);
    // With no spare share, past fills its line and ends up as wide as below.
    QVERIFY(top(cellOf("past")) > top(cellOf("half")));
    QCOMPARE(cellOf("past")->width(), cellOf("below")->width());
    // The empty share is at the row's end: the right, or the left when mirrored.
    const auto left = [&view](const QWidget *cell) { return cell->mapTo(&view, QPoint()).x(); };
    // The point at width() lies just past the last pixel; both cells are measured this way, so
    // their edges can be compared exactly.
    const auto right = [&view](const QWidget *cell) { return cell->mapTo(&view, QPoint(cell->width(), 0)).x(); };
    QCOMPARE(left(cellOf("half")), left(cellOf("below")));
    // The direction changes while the view is on screen and the layout follows later, so the first
    // check after it waits. Then half and below meet at their right edges, and the empty share
    // lies to the left of half.
    view.setLayoutDirection(Qt::RightToLeft);
    QTRY_COMPARE(right(cellOf("half")), right(cellOf("below")));
    QVERIFY(left(cellOf("half")) > left(cellOf("below")));
    // No tab bar in a dialog, and no heading over a section without a title.
    QVERIFY(!view.sectionTabs());
    QList<QLabel *> shownHeadings;
    // Looks at direct children of the grid, so the captions inside the cells do not count as
    // headings. Of the four sections just one has a title, which leaves one label.
    for (QLabel *label : view.grid()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (!label->isHidden())
            shownHeadings.append(label);
    QCOMPARE(shownHeadings.size(), 1);
    QCOMPARE(shownHeadings.first()->text(), QStringLiteral("Section"));
}

// Gives each field an option of its own in the dialog style. The fields are not independent: what
// is typed into name decides whether tax is shown.
void TestVdFormView::dialogFields()
{
    VDFormField name = formField(QStringLiteral("name"));
    name.style.labelInside = true;
    // Runs on the text before the model gets it: the keys "ae" arrive as "AE", which is also the
    // value that tax waits for.
    name.formatters = {[](const QString &text) { return text.toUpper(); }};
    VDFormField site = formField(QStringLiteral("site"));
    site.prefix = [] { return QStringLiteral("https://"); };
    VDFormField tax = formField(QStringLiteral("tax"));
    // Asks the model and not the editor, so a value written by code shows or hides the field just
    // as a typed one does.
    tax.shownWhen = [](const VDFormModel &model) { return model.text(QStringLiteral("name")) == QStringLiteral("AE"); };
    VDFormField own = formField(QStringLiteral("own"), VDFormFieldKind::widget);
    // The button gets the parent passed in, and with it Qt's ownership: it is deleted together
    // with that parent.
    own.make = [](VDFormWidgetEditor &, QWidget *parent) { return new QPushButton(QStringLiteral("Own"), parent); };
    VDFormField toggle = formField(QStringLiteral("toggle"), VDFormFieldKind::toggle);
    toggle.style.labelInside = true;
    VDFormField bounded = formField(QStringLiteral("bounded"));
    bounded.maxLength = 3;
    VDFormModel model;
    VDFormView view(formSet({name, site, tax, own, toggle, bounded}), &model, nullptr, VDFormStyle::dialog());
    view.setEditing(true);
    view.show();
    auto *nameField = view.editorAs<textfields::VDTextField>(QStringLiteral("name"));
    // The label is the field's own: no caption over it.
    const auto captions = [&view](const QString &key) {
        // Looks at direct children of the cell only, so a label within the field itself, such as a
        // prefix, is not taken for a caption.
        QStringList shown;
        for (QLabel *label : view.editor(key)->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (!label->isHidden())
                shown.append(label->text());
        return shown;
    };
    QVERIFY(captions(QStringLiteral("name")).isEmpty());
    QCOMPARE(captions(QStringLiteral("site")), QStringList{QStringLiteral("site")});
    QTest::keyClicks(nameField->input(), QStringLiteral("ae"));
    QCOMPARE(model.text(QStringLiteral("name")), QStringLiteral("AE"));
    QStringList siteTexts;
    for (const QLabel *label : view.editor(QStringLiteral("site"))->findChildren<QLabel *>())
        siteTexts.append(label->text());
    QVERIFY(siteTexts.contains(QStringLiteral("https://")));
    // A field shown by a rule follows the model both ways.
    QVERIFY(view.isShown(QStringLiteral("tax")));
    model.writeText(QStringLiteral("name"), QStringLiteral("IN"));
    // Asked right after the write with no event loop in between, so the rule has to be applied
    // before writeText() returns.
    QVERIFY(!view.isShown(QStringLiteral("tax")));
    QCOMPARE(view.editorAs<QPushButton>(QStringLiteral("own"))->text(), QStringLiteral("Own"));
    // The limit is passed on to the line edit, so Qt itself refuses a fourth character.
    QCOMPARE(view.editorAs<textfields::VDTextField>(QStringLiteral("bounded"))->lineEdit()->maxLength(), 3);
    // A switch whose label is its own has it beside it, and the switch takes the dialog's width.
    QWidget *toggleRow = view.editor(QStringLiteral("toggle"));
    QCOMPARE(toggleRow->findChild<QLabel *>()->text(), QStringLiteral("toggle"));
    toggleRow->findChild<CustomSwitchWidget *>()->click();
    QVERIFY(model.isOn(QStringLiteral("toggle")));
}

// Locking and highlighting are laid over a form that is being edited, and taking them off again
// has to give back the state from before without another setEditing() call.
void TestVdFormView::lockAndHighlight()
{
    VDFormField name = formField(QStringLiteral("name"));
    name.style.glows = true;
    VDFormModel model;
    VDFormView view(formSet({name, formField(QStringLiteral("choice"), VDFormFieldKind::choice)}), &model, nullptr,
                    VDFormStyle::dialog());
    view.setEditing(true);
    auto *field = view.editorAs<textfields::VDTextField>(QStringLiteral("name"));
    view.setLocked(true);
    QVERIFY(!field->isFieldEnabled());
    // A choice has its text field two steps down, inside its suggestions, and the lock has to
    // reach that one too.
    QVERIFY(!view.editorAs<VDFormChoiceField>(QStringLiteral("choice"))->suggestions()->field()->isFieldEnabled());
    view.setLocked(false);
    QVERIFY(field->isFieldEnabled());
    // Enabled and writable are separate states; a field that came back enabled but read-only would
    // pass the check above and still take no text.
    QVERIFY(!field->lineEdit()->isReadOnly());
    // With glows set, the glow sits directly around the field, so the parent is the glow here and
    // not the cell as in the other tests.
    auto *glow = qobject_cast<WidgetGlow *>(field->parentWidget());
    QVERIFY(glow);
    // An unlit glow is still there but fully transparent, so switching the highlight changes its
    // colour and not the widgets.
    QCOMPARE(glow->params().glowColor.alpha(), 0);
    view.setHighlighted(QStringLiteral("name"), true);
    QCOMPARE(glow->params().glowColor, styles().colors().errorColor);
    view.setHighlighted(QStringLiteral("name"), false);
    QCOMPARE(glow->params().glowColor.alpha(), 0);
}

// Runs two choice fields with the same options and the same loaded value side by side; the one
// difference is typedChoice, so a different outcome comes from that flag.
void TestVdFormView::typedChoice()
{
    VDFormField fixed = formField(QStringLiteral("fixed"), VDFormFieldKind::choice);
    fixed.options = colours;
    VDFormField typed = formField(QStringLiteral("typed"), VDFormFieldKind::choice);
    typed.options = colours;
    typed.typedChoice = true;
    VDFormModel model;
    model.load({{QStringLiteral("fixed"), QStringLiteral("g")}, {QStringLiteral("typed"), QStringLiteral("g")}});
    VDFormView view(formSet({fixed, typed}), &model);
    view.setEditing(true);
    // Returns the text field inside the choice's editor, which is where a user would type.
    const auto text = [&view](const char *key) {
        return view.editorAs<VDFormChoiceField>(QLatin1String(key))->suggestions()->field();
    };
    // A text that names no option is no value of a plain choice; a typed one takes it.
    text("fixed")->setText(QStringLiteral("Teal"));
    text("typed")->setText(QStringLiteral("Teal"));
    // "Teal" is not among the options and so has no key: the plain choice keeps the loaded "g",
    // while the typed one stores the text itself.
    QCOMPARE(model.text(QStringLiteral("fixed")), QStringLiteral("g"));
    QCOMPARE(model.text(QStringLiteral("typed")), QStringLiteral("Teal"));
    // Picking from the list still works in a typed choice, and stores the key "r" rather than the
    // text "Red".
    view.editorAs<VDFormChoiceField>(QStringLiteral("typed"))->choose(colours.at(0));
    QCOMPARE(model.text(QStringLiteral("typed")), QStringLiteral("r"));
    model.writeText(QStringLiteral("typed"), QStringLiteral("Teal"));
    // Locking must not lose a value that has no option: there is no label to look up, so the
    // stored text itself has to stay on display.
    view.setLocked(true);
    QCOMPARE(text("typed")->text(), QStringLiteral("Teal"));
}

// Sets and reads a phone value as its two parts, next to the joined string in the model. Code and
// number are joined with one space, and changing either part must leave the other as it was.
void TestVdFormView::phoneParts()
{
    VDFormField phone = formField(QStringLiteral("phone"), VDFormFieldKind::phone);
    phone.style.labelInside = true;
    phone.rule = [](const QVariant &value) -> std::optional<QString> {
        // The type is spelled out because the two branches of ?: need a common one, and QString
        // and nullopt have none.
        return value.toString().isEmpty() ? std::optional<QString>(QStringLiteral("Required")) : std::nullopt;
    };
    VDFormModel model;
    VDFormView view(formSet({phone}), &model, nullptr, VDFormStyle::card());
    view.setEditing(true);
    // A card's form does not scroll and has no tabs.
    QVERIFY(!view.scrollArea() && !view.sectionTabs());
    // Searches the children as well, which would find a scroll area that scrollArea() does not
    // report.
    QVERIFY(!view.findChild<QScrollArea *>());
    auto *field = view.editorAs<PhonecodeTextfield>(QStringLiteral("phone"));
    // Set apart, the code and the number show as they are and make the value.
    view.setPhoneParts(QStringLiteral("phone"), QStringLiteral("+254"), QStringLiteral("700000000"));
    // This test never calls setPhoneCodes(), so the code has to be kept as it was passed and
    // cannot depend on being found in a list.
    QCOMPARE(view.phoneCode(QStringLiteral("phone")), QStringLiteral("+254"));
    QCOMPARE(view.phoneNumber(QStringLiteral("phone")), QStringLiteral("700000000"));
    QCOMPARE(field->field()->text(), QStringLiteral("700000000"));
    QCOMPARE(model.text(QStringLiteral("phone")), QStringLiteral("+254 700000000"));
    // A new code keeps the number; the user's number reaches the model.
    view.setPhoneParts(QStringLiteral("phone"), QStringLiteral("+91"), view.phoneNumber(QStringLiteral("phone")));
    QCOMPARE(model.text(QStringLiteral("phone")), QStringLiteral("+91 700000000"));
    field->field()->setText(QStringLiteral("98200"));
    // The typed number replaces the old one whole, behind the code "+91" that was set last.
    QCOMPARE(model.text(QStringLiteral("phone")), QStringLiteral("+91 98200"));
    QCOMPARE(view.phoneNumber(QStringLiteral("phone")), QStringLiteral("98200"));
}

// A screen's own widget is placed as it is and reaches the model; an embedded form has
// no scroll area nor tabs; a section without a title shows no heading; a section's fixed columns
// hold whatever the width, their shares taken from the first row.
void TestVdFormView::embeddedWithOwnEditorsAndFixedColumns()
{
    // The screen's own input: it starts from the form's value and tells the form what is typed.
    VDFormModel model;
    model.load({{QStringLiteral("own"), QStringLiteral("first")}});
    VDFormField own = formField(QStringLiteral("own"), VDFormFieldKind::widget);
    // Called with the form's editor object and the parent for the new widget. It reads the model
    // for the starting text, so the value has to be loaded before the view builds its editors.
    own.make = [&model](VDFormWidgetEditor &editor, QWidget *parent) -> QWidget * {
        auto *input = new QLineEdit(model.text(editor.field().key), parent);
        // textEdited is sent for typing but not for setText(), so text set by code does not come
        // back as an edit. The editor is also the connection's context: once it is destroyed the
        // lambda is no longer called, and its reference is not used again.
        QObject::connect(input, &QLineEdit::textEdited, &editor, [&editor](const QString &text) { editor.take(text); });
        return input;
    };
    own.style.stretch = 3;
    // Two columns in this section and three in the next, each set on the first field. With a
    // column width of 2000 in a view of 900 they would otherwise collapse into one.
    own.style.sectionColumns = 2;
    VDFormField plain = formField(QStringLiteral("plain"));
    VDFormField first = formField(QStringLiteral("a"));
    first.style.sectionColumns = 3;
    VDFormFieldSet set;
    set.sections = {VDFormSection{{}, {own, plain}},
                    VDFormSection{[] { return QStringLiteral("Links"); },
                                  {first, formField(QStringLiteral("b")), formField(QStringLiteral("c"))}}};
    VDFormStyle style = VDFormStyle::defaults();
    style.embedded = true;
    style.columnWidth = 2000; // one column, were the sections' own not fixed
    VDFormView view(set, &model, nullptr, style);
    view.setEditing(true);
    view.resize(900, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!view.scrollArea());
    QVERIFY(!view.sectionTabs());
    // With no scroll area in between, the grid is a direct child of the view.
    QCOMPARE(view.grid()->parentWidget(), &view);

    // Gives back the very widget that make returned, so it can be asked for by its own type.
    auto *input = view.editorAs<QLineEdit>(QStringLiteral("own"));
    QVERIFY(input);
    QCOMPARE(input->text(), QStringLiteral("first"));
    input->setFocus();
    // The text is selected so that typing replaces it; otherwise the old "first" would stay in the
    // value.
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("typed"));
    QCOMPARE(model.text(QStringLiteral("own")), QStringLiteral("typed"));

    QStringList headings;
    // This search goes through the cells too, so captions turn up as well. Headings are picked out
    // by their pixel size, which works as long as no visible caption uses the same size.
    for (QLabel *label : view.grid()->findChildren<QLabel *>())
        if (label->isVisibleTo(&view) && label->font().pixelSize() == style.sectionTextSize)
            headings << label->text();
    QCOMPARE(headings, QStringList{QStringLiteral("Links")});
    // Own and plain side by side, three to one; the links three in a row.
    QWidget *ownCell = view.editor(QStringLiteral("own"))->parentWidget();
    QWidget *plainCell = view.editor(QStringLiteral("plain"))->parentWidget();
    QTRY_COMPARE(ownCell->y(), plainCell->y());
    // The shares are three to one, but the test asks for more than two to one, which leaves room
    // for gaps: 600 and 200 pass, as 600 is over 400.
    QVERIFY(ownCell->width() > 2 * plainCell->width());
    QWidget *a = view.editor(QStringLiteral("a"))->parentWidget();
    QWidget *c = view.editor(QStringLiteral("c"))->parentWidget();
    // The first and the third link on the same line mean that all three columns are in use.
    QCOMPARE(a->y(), c->y());
    QVERIFY(c->x() > a->x());
}

namespace {
// Taps the tab of that index, counted from the bar's start (its right in a mirrored bar).
void tapTab(QWidget *bar, int index, int count)
{
    // Turns the index into a place counted from the left: in a mirrored bar of three, index 0 lies
    // in slot 2.
    const int slot = bar->isRightToLeft() ? count - 1 - index : index;
    // Aims at the middle of the slot, which takes the tabs to be equally wide and count to be
    // their true number. In a bar 300 wide with three tabs, slot 0 gives 300 * 1 / 6 = 50 and slot
    // 2 gives 300 * 5 / 6 = 250. Multiplying before dividing keeps the rounding below one pixel.
    const QPoint at(bar->width() * (2 * slot + 1) / (2 * count), bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
}
} // namespace

// A tabs field writes the tapped option's value while the form is edited and keeps its value
// outside editing; its rule is checked with the others; the keyboard passes it by.
void TestVdFormView::tabsTakeATapWhileEditing()
{
    VDFormField tabs = formField(QStringLiteral("colour"), VDFormFieldKind::tabs);
    tabs.options = colours;
    tabs.rule = [](const QVariant &value) -> std::optional<QString> {
        if (value.toString() == QLatin1String("r"))
            return QStringLiteral("Not red");
        return std::nullopt;
    };
    VDFormModel model;
    model.load({{QStringLiteral("colour"), QStringLiteral("g")}});
    VDFormView view(formSet({formField(QStringLiteral("before")), tabs, formField(QStringLiteral("after"))}), &model);
    view.resize(900, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget *bar = view.editor(QStringLiteral("colour"));
    // Holds the index of the selected tab, so the bar can be checked apart from the model.
    auto *selected = bar->findChild<VDTabController *>();
    // The form is not being edited yet, so this tap on "r" must change neither the model nor the
    // selected tab.
    tapTab(bar, 0, 3);
    QCOMPARE(model.text(QStringLiteral("colour")), QStringLiteral("g"));
    QCOMPARE(selected->index(), 1);
    view.setEditing(true);
    // The same tap again, now with editing on, shows that the first one was held back by the state
    // and did not just miss the tab.
    tapTab(bar, 0, 3);
    QCOMPARE(model.text(QStringLiteral("colour")), QStringLiteral("r"));
    QVERIFY(model.isDirty());
    // "r" can be chosen even though the rule rejects it: the rule speaks up when the form is
    // checked, not when the tab is tapped.
    QVERIFY(!model.validate());
    QCOMPARE(model.message(QStringLiteral("colour")), QStringLiteral("Not red"));
    // Written by code, so this time the bar has to follow the model: "b" is the third option,
    // index 2, and it satisfies the rule.
    model.writeValue(QStringLiteral("colour"), QStringLiteral("b"));
    QCOMPARE(selected->index(), 2);
    QVERIFY(model.validate());
    const QList<QWidget *> order = view.focusOrder();
    // Three fields but two stops, the text fields before and after the tabs.
    QCOMPARE(order.size(), 2);
    QCOMPARE(order.last(), view.editorAs<textfields::VDTextField>(QStringLiteral("after"))->input());
}

// Both rows expect the same gaps and widths; what differs between them is the side on which the
// caption stands.
void TestVdFormView::stackedFieldsInPairs_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// A section of one column, as a side column lays it out: a paired field sits the pair gap
// above the next, others the row gap; the form keeps its width, captions stand at the start.
void TestVdFormView::stackedFieldsInPairs()
{
    QFETCH(Qt::LayoutDirection, direction);
    VDFormField to = formField(QStringLiteral("to"), VDFormFieldKind::multiLine);
    // The flag affects the gap below this field: 14 down to cc, while the field above it stays 18
    // away.
    to.style.paired = true;
    VDFormField tabs = formField(QStringLiteral("tabs"), VDFormFieldKind::tabs);
    tabs.options = colours;
    tabs.style.sectionColumns = 1;
    VDFormFieldSet set = formSet({tabs, to, formField(QStringLiteral("cc")), formField(QStringLiteral("notes"))});
    // Takes away the title that formSet() gave the section, so the fields are stacked with no
    // heading over them.
    set.sections.first().title = {};
    VDFormStyle style = VDFormStyle::defaults();
    style.width = 300;
    style.rowGap = 18;
    style.pairGap = 14;
    style.labelUiFont = true;
    style.sectionTabs = false;
    // Narrower than the form's 300, so the bar does not fill its column.
    style.tabsWidth = 200;
    VDFormModel model;
    VDFormView view(set, &model, nullptr, style);
    view.setLayoutDirection(direction);
    // Asks for a width of 900, but the style's 300 has to win, as the first check after showing
    // the view tells.
    view.resize(900, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.width(), 300);
    QCOMPARE(view.editor(QStringLiteral("tabs"))->width(), 200);
    const auto cell = [&view](const char *key) { return view.editor(QLatin1String(key))->parentWidget(); };
    // Measures from the bottom edge of the upper cell to the top of the lower one, both in the
    // view's coordinates. The order of the arguments matters: swapped, the result would be
    // negative.
    const auto gapAfter = [&view](const QWidget *above, const QWidget *below) {
        return below->mapTo(&view, QPoint()).y() - above->mapTo(&view, QPoint(0, above->height())).y();
    };
    // Waits for the layout to settle; the gaps after it are read from the same finished layout and
    // need no waiting of their own.
    QTRY_COMPARE(gapAfter(cell("to"), cell("cc")), 14);
    QCOMPARE(gapAfter(cell("tabs"), cell("to")), 18);
    QCOMPARE(gapAfter(cell("cc"), cell("notes")), 18);
    // Every field spans the column; its caption stands at the column's start.
    QCOMPARE(cell("to")->width(), cell("notes")->width());
    auto *caption = cell("tabs")->findChild<QLabel *>();
    QVERIFY(caption && caption->isVisible());
    QCOMPARE(caption->layoutDirection(), direction);
    // Qt mirrors a plain AlignLeft in a right-to-left widget. visualAlignment() works out the side
    // that is really used, so a caption left at AlignLeft counts as standing at the right there.
    const Qt::Alignment start = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    QVERIFY(QStyle::visualAlignment(direction, caption->alignment()) & start);
}

// Creates the application that the widgets need and runs the test slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVdFormView)
#include "test_vd_form_view.moc"

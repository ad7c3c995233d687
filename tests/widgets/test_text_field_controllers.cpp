/*
 * Checks how text fields split, draw, copy and remove email addresses, how styled text parts are
 * coloured and hovered, how a field selects its text on focus, and how a list scrolls to a tile.
 * The parsing and removal tests are tables over plain strings. The drawing tests read the formats
 * a highlighter left on a document, and the hover, focus and scroll tests need a shown window,
 * because they depend on real layout and focus. Hover is simulated by sending events straight to
 * the viewport, and the tests then look at the resulting pop-up or the recorded callbacks.
 */
#include "constants/app_styles.h"
#include "functions/plain_text_hit.h"
#include "functions/tile_auto_scroll.h"
#include "widgets/base/textfields/auto_select_text_field.h"
#include "widgets/base/textfields/multi_emails_chip_layer.h"
#include "widgets/base/textfields/multi_emails_text_field_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/textfields/styleable_text_field_controller.h"

#include <QClipboard>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>

using Kind = MultiEmailsTextFieldController::WordKind;

namespace {

QString describe(const QString &text)
{
    QStringList parts;
    for (const auto &word : MultiEmailsTextFieldController::words(text)) {
        const char *kind = word.kind == Kind::email ? "chip" : (word.kind == Kind::invalid ? "bad" : "typing");
        parts << text.mid(word.start, word.length) + ":" + kind;
    }
    return parts.join(' ');
}

// The formats the highlighter put on the document's first block.
QList<QTextLayout::FormatRange> formatsOf(QTextDocument &document, int block = 0)
{
    // Highlighter formats sit in the block's layout and not in the document's own character
    // formats. The list is a copy, so fetch it again after each new highlighting pass.
    return document.findBlockByNumber(block).layout()->formats();
}

// The event is handled before this returns, and the real cursor does not move. With no button
// held, Qt delivers a move only to a widget that has mouse tracking on, so the viewport must have
// it.
void moveTo(QWidget *viewport, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
}

// The tile of the open chip pop-up with that title.
VDDropDownTile *popUpTile(const MultiEmailsChipLayer *layer, const QString &title)
{
    // No pop-up and no matching tile both give null, so callers verify the result before clicking
    // it.
    if (!layer->popUp())
        return nullptr;
    for (auto *tile : layer->popUp()->findChildren<VDDropDownTile *>()) {
        if (tile->entity().title == title)
            return tile;
    }
    return nullptr;
}

} // namespace

// Qt Test runs these slots in the order of declaration and pairs each _data slot with the test of
// the same name.
class TestTextFieldControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emailWords_data();
    void emailWords();
    void removeEmail_data();
    void removeEmail();
    void emailsAreDrawnAsChipsAndInvalidWordsUnderlined();
    void copyEmailPutsItOnTheClipboard();
    void chipPopUpActsOnItsOwnChip();
    void styleableRulesColourTheirParts();
    void styleableRulesHearEnterAndExit();
    void autoSelectOnFocus();
    void autoScrollKeepsTheTileInTheBox();
};

void TestTextFieldControllers::emailWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::newRow("empty") << ""
                           << "";
    // Even a complete address is not yet a chip while nothing follows it, since the user may still
    // be adding to it.
    QTest::newRow("an address being typed stays plain") << "ann@vtx.io"
                                                        << "ann@vtx.io:typing";
    QTest::newRow("white space finishes it") << "ann@vtx.io "
                                             << "ann@vtx.io:chip";
    // The space after "ann" ends that word, so it is judged and found bad; the last word is still
    // open.
    QTest::newRow("a word without @") << "ann bob@vtx.io"
                                      << "ann:bad bob@vtx.io:typing";
    QTest::newRow("last word per line") << "a@b.co c@d.org\nbad e@f.net"
                                        << "a@b.co:chip c@d.org:typing bad:bad e@f.net:typing";
    // Quotes do not protect a space, so the quoted address falls into two bad words. An address in
    // brackets is accepted as the host, but a host without a dot is not.
    QTest::newRow("quoted local part and IP host") << "\"a b\"@x.io x@[10.0.0.1] y@host "
                                                   << "\"a:bad b\"@x.io:bad x@[10.0.0.1]:chip y@host:bad";
    QTest::newRow("one-letter top level") << "a@b.c d"
                                          << "a@b.c:bad d:typing";
}

void TestTextFieldControllers::emailWords()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QCOMPARE(describe(text), words);
}

void TestTextFieldControllers::removeEmail_data()
{
    // Removal works by position and then tidies the ends: the result has no leading white space
    // and closes with one space, unless nothing is left.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chip"); // index among the chips
    QTest::addColumn<QString>("result");
    QTest::newRow("the only address") << "ann@vtx.io " << 0 << "";
    QTest::newRow("inside another address") << "bob@vtx.io ob@vtx.io " << 1 << "bob@vtx.io ";
    // The chip at offset 14 goes and the equal one at offset 0 stays. Both spaces around the gap
    // remain, and a space is added after "c", which finishes that word.
    QTest::newRow("the second of two equal ones") << "a@x.io b@x.io a@x.io c" << 2 << "a@x.io b@x.io  c ";
    // The line break left at the front goes too, so the second address moves up to the first line.
    QTest::newRow("first of two lines") << "a@x.io \nb@x.io " << 0 << "b@x.io ";
}

void TestTextFieldControllers::removeEmail()
{
    QFETCH(QString, text);
    QFETCH(int, chip);
    QFETCH(QString, result);
    QList<MultiEmailsTextFieldController::Word> chips;
    // The table's index skips bad and unfinished words, so only finished addresses are collected
    // here.
    for (const auto &word : MultiEmailsTextFieldController::words(text)) {
        if (word.kind == Kind::email)
            chips.append(word);
    }
    QVERIFY(chip < chips.size());
    // One character past the start is inside the word, and the lookup must still return the whole
    // word with its true start.
    const auto found = MultiEmailsTextFieldController::emailAt(text, chips.at(chip).start + 1);
    QCOMPARE(found, std::optional(chips.at(chip)));
    QCOMPARE(MultiEmailsTextFieldController::removeEmail(text, chips.at(chip)), result);
}

void TestTextFieldControllers::emailsAreDrawnAsChipsAndInvalidWordsUnderlined()
{
    QTextDocument document;
    auto *controller = new MultiEmailsTextFieldController(&document);
    document.setPlainText(QStringLiteral("ann@vtx.io nope bob"));
    // Runs the highlighter at once, so the formats can be read without waiting for the event loop.
    controller->rehighlight();
    const auto formats = formatsOf(document);
    // There are three words but two formats: the chip covers 0 to 9, "nope" covers 11 to 14, and
    // "bob" is still being typed and stays plain.
    QCOMPARE(formats.size(), 2);
    QCOMPARE(formats.at(0).start, 0);
    QCOMPARE(formats.at(0).length, 10);
    QVERIFY(formats.at(0).format.background().style() != Qt::NoBrush);
    QCOMPARE(formats.at(1).start, 11);
    QCOMPARE(formats.at(1).length, 4);
    QCOMPARE(formats.at(1).format.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(formats.at(1).format.underlineColor(), styles().colors().invalidWordColor);
}

void TestTextFieldControllers::copyEmailPutsItOnTheClipboard()
{
    MultiEmailsTextFieldController::copyEmail(QStringLiteral("ann@vtx.io"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ann@vtx.io"));
}

void TestTextFieldControllers::chipPopUpActsOnItsOwnChip()
{
    QWidget window;
    window.resize(420, 200);
    auto *edit = new QPlainTextEdit(&window);
    edit->setGeometry(10, 10, 400, 60);
    // The same address twice: the pop-up must act on the hovered one.
    edit->setPlainText(QStringLiteral("a@x.io b@x.io a@x.io c"));
    auto *layer = MultiEmailsChipLayer::attach(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Indexes 0 to 2 are the addresses, at offsets 0, 7 and 14; index 3 is the unfinished "c".
    // These offsets belong to the text as it is now and are reused after the removal below.
    const auto chips = MultiEmailsTextFieldController::words(edit->toPlainText());
    QWidget *viewport = edit->viewport();

    moveTo(viewport, layer->chipRect(chips.at(2)).center());
    QVERIFY(layer->popUp());
    QCOMPARE(layer->popUpChip(), std::optional(chips.at(2)));
    QVERIFY(layer->popUp()->geometry().top()
            >= edit->mapTo(&window, layer->chipRect(chips.at(2)).bottomLeft()).y() + 18);
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(layer->popUp()->graphicsEffect())); // raised above the field
    // Going straight from one chip to another must move the pop-up to the new chip, without a stop
    // on empty space in between.
    moveTo(viewport, layer->chipRect(chips.at(1)).center());
    QCOMPARE(layer->popUpChip(), std::optional(chips.at(1)));
    moveTo(viewport, layer->chipRect(chips.at(2)).center());

    VDDropDownTile *remove = popUpTile(layer, QStringLiteral("Remove"));
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(edit->toPlainText(), QStringLiteral("a@x.io b@x.io  c "));
    QVERIFY(!layer->popUpChip());

    // Chip 1 lies before the removed text, so its offset 7 still holds. Chip 2 may no longer be
    // used.
    moveTo(viewport, layer->chipRect(chips.at(1)).center());
    // Empties the clipboard so that the address found afterwards can only come from this click.
    QGuiApplication::clipboard()->clear();
    VDDropDownTile *copy = popUpTile(layer, QStringLiteral("Copy"));
    QVERIFY(copy);
    QTest::mouseClick(copy, Qt::LeftButton);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("b@x.io"));

    moveTo(viewport, QPoint(viewport->width() - 2, viewport->height() - 2)); // off the chip and its pop-up
    QVERIFY(!layer->popUp());
}

void TestTextFieldControllers::styleableRulesHearEnterAndExit()
{
    // The callbacks hold a reference to this list. It is declared before the window, so it is
    // destroyed after it and outlives the edit.
    QStringList heard;
    TextPartStyleDefinition tag;
    tag.pattern = QStringLiteral("#\\w+");
    tag.onEnter = [&heard] { heard << "enter tag"; };
    tag.onExit = [&heard] { heard << "exit tag"; };
    TextPartStyleDefinition mention;
    mention.pattern = QStringLiteral("@\\w+");
    mention.onEnter = [&heard] { heard << "enter mention"; };
    mention.onExit = [&heard] { heard << "exit mention"; };
    QWidget window;
    auto *edit = new QPlainTextEdit(&window);
    edit->setGeometry(0, 0, 400, 60);
    auto *controller = new StyleableTextFieldController(edit->document(), TextPartStyleDefinitions({tag, mention}));
    controller->trackHover(edit);
    // The tag covers offsets 4 to 7 and the mention 8 to 11. They touch, because \w+ stops at the
    // @, so the pointer can cross from one to the other without passing plain text.
    edit->setPlainText(QStringLiteral("see #poe@ann ok"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *viewport = edit->viewport();
    auto centreOf = [edit](int start, int length) { return PlainTextHit::rangeRect(edit, start, length).center(); };

    moveTo(viewport, centreOf(0, 3)); // plain text: nothing
    moveTo(viewport, centreOf(5, 1));
    moveTo(viewport, centreOf(6, 1)); // the same part: no repeat
    moveTo(viewport, centreOf(9, 1)); // straight into the next part
    // Plain text again, so the mention is left and nothing is entered.
    moveTo(viewport, centreOf(13, 2));
    moveTo(viewport, centreOf(4, 1));
    // Leaving the viewport must close the open part too; otherwise the last "exit tag" would be
    // missing.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    // Six entries from seven events: the first move and the repeat inside the tag add nothing,
    // while the step from tag to mention adds two, with the exit before the enter.
    QCOMPARE(heard, QStringList({"enter tag", "exit tag", "enter mention", "exit mention", "enter tag", "exit tag"}));
}

void TestTextFieldControllers::styleableRulesColourTheirParts()
{
    TextPartStyleDefinition tag;
    tag.pattern = QStringLiteral("#\\w+");
    tag.color = QColor(Qt::blue);
    TextPartStyleDefinition mention;
    mention.pattern = QStringLiteral("@\\w+");
    mention.weight = 700;
    QTextDocument document;
    // Only the tag rule is given at first, so "@ann" must stay unformatted until the rules are
    // replaced below.
    auto *controller = new StyleableTextFieldController(&document, TextPartStyleDefinitions({tag}));
    document.setPlainText(QStringLiteral("see #poe and @ann"));
    controller->rehighlight();
    auto formats = formatsOf(document);
    QCOMPARE(formats.size(), 1);
    QCOMPARE(formats.at(0).start, 4);
    QCOMPARE(formats.at(0).length, 4);
    QCOMPARE(formats.at(0).format.foreground().color(), QColor(Qt::blue));
    // Offset 5 is inside "#poe", which starts at 4; offset 0 is in "see", which no rule matches.
    QVERIFY(controller->ruleAt(5) != nullptr);
    QVERIFY(controller->ruleAt(0) == nullptr);

    // There is no rehighlight() call after this, so replacing the rules must refresh the formats
    // by itself. The mention "@ann" starts at 13.
    controller->updateStylesPattern(TextPartStyleDefinitions({tag, mention}));
    formats = formatsOf(document);
    QCOMPARE(formats.size(), 2);
    QCOMPARE(formats.at(1).start, 13);
    QCOMPARE(formats.at(1).format.fontWeight(), 700);
}

void TestTextFieldControllers::autoSelectOnFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *filled = AutoSelectTextField::withAutoSelect(new QLineEdit(QStringLiteral("SW-2400"), &window));
    auto *empty = AutoSelectTextField::withAutoSelect(new QLineEdit(&window));
    layout->addWidget(other);
    layout->addWidget(filled);
    layout->addWidget(empty);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget gets keyboard focus only in an active window.
    window.activateWindow();
    other->setFocus();
    filled->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(filled->selectedText(), QStringLiteral("SW-2400"));
    // Clears the first selection, so the next check cannot pass on what the Tab focus left behind.
    filled->deselect();
    other->setFocus();
    // A plain QLineEdit selects its text on Tab focus but not on mouse focus, so this is the case
    // that depends on withAutoSelect.
    filled->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(filled->selectedText(), QStringLiteral("SW-2400"));
    empty->setFocus();
    QTRY_VERIFY(empty->hasFocus());
    QVERIFY(!empty->hasSelectedText());
}

void TestTextFieldControllers::autoScrollKeepsTheTileInTheBox()
{
    QScrollArea box;
    box.setFixedSize(200, 300);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // With no spacing or margins, tile i starts at exactly 40 * i, and the 30 tiles make a content
    // 1200 high inside a box of 300.
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> tiles;
    for (int i = 0; i < 30; ++i) {
        auto *tile = new QWidget(content);
        tile->setFixedHeight(40);
        column->addWidget(tile);
        tiles.append(tile);
    }
    // The layout must be filled before this call, since the scroll area takes the content's size
    // from it. The area also takes ownership of the content.
    box.setWidget(content);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QScrollBar *bar = box.verticalScrollBar();

    TileAutoScroll::autoScrollTileInParentBox(&box, tiles.at(2), 8); // inside with room: stays
    QCOMPARE(bar->value(), 0);

    TileAutoScroll::autoScrollTileInParentBox(&box, tiles.at(20), 8); // below: near the bottom
    // The height is read from the viewport because a frame can make it smaller than the box. At
    // 298, for example, the tile's top lands at 0.975 * 258 = 251.55, rounded to 252, which leaves
    // 6 pixels below the tile.
    const int viewportHeight = box.viewport()->height();
    const int bottomTop = tiles.at(20)->mapTo(box.viewport(), QPoint(0, 0)).y();
    QCOMPARE(bottomTop, int(std::lround(0.975 * (viewportHeight - 40))));

    TileAutoScroll::autoScrollTileInParentBox(&box, tiles.at(5), 8); // above: near the top
    // Tile 5 starts at 200, above the part now in view. With a viewport of 298 its top lands at
    // 0.025 * 258 = 6.45, rounded to 6, so the bar stands at 194.
    QCOMPARE(tiles.at(5)->mapTo(box.viewport(), QPoint(0, 0)).y(), int(std::lround(0.025 * (viewportHeight - 40))));
}

QTEST_MAIN(TestTextFieldControllers)
#include "test_text_field_controllers.moc"

/*
 * Drives the product search field through an in-page search bar in a window and checks the outcome
 * on the "priceList" filters controller, which holds the pins, the search text and the category.
 * init() runs before each test function and each data row: it publishes the sample catalog and
 * empties the pins, and cleanup() clears the controller registry again, so tests don't see one
 * another's state. Widget tests build their bar with makeBar(), send clicks and keys to it, and
 * use the QTRY_ macros where an effect may need the event loop. bulkEditing() needs no window,
 * since it calls static functions that work on a text and a caret position.
 */
#include "catalog_screen_fixture.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/general/notification_model.h"
#include "functions/notification_stream.h"
#include "l10n/app_localizations.h"
#include "temporary_database.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/shared/products_filters/products_bulk_search_widget.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "widgets/shared/products_filters/products_search_field_widget.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The part code becomes the suggestion's text and the whole product travels along in the QVariant.
// The order of the products is kept, which matters to the tests that speak of the first
// suggestion.
QList<VDSearchSuggestion> suggestionsOf(const QList<ProductLocalModelV2> &products)
{
    QList<VDSearchSuggestion> out;
    for (const ProductLocalModelV2 &p : products)
        out.append({p.partcode, QVariant::fromValue(p)});
    return out;
}

// A tile without a title yields an empty string instead of being skipped, so index n of the result
// is still the n-th tile of the list.
QStringList rowTitles(VDInPageSearchBarWidget *bar)
{
    QStringList out;
    for (VDDropDownTile *t : bar->tiles())
        out << t->entity().title.value_or(QString());
    return out;
}

// Flattens the pins to "category:code" strings, in the map's order and then in pin order, so one
// comparison covers both the product and the category it was filed under. A category with an empty
// list adds nothing: {0: [], 1: [VR-E1]} gives just "1:VR-E1", so the result can't tell an empty
// category from an absent one.
QStringList pinnedCodes(const FiltersController::PinnedMap &pins)
{
    QStringList out;
    for (auto it = pins.cbegin(); it != pins.cend(); ++it)
        for (const auto &p : *it)
            out << QString::number(it.key()) + QLatin1Char(':') + p.partcode;
    return out;
}

} // namespace

// The product search field on a page that pins: rows with pins, the badge and its card, and the
// bulk search.
class TestProductsSearchField final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pinAndUnpinFromRows();
    void badgeAndPinnedCard();
    void bulkApplyPinsAndNamesUnknownCodes();
    void bulkEditing_data();
    void bulkEditing();
    void bulkListFollowsTheCaretWithinTheField();
    void fieldEndClosesItsOverlays();
    void categoryFollowsTheFirstSuggestion_data();
    void categoryFollowsTheFirstSuggestion();

private:
    // Looked up at each call and not kept in a member, because cleanup() clears the controller
    // registry between tests and a stored reference could outlive its controller.
    [[nodiscard]] FiltersController &filters() { return FiltersController::instance(QStringLiteral("priceList")); }
    ProductsInPageSearchBarWidget *makeBar(QWidget *window,
                                           std::function<void(const ProductLocalModelV2 &)> onCategorySwitched = {});

    TemporaryDatabase m_db;
    // Filled by the subscription made in init() and emptied there first, so its size counts the
    // notifications of the running test.
    QList<NotificationModel> m_notes;
};

void TestProductsSearchField::initTestCase()
{
    m_db.open();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestProductsSearchField::init()
{
    CatalogScreenFixture::publish(CatalogScreenFixture::sampleTree(), CatalogScreenFixture::sampleProducts());
    // Two categories, in step with the keys 0 and 1 of the pinned map set below.
    FiltersManagerController::instance().setCategoryCountSource([] { return 2; });
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    // Both categories are present with an empty list. badgeAndPinnedCard() later checks that
    // clearing returns to this shape and doesn't drop the keys.
    filters().setPinnedProducts(FiltersController::PinnedMap{{0, {}}, {1, {}}});
    m_notes.clear();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) { m_notes << n; });
}

void TestProductsSearchField::cleanup()
{
    NotificationStream::instance().reset();
    ControllerRegistry::clear();
}

// The bar becomes a child of the window, which deletes it, so callers keep a plain pointer that is
// valid as long as their window lives. An empty onCategorySwitched is fine for tests that don't
// watch the category.
ProductsInPageSearchBarWidget *
TestProductsSearchField::makeBar(QWidget *window, std::function<void(const ProductLocalModelV2 &)> onCategorySwitched)
{
    ProductsInPageSearchBarOptions options;
    options.onCategorySwitched = std::move(onCategorySwitched);
    options.pageLabel = QStringLiteral("Price List");
    options.parentFocusScope = window;
    options.allowPinning = true;
    options.suggestions = suggestionsOf(CatalogScreenFixture::sampleProducts());
    // The options are moved from here, so nothing may read them after this line.
    auto *bar = new ProductsInPageSearchBarWidget(std::move(options), window);
    bar->move(40, 80);
    return bar;
}

void TestProductsSearchField::pinAndUnpinFromRows()
{
    QWidget window;
    window.resize(900, 700);
    ProductsInPageSearchBarWidget *bar = makeBar(&window);
    window.show();
    window.activateWindow();
    // Qt gives keyboard focus to widgets of the active window, so focusInput() below has to wait
    // for the activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    VDInPageSearchBarWidget *kit = bar->bar();
    kit->field()->focusInput();
    QTRY_VERIFY(kit->isListShown());
    QTRY_COMPARE(kit->focusedIndex(), std::optional<int>(0));
    // With the highlight on row 0, `top` is the highlighted code and `first` is the one beneath
    // it. Both are kept as codes and not as indexes, because pinning reorders the rows.
    const QString top = rowTitles(kit).value(0);
    const QString first = rowTitles(kit).value(1);
    // Only the highlighted row offers its pin.
    QVERIFY(bar->field()->pinButton(top)->isVisibleTo(kit->suggestionList()));
    QVERIFY(!bar->field()->pinButton(first)->isVisibleTo(kit->suggestionList()));
    QTest::keyClick(kit->field()->lineEdit(), Qt::Key_Down);
    QTRY_VERIFY(bar->field()->pinButton(first)->isVisibleTo(kit->suggestionList()));
    QVERIFY(!bar->field()->pinButton(top)->isVisibleTo(kit->suggestionList()));

    // Pinning selects nothing: the page's search text stays, the product moves to the top.
    QTest::mouseClick(bar->field()->pinButton(first), Qt::LeftButton);
    QTRY_COMPARE(pinnedCodes(filters().pinnedProducts()).size(), 1);
    QVERIFY(!filters().searchText());
    QTRY_COMPARE(rowTitles(kit).value(0), first);
    QVERIFY(bar->field()->pinButton(first)->property("pinned").toBool());

    // A catalog reload replaces the pinned record; the row still unpins it by its code.
    QList<ProductLocalModelV2> reloaded = CatalogScreenFixture::sampleProducts();
    // Changes the model id and leaves the part code, so the pinned record and its reloaded twin
    // can be matched by code but not by id.
    for (ProductLocalModelV2 &p : reloaded)
        p.modelId += QStringLiteral("-new");
    bar->setSuggestions(suggestionsOf(reloaded));
    // The button is looked up anew on each try, as new suggestions may replace the rows. The first
    // operand keeps property() from being called on a null button.
    QTRY_VERIFY(bar->field()->pinButton(first) && bar->field()->pinButton(first)->property("pinned").toBool());
    QTest::mouseClick(bar->field()->pinButton(first), Qt::LeftButton);
    QTRY_COMPARE(pinnedCodes(filters().pinnedProducts()), QStringList());
}

void TestProductsSearchField::badgeAndPinnedCard()
{
    const QList<ProductLocalModelV2> products = CatalogScreenFixture::sampleProducts();
    QWidget window;
    window.resize(900, 700);
    ProductsInPageSearchBarWidget *bar = makeBar(&window);
    window.show();
    QVERIFY(!bar->field()->badge()->isVisibleTo(&window));
    // VS-M24 and VS-M8 are switches (0), VR-E1 a router (1).
    filters().setPinnedProducts(
        FiltersController::PinnedMap{{0, {products.at(0), products.at(1)}}, {1, {products.at(3)}}});
    QTRY_VERIFY(bar->field()->badge()->isVisibleTo(&window));

    // Created without a parent, so the unique_ptr is the card's sole owner and deletes it at the
    // end of the test.
    std::unique_ptr<QWidget> card(bar->field()->createPinnedCard(nullptr));
    QVERIFY(card);
    // A code in the card shows that product on the page.
    const auto links = card->findChildren<QPushButton *>();
    QPushButton *router = nullptr;
    for (QPushButton *b : links)
        if (b->text() == QStringLiteral("VR-E1"))
            router = b;
    QVERIFY(router);
    router->click();
    // One click sets two things: the code as the search text, and category 1, under which VR-E1
    // was pinned.
    QCOMPARE(filters().searchText(), std::optional<QString>(QStringLiteral("VR-E1")));
    QCOMPARE(filters().categoryIndex(), 1);
    // Clear empties its category alone; Clear All the rest.
    card->findChild<QPushButton *>(QStringLiteral("pinnedCardClear0"))->click();
    QCOMPARE(pinnedCodes(filters().pinnedProducts()), QStringList{"1:VR-E1"});
    card->findChild<QPushButton *>(QStringLiteral("pinnedCardClearAll"))->click();
    QCOMPARE(pinnedCodes(filters().pinnedProducts()), QStringList());
    // pinnedCodes() skips empty categories, so the keys are checked apart: Clear All empties the
    // lists but leaves categories 0 and 1 in the map.
    QCOMPARE(filters().pinnedProducts().keys(), (QList<int>{0, 1}));
    QTRY_VERIFY(!bar->field()->badge()->isVisibleTo(&window));

    // Without product tabs there is no card.
    SettingsController::instance().setProductSidebar(std::nullopt);
    // Callers have to expect a null pointer from createPinnedCard() and test it before use.
    QVERIFY(!bar->field()->createPinnedCard(nullptr));
}

void TestProductsSearchField::bulkApplyPinsAndNamesUnknownCodes()
{
    const QList<ProductLocalModelV2> products = CatalogScreenFixture::sampleProducts();
    // This pin is missing from the codes applied below, so its disappearance shows that Apply
    // replaces the pins and doesn't add to them.
    filters().setPinnedProducts(FiltersController::PinnedMap{{0, {products.at(2)}}, {1, {}}});
    QWidget window;
    window.resize(900, 700);
    ProductsInPageSearchBarWidget *bar = makeBar(&window);
    window.show();
    QTest::mouseClick(bar->field()->bulkSearchButton(), Qt::LeftButton);
    ProductsBulkSearchWidget *bulk = bar->field()->bulkSearch();
    QVERIFY(bulk);
    // The pins come first, one per line, with a fresh line to type on.
    QCOMPARE(bulk->editor()->toPlainText(), QStringLiteral("VS-P16\n"));
    // Covers the cases in one text: a known code in lower case, two unknown codes, an empty line
    // that is passed over, and a known code between the unknown ones. The unknown codes must be
    // reported in the order typed.
    bulk->editor()->setPlainText(QStringLiteral("vr-e1\nNOPE-1\n\nVS-M8\nGONE"));
    QTest::mouseClick(bulk->applyButton(), Qt::LeftButton);
    // Apply closes the panel, so `bulk` must not be used from here on; the later steps fetch the
    // new panel from the field.
    QTRY_VERIFY(!bar->field()->bulkSearch());
    // Codes match whatever their case; the pins before are replaced.
    QTRY_COMPARE(pinnedCodes(filters().pinnedProducts()), (QStringList{"0:VS-M8", "1:VR-E1"}));
    // Two unknown codes share a single warning; a note per code would make this 2.
    QTRY_COMPARE(m_notes.size(), 1);
    QCOMPARE(m_notes.first().type(), NotificationType::warning);
    QVERIFY(m_notes.first().body()->contains(QStringLiteral("NOPE-1, GONE")));

    // Clear unpins at once, without Apply.
    QTest::mouseClick(bar->field()->bulkSearchButton(), Qt::LeftButton);
    QTRY_VERIFY(bar->field()->bulkSearch());
    QTest::mouseClick(bar->field()->bulkSearch()->clearButton(), Qt::LeftButton);
    QCOMPARE(pinnedCodes(filters().pinnedProducts()), QStringList());
    // The panel stays open after Clear, and its text is wholly empty, without the fresh line that
    // follows the pins when it opens.
    QCOMPARE(bar->field()->bulkSearch()->editor()->toPlainText(), QString());
}

void TestProductsSearchField::bulkEditing_data()
{
    // The caret counts characters from the start of the text, line breaks included. `filter` is
    // what the list is searched by at that caret; `chosen` and `chosenCaret` are the text and
    // caret after VS-P16 is picked.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("chosenCaret");

    // On the last line the choice adds a line break and the caret goes behind it: 6 characters for
    // "VS-M8" and its break, 6 for the code and 1 for the new break make 13.
    QTest::newRow("end of the last line") << "VS-M8\nVR" << 8 << "VR"
                                          << "VS-M8\nVS-P16\n"
                                          << 13;
    // A line break already follows, so none is added and the caret stops at the end of the code: 6
    // + 6 = 12.
    QTest::newRow("a middle line") << "VS-M8\nVS-P\nVR-E1" << 10 << "VS-P"
                                   << "VS-M8\nVS-P16\nVR-E1" << 12;
    QTest::newRow("the first line") << "VS\nVR-E1" << 2 << "VS"
                                    << "VS-P16\nVR-E1" << 6;
    QTest::newRow("a line start") << "VS-M8\n"
                                  << 6 << ""
                                  << "VS-M8\nVS-P16\n"
                                  << 13;
    // A bare number gives an empty filter, yet the choice still replaces it.
    QTest::newRow("a number") << "1234" << 4 << ""
                              << "VS-P16\n"
                              << 7;
    // The filter is just the word after the space, but the choice replaces the whole line: "VS M"
    // becomes "VS-P16", not "VS VS-P16".
    QTest::newRow("after a space") << "VS M" << 4 << "M"
                                   << "VS-P16\n"
                                   << 7;
    // Caret 40 is treated as the end of the two characters, so the result is the same as for caret
    // 2: 6 + 1 = 7.
    QTest::newRow("a caret past the text") << "VS" << 40 << "VS"
                                           << "VS-P16\n"
                                           << 7;
}

void TestProductsSearchField::bulkEditing()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(int, chosenCaret);
    QCOMPARE(ProductsBulkSearchWidget::filterAt(text, caret), filter);
    const auto choice = ProductsBulkSearchWidget::chooseCode(text, caret, QStringLiteral("VS-P16"));
    QCOMPARE(choice.text, chosen);
    QCOMPARE(choice.caret, chosenCaret);
    // The caret has to be a position within the new text, its end included, whatever caret came
    // in.
    QVERIFY(choice.caret >= 0 && choice.caret <= choice.text.size());
}

void TestProductsSearchField::bulkListFollowsTheCaretWithinTheField()
{
    // In the first case below the caret's rectangle starts at x 50 and spans y 64 to 88. The list
    // is expected at (66, 96): 16 to the right of the caret and 8 below its rectangle.
    const QSize editor(ProductsBulkSearchWidget::boxWidth, ProductsBulkSearchWidget::boxHeight);
    // Line 3 lies under its own line, beside the caret.
    QCOMPARE(ProductsBulkSearchWidget::listOffset(QRect(50, 64, 1, 24), editor, 260, false), QPoint(66, 96));
    // Line 17 of a 400 high field: held at the field's bottom.
    const QPoint deep = ProductsBulkSearchWidget::listOffset(QRect(50, 16 * 24, 1, 24), editor, 260, false);
    // The caret's rectangle starts at 16 * 24 = 384 and ends at 408, already past the field's 400,
    // so the position has to be limited by the field's height and no longer follows the caret.
    QCOMPARE(deep.y(), editor.height() - ProductsBulkSearchWidget::contentInset + 8);
    // Right to left, the list hangs to the caret's left.
    QCOMPARE(ProductsBulkSearchWidget::listOffset(QRect(200, 16, 1, 24), editor, 100, true).x(), 200 - 16 - 100);

    // In the panel the list lists the codes the caret's word starts and Enter takes the first.
    QWidget window;
    window.resize(900, 700);
    ProductsInPageSearchBarWidget *bar = makeBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar->field()->showBulkSearch();
    ProductsBulkSearchWidget *bulk = bar->field()->bulkSearch();
    QTest::keyClicks(bulk->editor(), QStringLiteral("vs-m"));
    // Typed in lower case, stored in upper case: the editor converts while typing.
    QCOMPARE(bulk->editor()->toPlainText(), QStringLiteral("VS-M"));
    QTRY_COMPARE(bulk->listedCodes().size(), 2);
    // Sorted in a copy, because this check is about which codes are listed and not about their
    // order.
    QStringList listed = bulk->listedCodes();
    listed.sort();
    QCOMPARE(listed, (QStringList{"VS-M24", "VS-M8"}));
    // Read from the unsorted list, since Enter takes the row that is shown first.
    const QString firstCode = bulk->listedCodes().first();
    QTest::keyClick(bulk->editor(), Qt::Key_Down);
    QCOMPARE(bulk->highlighted(), std::optional<int>(1));
    QTest::keyClick(bulk->editor(), Qt::Key_Down); // from the last back to the first
    QCOMPARE(bulk->highlighted(), std::optional<int>(0));
    QTest::keyClick(bulk->editor(), Qt::Key_Return);
    // Enter completes the word as chooseCode() does at the end of a text: code, line break, caret
    // on the fresh line. The next keys therefore start a word of their own, and "VR" below is
    // searched without the first line.
    QCOMPARE(bulk->editor()->toPlainText(), firstCode + QLatin1Char('\n'));
    QTRY_VERIFY(!bulk->suggestionList());
    // Escape drops the suggestions, not the panel; Ctrl+Space brings them back.
    QTest::keyClicks(bulk->editor(), QStringLiteral("VR"));
    QTRY_VERIFY(bulk->suggestionList());
    QTest::keyClick(bulk->editor(), Qt::Key_Escape);
    QTRY_VERIFY(!bulk->suggestionList());
    QVERIFY(bar->field()->bulkSearch());
    QTest::keyClick(bulk->editor(), Qt::Key_Space, Qt::ControlModifier);
    QTRY_COMPARE(bulk->listedCodes(), QStringList{"VR-E1"});
}

void TestProductsSearchField::fieldEndClosesItsOverlays()
{
    QWidget window;
    window.resize(900, 700);
    ProductsInPageSearchBarWidget *bar = makeBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar->field()->showBulkSearch();
    QTest::keyClicks(bar->field()->bulkSearch()->editor(), QStringLiteral("VS"));
    QTRY_VERIFY(bar->field()->bulkSearch()->suggestionList());
    // QPointer turns null when its object is destroyed, so both can still be read after the bar is
    // deleted; plain pointers would dangle.
    QPointer<QWidget> bulk = bar->field()->bulkSearch();
    QPointer<QWidget> list = bar->field()->bulkSearch()->suggestionList();
    delete bar;
    // The panel has to be gone as soon as the delete returns, while the list may take a turn of
    // the event loop.
    QVERIFY(!bulk);
    QTRY_VERIFY(!list);
}

void TestProductsSearchField::categoryFollowsTheFirstSuggestion_data()
{
    // `category` is the index expected at the end, and `opened` the code handed to
    // onCategorySwitched. An empty `opened` marks a row where no switch may be scheduled.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("opened");
    QTest::newRow("a router's code moves to routers") << "VR-E" << 1 << "VR-E1";
    QTest::newRow("the first of several switches") << "VS-" << 0 << "VS-M24";
    QTest::newRow("blanks switch nothing") << "  " << 1 << "";
}

void TestProductsSearchField::categoryFollowsTheFirstSuggestion()
{
    QFETCH(QString, typed);
    QFETCH(int, category);
    QFETCH(QString, opened);
    QWidget window;
    window.resize(900, 700);
    QStringList openedCodes;
    ProductsInPageSearchBarWidget *bar =
        makeBar(&window, [&openedCodes](const ProductLocalModelV2 &p) { openedCodes << p.partcode; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Starts on category 1, so "VS-" has to move to 0 and blanks have to leave 1 alone. For "VR-E"
    // the index is 1 before and after, and it is the callback's code that shows the switch ran.
    filters().setCategoryIndex(1);
    VDInPageSearchBarWidget *kit = bar->bar();
    kit->field()->focusInput();
    QTRY_VERIFY(kit->isListShown());
    QTest::keyClicks(kit->field()->lineEdit(), typed);
    if (opened.isEmpty()) {
        // Blanks must not even start the wait, so this is checked at once and the test can end
        // without sitting it out.
        QVERIFY(!bar->field()->isCategorySwitchPending());
        QCOMPARE(filters().categoryIndex(), category);
        return;
    }
    // Nothing moves until the list has rested for the switch's wait.
    QVERIFY(bar->field()->isCategorySwitchPending());
    QCOMPARE(filters().categoryIndex(), 1);
    QTRY_COMPARE(filters().categoryIndex(), category);
    // Compared with a list of one, so a callback for further suggestions or a second call by then
    // would fail here.
    QTRY_COMPARE(openedCodes, QStringList{opened});
    // The field keeps the focus and the typed text.
    QTRY_VERIFY(kit->field()->lineEdit()->hasFocus());
    QCOMPARE(kit->field()->lineEdit()->text(), typed);
}

// Q_OBJECT is used inside a .cpp, so the moc file has to be included below the class for its meta
// object to be built.
QTEST_MAIN(TestProductsSearchField)
#include "test_products_search_field.moc"

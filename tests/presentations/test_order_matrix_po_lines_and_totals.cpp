/*
 * Drives the order lines table, its cells, the totals block, the date picker and the loading
 * placeholder with simulated keys, clicks and state changes, then checks what they show and store.
 * Most tests build an OrderMatrixPOFormState, hand its address to a widget, and read results back
 * from the state, the line entities or the labels. Language, locale, layout direction and the
 * product catalog are global to the process, so tests set what they depend on and cleanup puts the
 * first three back. Values that widgets update later through the event loop are awaited with QTRY
 * macros, while plain comparisons mark updates expected to be immediate.
 */
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "constants/app_spacing.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_date_picker_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_extra_total_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_code_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_price_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_quantity_widget.h"
#include "test_support.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_tab_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {
// Builds a catalog entry with just the fields the tests read. Passing std::nullopt leaves a stock
// unset, which the widgets treat differently from a figure: an unset stock shows as a dash.
ProductLocalModelV2 poTestProduct(const QString &id, const QString &code, std::optional<QString> uae,
                                  std::optional<QString> china, std::optional<QString> india)
{
    ProductLocalModelV2 product;
    product.modelId = id;
    product.partcode = code;
    product.uaeStock = std::move(uae);
    product.chinaStock = std::move(china);
    product.indiaStock = std::move(india);
    return product;
}

// The line comes back shared because tests keep a pointer to it while the form state holds the
// same object, so text typed in a cell can be read from the test's own copy of the pointer.
// Quantity and price are bare number text without grouping or currency sign. Rows are later looked
// up by the entity's key, which is not set here.
std::shared_ptr<OrderMatrixPOProductDataEntity> poTestLine(const QString &qty, const QString &price)
{
    auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
    line->quantity = qty;
    line->price = price;
    return line;
}

// Replaces the text through key events, as a user would, since QLineEdit emits textEdited for
// typing but not for setText. Backspace on the full selection empties the field first, so the new
// text is entered character by character into an empty field.
void poTypeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The totals block with the editor's controllers.
struct TotalsFixture {
    OrderMatrixPOFormState state;
    VDTextController vat, shipping, discount, vatAmt, grand;
    // Tab types passed to the block's callback, in order of arrival, so a test can tell a reported
    // change from a silent one.
    QList<int> reported;
    std::unique_ptr<OrderMatrixPOExtraTotalWidget> block;
    TotalsFixture()
    {
        OrderMatrixPOExtraTotalInputs inputs{
            [this](int type) { reported.append(type); }, &state, &vat, &shipping, &discount, &vatAmt, &grand};
        block = std::make_unique<OrderMatrixPOExtraTotalWidget>(inputs);
        block->resize(900, 92);
        block->show();
    }
};
} // namespace

// QtTest runs the private slots in order of declaration, with initTestCase before them and cleanup
// after each test or data row. A slot ending in _data feeds the test of the same name and is not a
// test itself.
class TestOrderMatrixPOLinesAndTotals : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_data;

private slots:
    void initTestCase();
    void cleanup();
    void totalsFollowTheFields_data();
    void totalsFollowTheFields();
    void discountSwitchConverts();
    void currencyChangesSignsOnly();
    void tableKeepsRowsByKey();
    void selectionColumn();
    void codeCellMatchesTheCatalog();
    void codeCellLooksLikeItsNeighbours();
    void stockTooltipRows();
    void flaggedCellGlowsUntilTapped();
    void datePickerBoundsAndButtons();
    void loaderCornerFollowsDirection();
    void screenshots();
};

void TestOrderMatrixPOLinesAndTotals::initTestCase()
{
    // The labels and tooltips compared below are English text, so the language is fixed before the
    // first test runs.
    QVERIFY(m_data.isValid());
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

// A failed QVERIFY or QCOMPARE returns from the test at once and skips the rest of its body.
// Resetting here keeps an Arabic or right-to-left setting from leaking into the next test even
// then.
void TestOrderMatrixPOLinesAndTotals::cleanup()
{
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
    qApp->setLayoutDirection(Qt::LeftToRight);
}

// Both rows use lines worth 2 × 100 + 3 × 50 = 350, discount 10, shipping 20 and VAT 5 percent.
// The discount comes off first, shipping is added next, and VAT is taken on that sum.
void TestOrderMatrixPOLinesAndTotals::totalsFollowTheFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("vatAmount");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<QString>("shown");
    // Type 0 reads the discount as a percentage: 350 − 35 = 315, plus 20 is 335, VAT is 16.75 and
    // the total 351.75.
    QTest::newRow("percent") << 0 << "16.75"
                             << "351.75"
                             << "$351.75";
    // Type 1 reads the discount as money: 350 − 10 = 340, plus 20 is 360, VAT is 18 and the total
    // 378.
    QTest::newRow("amount") << 1 << "18"
                            << "378"
                            << "$378";
}

void TestOrderMatrixPOLinesAndTotals::totalsFollowTheFields()
{
    QFETCH(int, type);
    QFETCH(QString, vatAmount);
    QFETCH(QString, grandTotal);
    QFETCH(QString, shown);
    TotalsFixture f;
    // Before the first evaluation the grand total reads $0.00 and nothing stands after the VAT.
    QCOMPARE(f.block->grandTotalLabel()->text(), QStringLiteral("$0.00"));
    QVERIFY(f.block->vatAmountLabel()->text().isEmpty());
    f.state.products = OrderMatrixPOLines{poTestLine("2", "100"), poTestLine("3", "50")};
    // The block starts on type 1, so just the percent row has to tap. The tab is settled before
    // the discount is typed, because a switch converts whatever the discount field already holds.
    if (type == 0)
        f.block->tapDiscountTab(0);
    QTRY_COMPARE(f.block->discountTabType(), type);
    f.discount.setText(QStringLiteral("10"));
    f.shipping.setText(QStringLiteral("20"));
    f.vat.setText(QStringLiteral("5"));
    // The block writes its results into the two output controllers as bare numbers; the label gets
    // the same total with its currency sign.
    QTRY_COMPARE(f.vatAmt.text(), vatAmount);
    QTRY_COMPARE(f.grand.text(), grandTotal);
    QTRY_COMPARE(f.block->grandTotalLabel()->text(), shown);
    // The callback reports taps that change the tab, so the row that stays on the starting type
    // leaves the list empty.
    QCOMPARE(f.reported, type == 0 ? QList<int>{0} : QList<int>{});
}

// Switching the tab keeps the discount's worth and rewrites its number. With lines worth 10 × 100
// = 1000, an amount of 100 becomes 10 percent, and 10 percent becomes 100 again.
void TestOrderMatrixPOLinesAndTotals::discountSwitchConverts()
{
    TotalsFixture f;
    f.state.products = OrderMatrixPOLines{poTestLine("10", "100")};
    f.discount.setText(QStringLiteral("100"));
    f.block->tapDiscountTab(0);
    QTRY_COMPARE(f.discount.text(), QStringLiteral("10"));
    f.block->tapDiscountTab(0); // already selected: nothing changes
    // An unchanged value would pass a comparison straight away, so pending work is given time to
    // run before the test concludes that the second tap did nothing.
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(f.discount.text(), QStringLiteral("10"));
    f.block->tapDiscountTab(1);
    QTRY_COMPARE(f.discount.text(), QStringLiteral("100"));
    // Three taps give two reports, as tapping the selected tab is not passed on. The extra
    // parentheses keep the preprocessor from splitting the braced list at its comma.
    QCOMPARE(f.reported, (QList<int>{0, 1}));
}

// No VAT, shipping or discount is entered here, so the grand total equals the single line's value
// and differences in the label come from formatting alone.
void TestOrderMatrixPOLinesAndTotals::currencyChangesSignsOnly()
{
    TotalsFixture f;
    f.state.products = OrderMatrixPOLines{poTestLine("1", "1234.5")};
    QTRY_COMPARE(f.block->grandTotalLabel()->text(), QStringLiteral("$1,234.5"));
    f.state.selectedCurrency = OrderMatrixPOCurrencyEnum::aed;
    // Dirham amounts carry no sign: the label shows the number alone and the shipping sign is
    // hidden, while the discount tab falls back to the currency code. Waiting for the tab labels
    // first lets the two checks after it compare directly.
    QTRY_COMPARE(f.block->discountTabLabels(), (QStringList{"%", "AED"}));
    QCOMPARE(f.block->grandTotalLabel()->text(), QStringLiteral("1,234.5"));
    QVERIFY(f.block->shippingSign()->isHidden());
    f.state.selectedCurrency = OrderMatrixPOCurrencyEnum::inr;
    f.state.products = OrderMatrixPOLines{poTestLine("1", "123456.5")};
    // The amount formatter writes its own "#,##0" pattern in the "en_IN" symbols: groups of three.
    QTRY_COMPARE(f.block->grandTotalLabel()->text(), QStringLiteral("₹123,456.5"));
    // The controller keeps the plain number, without grouping or sign, whatever the label
    // displays.
    QCOMPARE(f.grand.text(), QStringLiteral("123456.5"));
}

// Rows are tied to a line's key and not to its position. Cells must survive a change of the list,
// otherwise a field being edited would be replaced under the user's cursor.
void TestOrderMatrixPOLinesAndTotals::tableKeepsRowsByKey()
{
    OrderMatrixPOFormState state;
    const OrderMatrixPOLines given{poTestLine("1", "10"), poTestLine("2", "5"), poTestLine("3", "12.5")};
    state.products = given;
    OrderMatrixAddEditPOProductsWidget table(&state);
    table.resize(900, 400);
    table.show();
    // Leaving a field needs the focus to move inside an active window.
    table.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table));
    QCOMPARE(state.products.value().size(), 4); // a blank line after the given ones
    // 3 × 12.5 = 37.5, shown without a padded second decimal, whereas the blank line reads $0.00
    // in the muted style.
    QCOMPARE(table.totalText(given[2]->key), QStringLiteral("$37.5"));
    const quint64 blank = state.products.value().last()->key;
    QCOMPARE(table.totalText(blank), QStringLiteral("$0.00"));
    QVERIFY(table.totalMuted(blank));

    // Typing into the third line's quantity updates its own total.
    QLineEdit *qty = table.quantityCell(given[2]->key)->input();
    poTypeInto(qty, QStringLiteral("1000"));
    // The field groups the digits as they are typed, but the entity receives the bare 1000. The
    // row total follows at once: 1000 × 12.5 = 12,500.
    QCOMPARE(qty->text(), QStringLiteral("1,000"));
    QCOMPARE(given[2]->quantity, std::optional<QString>("1000"));
    QCOMPARE(table.totalText(given[2]->key), QStringLiteral("$12,500"));
    // Removing the first line keeps the other rows' cells and renumbers them.
    QLineEdit *kept = table.quantityCell(given[1]->key)->input();
    // The new list drops given[0] and passes the table's own blank line back as its last entry.
    // Comparing the QLineEdit pointers proves that the row was kept and not rebuilt with equal
    // text.
    state.products = OrderMatrixPOLines{given[1], given[2], state.products.value().last()};
    QCOMPARE(table.quantityCell(given[1]->key)->input(), kept);
    QCOMPARE(table.numberText(given[1]->key), QStringLiteral("1."));
    QCOMPARE(table.numberText(given[2]->key), QStringLiteral("2."));
    // Asking for the cell of a removed line yields null, so callers holding an old key have to
    // check the result.
    QVERIFY(!table.quantityCell(given[0]->key));

    // The price keeps the bare number and shows the sign; a currency switch changes the sign only.
    OrderMatrixPOProductPriceWidget *price = table.priceCell(blank);
    poTypeInto(price, QStringLiteral("1234.5"));
    QCOMPARE(price->text(), QStringLiteral("$1,234.5"));
    // The line typed into is still the last one, so filling in the blank line's price alone does
    // not append another blank line.
    QCOMPARE(state.products.value().last()->price, std::optional<QString>("1234.5"));
    state.selectedCurrency = OrderMatrixPOCurrencyEnum::aed;
    QCOMPARE(price->text(), QStringLiteral("1,234.5"));
    state.selectedCurrency = OrderMatrixPOCurrencyEnum::rmb;
    QCOMPARE(price->text(), QStringLiteral("¥1,234.5"));
    // Row totals take the new sign as well: given[1] is 2 × 5, shown as ¥10.
    QCOMPARE(table.totalText(given[1]->key), QStringLiteral("¥10"));
    QCOMPARE(state.products.value().last()->price, std::optional<QString>("1234.5"));
    // A trailing point goes when the field is left.
    poTypeInto(price, QStringLiteral("12."));
    // The text is left as typed while the user may still add decimals. Moving the focus to the
    // quantity field ends the edit and turns "12." into "12".
    qty->setFocus();
    QTRY_COMPARE(price->text(), QStringLiteral("¥12"));
}

// The selection is a list of row keys held in the form state, which the buttons edit. The two
// given lines plus the blank one make three selectable rows.
void TestOrderMatrixPOLinesAndTotals::selectionColumn()
{
    OrderMatrixPOFormState state;
    state.products = OrderMatrixPOLines{poTestLine("1", "1"), poTestLine("1", "2")};
    OrderMatrixAddEditPOProductsWidget table(&state);
    table.show();
    const QList<quint64> keys = table.rowKeys();
    QCOMPARE(keys.size(), 3);
    // The optional distinguishes no selection at all from an empty one; the test starts from an
    // empty list before using the buttons.
    state.selectedRemoveProducts = QList<quint64>{};
    QCOMPARE(table.selectAllButton()->toolTip(), QStringLiteral("Select All"));
    table.selectButton(keys[2])->click();
    table.selectButton(keys[0])->click();
    // Keys are stored in the order of the clicks, not in row order.
    QCOMPARE(*state.selectedRemoveProducts.value(), (QList<quint64>{keys[2], keys[0]}));
    QCOMPARE(table.selectButton(keys[0])->toolTip(), QStringLiteral("Unselect"));
    table.selectButton(keys[2])->click();
    QCOMPARE(*state.selectedRemoveProducts.value(), QList<quint64>{keys[0]});
    table.selectAllButton()->click();
    // Selecting all with one row already chosen gives the keys in row order and without a
    // duplicate.
    QCOMPARE(*state.selectedRemoveProducts.value(), keys);
    QCOMPARE(table.selectAllButton()->toolTip(), QStringLiteral("Unselect All"));
    table.selectAllButton()->click();
    // Unselecting all leaves an empty list and not std::nullopt, which is why the comparison is
    // made against an engaged optional.
    QCOMPARE(state.selectedRemoveProducts.value(), std::optional<QList<quint64>>(QList<quint64>{}));
}

// The code and quantity cells share one line entity. Leaving the code cell looks up the typed code
// and fills the line's product id and stocks, and the quantity cell later picks up the stocks from
// that line to decide on its icon.
void TestOrderMatrixPOLinesAndTotals::codeCellMatchesTheCatalog()
{
    ProductsController::instance().setProducts(
        ProductsCatalogMap({poTestProduct("m-1", "VX-Router-5", "100", "40", std::nullopt),
                            poTestProduct("m-2", "VX-Switch", std::nullopt, std::nullopt, "7")}));
    OrderMatrixPOFormState state;
    auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
    // Both cells in one active window, so that the focus leaves the code cell for the quantity.
    QWidget row;
    auto *cells = new QHBoxLayout(&row);
    auto *codeCell = new OrderMatrixPOProductCodeWidget(line, &state, &row);
    auto *qtyCell = new OrderMatrixPOProductQuantityWidget(line, {}, &state, &row);
    cells->addWidget(codeCell);
    cells->addWidget(qtyCell);
    row.show();
    row.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&row));
    OrderMatrixPOProductCodeWidget &cell = *codeCell;
    OrderMatrixPOProductQuantityWidget &qty = *qtyCell;
    cell.input()->setFocus();
    QTest::keyClicks(cell.input(), QStringLiteral("vx-router-5"));
    // While typing, the line stores the raw text and no product is matched yet.
    QCOMPARE(line->partcode, std::optional<QString>("vx-router-5"));
    QVERIFY(!line->modelId);
    qty.input()->setFocus();
    // The lookup ignores case: "vx-router-5" finds the product, and the field then takes the
    // catalog's spelling.
    QTRY_COMPARE(cell.input()->text(), QStringLiteral("VX-Router-5"));
    QCOMPARE(line->modelId, std::optional<QString>("m-1"));
    QCOMPARE(line->uaeStock, std::optional<QString>("100"));
    QTRY_VERIFY(qty.stockIconShown());
    // A code the catalog does not know clears the product it had.
    cell.input()->setFocus();
    cell.input()->selectAll();
    QTest::keyClicks(cell.input(), QStringLiteral("NOPE"));
    qty.input()->setFocus();
    QTRY_VERIFY(!line->modelId);
    QCOMPARE(line->partcode, std::optional<QString>("NOPE"));
    // The unknown code stays on the line as typed, but the old product's stocks must go with its
    // id, or the quantity cell would show figures for a different product.
    QVERIFY(!line->uaeStock && !line->chinaStock);
    QTRY_VERIFY(!qty.stockIconShown());
    // Only an India stock shows no icon.
    cell.takeProduct(*ProductsController::instance().products().value("m-2"));
    // The stock check runs on its timer: once it has run again, it has seen the line.
    QTimer *stockCheck = nullptr;
    // The timer is not exposed, so it is found by its interval among the direct children; timers
    // belonging to nested widgets are left out.
    for (QTimer *timer : qty.findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (timer->interval() == OrderMatrixPOProductQuantityWidget::stockCheckMs)
            stockCheck = timer;
    QVERIFY(stockCheck && stockCheck->isActive());
    // The icon is already hidden at this point, so checking it immediately would prove nothing.
    // The spy connects after the widget did, and a timeout it records means the widget's own check
    // has run on the new line.
    QSignalSpy checked(stockCheck, &QTimer::timeout);
    QVERIFY(checked.wait(OrderMatrixPOProductQuantityWidget::stockCheckMs * 10));
    QVERIFY(!qty.stockIconShown());
    // A click on a suggestion takes its product, as Enter does.
    cell.input()->setFocus();
    VDSuggestionTextField *suggestions = cell.suggestionField();
    QTRY_VERIFY(suggestions->isOpen());
    // Both catalog products are offered when the cell gains focus, so a different product can be
    // picked without clearing the code first.
    QTRY_COMPARE(suggestions->tiles().size(), 2);
    VDDropDownTile *router = nullptr;
    for (VDDropDownTile *tile : suggestions->tiles())
        if (tile->labelText() == QStringLiteral("VX-Router-5"))
            router = tile;
    QVERIFY(router);
    QTest::mouseClick(router, Qt::LeftButton);
    QTRY_COMPARE(line->modelId, std::optional<QString>("m-1"));
    QCOMPARE(cell.input()->text(), QStringLiteral("VX-Router-5"));
}

// The code cell is drawn as the quantity and price cells are: no outline of its own over the
// table's lines while it rests, its text in the middle.
void TestOrderMatrixPOLinesAndTotals::codeCellLooksLikeItsNeighbours()
{
    OrderMatrixPOFormState state;
    auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
    OrderMatrixPOProductCodeWidget cell(line, &state);
    cell.resize(260, 40);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // At rest: not focused (a focused cell shows its accent frame).
    cell.findChild<QLineEdit *>()->clearFocus();
    QTRY_VERIFY(!cell.findChild<QLineEdit *>()->hasFocus());
    const QImage shot = cell.grab().toImage();
    // The pixel just inside the corner serves as the background colour. The midpoints of the four
    // sides, one pixel in, must match it exactly; an outline would show there.
    const QColor ground = shot.pixelColor(1, 1);
    for (const QPoint at : {QPoint(shot.width() / 2, 1), QPoint(shot.width() / 2, shot.height() - 2),
                            QPoint(1, shot.height() / 2), QPoint(shot.width() - 2, shot.height() / 2)})
        QVERIFY2(shot.pixelColor(at) == ground, qPrintable(QStringLiteral("%1,%2 is %3, the cell %4")
                                                               .arg(at.x())
                                                               .arg(at.y())
                                                               .arg(shot.pixelColor(at).name(), ground.name())));
    QVERIFY(cell.findChild<QLineEdit *>()->alignment().testFlag(Qt::AlignHCenter));

    // The product code's caption starts 10 from its cell's start edge, on either side.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        qApp->setLayoutDirection(direction);
        OrderMatrixAddEditPOProductsWidget table(&state);
        table.resize(900, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QLabel *caption = nullptr;
        for (auto *label : table.findChildren<QLabel *>())
            if (label->text() == Tr::constantProductCode())
                caption = label;
        QVERIFY(caption);
        // The first column of the caption's ink, counted from its start edge.
        const QImage shot = caption->grab().toImage();
        // The background is sampled at the top middle of the caption, above the text. A pixel
        // counts as ink when it is more than 60 lightness steps darker, which skips faint
        // antialiased edges.
        const int ground = shot.pixelColor(shot.width() / 2, 0).lightness();
        int inset = -1;
        for (int i = 0; i < shot.width() && inset < 0; ++i) {
            // For right-to-left the scan runs from the right edge inwards, so the inset means
            // distance from the start edge in both directions.
            const int x = direction == Qt::RightToLeft ? shot.width() - 1 - i : i;
            for (int y = 0; y < shot.height() && inset < 0; ++y)
                if (shot.pixelColor(x, y).lightness() < ground - 60)
                    inset = i;
        }
        // A glyph's ink seldom begins exactly where its text box does, so up to 6 pixels beyond
        // the padding are accepted.
        QVERIFY2(inset >= AppSpacing::controlPadding && inset <= AppSpacing::controlPadding + 6,
                 qPrintable(QStringLiteral("%1 in %2").arg(inset).arg(int(direction))));
    }
    qApp->setLayoutDirection(Qt::LeftToRight);
}

// The ordered quantity is charged to the place the order ships from. With Dubai chosen, its row
// reads 100 − 12 = 88, China keeps its full 40 with a dash for the quantity, and India, having no
// stock value, gets dashes throughout.
void TestOrderMatrixPOLinesAndTotals::stockTooltipRows()
{
    OrderMatrixPOProductDataEntity line;
    line.partcode = QStringLiteral("VX-1");
    line.quantity = QStringLiteral("12");
    line.uaeStock = QStringLiteral("100");
    line.chinaStock = QStringLiteral("40");
    const QList<QStringList> rows = OrderMatrixPOProductQuantityWidget::stockRows(OrderMatrixPOExworkEnum::dubai, line);
    QCOMPARE(rows, (QList<QStringList>{{"VX-1", "Stock", "Quantity", "Remaining"},
                                       {"Dubai", "100", "12", "88"},
                                       {"China", "40", "–", "40"},
                                       {"India", "–", "–", "–"}}));
    line.quantity = QStringLiteral("120");
    line.uaeStock = QStringLiteral(" 1 00 ");
    // Spaces inside the stock text are ignored, so " 1 00 " counts as 100. The result is not
    // clamped at zero: 100 − 120 gives −20, which tells the user how much is short.
    QCOMPARE(OrderMatrixPOProductQuantityWidget::getRemaining(OrderMatrixPOExworkEnum::dubai,
                                                              OrderMatrixPOExworkEnum::dubai, line.uaeStock, line),
             QStringLiteral("-20"));
}

// A flag in the form state names a row key and a column, and the matching cell glows. Column 2 is
// the price cell; clicking it clears the flag in the state, and the glow ends with it.
void TestOrderMatrixPOLinesAndTotals::flaggedCellGlowsUntilTapped()
{
    OrderMatrixPOFormState state;
    state.products = OrderMatrixPOLines{poTestLine("1", {})};
    OrderMatrixAddEditPOProductsWidget table(&state);
    table.show();
    const quint64 key = table.rowKeys().first();
    state.signalReqProductDetails = OrderMatrixPOCellFlag{key, 2};
    QVERIFY(table.isGlowing(key, 2));
    QVERIFY(!table.isGlowing(key, 0));
    QTest::mouseClick(table.priceCell(key), Qt::LeftButton);
    QVERIFY(!state.signalReqProductDetails.value());
    QVERIFY(!table.isGlowing(key, 2));
}

// The picker begins with Reset shown and Cancel hidden. Reset clears the date without calling
// back, then Cancel takes over and Apply stays disabled until a date is picked.
void TestOrderMatrixPOLinesAndTotals::datePickerBoundsAndButtons()
{
    QWidget window;
    window.resize(1200, 800);
    auto *anchor = new QPushButton(QStringLiteral("date"), &window);
    anchor->move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<std::optional<QDate>> results;
    VDSingleDatePickerWidget *picker =
        OrderMatrixDatePickerWidget::open({QDate(2024, 3, 3), anchor, QDate(1900, 1, 1), QDate::currentDate(),
                                           [&results](std::optional<QDate> date) { results.append(date); }});
    QVERIFY(picker->resetButton()->isVisible());
    QVERIFY(!picker->cancelButton()->isVisible());
    // The calendar opens on today's month; no later day can be chosen.
    QCOMPARE(picker->controller()->displayMonth().month(), QDate::currentDate().month());
    QVERIFY(!picker->controller()->isSelectable(QDate::currentDate().addDays(1)));
    picker->resetButton()->click();
    QVERIFY(results.isEmpty()); // Reset keeps it open
    QVERIFY(!picker->controller()->selectedDate());
    QTRY_VERIFY(picker->cancelButton()->isVisible());
    QVERIFY(!picker->applyButton()->isEnabled());
    QCOMPARE(picker->applyTooltip(), QStringLiteral("Pick Order Date"));
    picker->cancelButton()->click();
    // Cancelling after a reset reports exactly one result, an empty date, so the callback has to
    // accept std::nullopt.
    QCOMPARE(results, (QList<std::optional<QDate>>{std::nullopt}));
    // The callback refers to the local results list, so the picker is destroyed while that list
    // still exists.
    delete picker;
}

// The corner depends on the locale in the settings, not on the application's layout direction,
// which stays left-to-right here. A second loader is built after the change, so the test covers
// the locale present at construction.
void TestOrderMatrixPOLinesAndTotals::loaderCornerFollowsDirection()
{
    OrderMatrixAddEditPoLoader ltr;
    QVERIFY(!ltr.totalsCornerOnLeft());
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("ar"));
    OrderMatrixAddEditPoLoader rtl;
    QVERIFY(rtl.totalsCornerOnLeft());
}

// Saves pictures of the page, loader and date picker in English and Arabic for viewing; no
// reference image is compared. Files go below VTX_BUILD_DIR, or the temporary directory when that
// is unset.
void TestOrderMatrixPOLinesAndTotals::screenshots()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    ProductsController::instance().setProducts(
        ProductsCatalogMap({poTestProduct("m-1", "VX-Router-5", "100", "40", std::nullopt)}));
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        // Language, settings locale and layout direction are separate switches, and all three are
        // set so that texts, locale-dependent placement and mirroring agree in the picture.
        SettingsController::instance().bindableLocale().setValue(language);
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget page;
        page.resize(1000, 700);
        auto *column = new QVBoxLayout(&page);
        OrderMatrixPOFormState state;
        auto line = poTestLine("12", "1234.5");
        line->partcode = QStringLiteral("VX-Router-5");
        line->uaeStock = QStringLiteral("100");
        state.products = OrderMatrixPOLines{line, poTestLine("3", "12.5")};
        auto *table = new OrderMatrixAddEditPOProductsWidget(&state, &page);
        column->addWidget(table, 1);
        VDTextController vat(QStringLiteral("5")), shipping(QStringLiteral("20")), discount(QStringLiteral("10")),
            vatAmt, grand;
        auto *totals =
            new OrderMatrixPOExtraTotalWidget({{}, &state, &vat, &shipping, &discount, &vatAmt, &grand}, &page);
        column->addWidget(totals);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The totals and the stock icon appear some time after the page is shown, so both are
        // awaited; grabbing earlier would picture an unfinished page.
        QTRY_VERIFY(!grand.text().isEmpty());
        QTRY_VERIFY(table->quantityCell(line->key)->stockIconShown());
        QVERIFY(page.grab().save(dir + QStringLiteral("/po_lines_totals_%1.png").arg(language)));
        OrderMatrixAddEditPoLoader loader;
        loader.resize(1200, 760);
        loader.show();
        QVERIFY(loader.grab().save(dir + QStringLiteral("/po_loader_%1.png").arg(language)));
        QVERIFY(QTest::qWaitForWindowExposed(&loader));
        // Its shimmer runs for ever; the date picker is pictured alone.
        loader.hide();
        QWidget window;
        window.resize(800, 600);
        auto *anchorButton = new QPushButton(QStringLiteral("date"), &window);
        QPushButton &anchor = *anchorButton;
        anchor.resize(40, 30);
        anchor.move(60, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        VDSingleDatePickerWidget *picker = OrderMatrixDatePickerWidget::open(
            {QDate::currentDate(), &anchor, QDate(1900, 1, 1), QDate::currentDate(), {}});
        // The grab waits until the window has stopped changing, so the picture does not catch the
        // picker halfway through appearing.
        QVERIFY(TestSupport::waitUntilStill());
        QVERIFY(window.grab().save(dir + QStringLiteral("/po_date_picker_%1.png").arg(language)));
        delete picker;
    }
}

// Supplies a main function with a QApplication, which widgets need. The moc output is included
// because the Q_OBJECT class is defined in this source file and has no header.
QTEST_MAIN(TestOrderMatrixPOLinesAndTotals)
#include "test_order_matrix_po_lines_and_totals.moc"

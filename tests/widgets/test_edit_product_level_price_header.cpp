/*
 * Builds an EditProductTabView from groups of price columns, shows it, and checks the cells its
 * header lays out: their texts, their order and their rectangles. The groups pass through
 * EditProductTabColumns::levelPriceColumns() into the view, and the header's cells() gives back
 * the layout to compare. The main test runs once for each layout direction, as the rectangles
 * mirror while the order of the cell list does not. The last test passes no groups and expects
 * another header in place.
 */
#include "widgets/products/edit_vtx_products_widgets/edit_product_level_price_header_view.h"

#include "core/controller_registry.h"
#include "widgets/products/edit_vtx_products_widgets/edit_product_tab_columns.h"
#include "widgets/products/edit_vtx_products_widgets/edit_product_tab_view.h"
#include "widgets/products/edit_vtx_products_widgets/edit_products_table_model.h"

#include <QTableView>
#include <QtTest>

// The level-price header's three tiers: regions over currencies over levels, in region and
// currency order, spanning their columns, mirrored for right-to-left languages.
class TestEditProductLevelPriceHeader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this after each test and each data row, so nothing left in the registry reaches
    // the next one.
    void cleanup() { ControllerRegistry::clear(); }
    void tiers_data();
    void tiers();
    void noRegions();
};

namespace {

using Cell = EditProductLevelPriceHeaderView::Cell;

// Keeps the order of the list, so comparing the result checks the order of the cells as well as
// their texts.
QStringList textsOf(const QList<Cell> &cells, Cell::Tier tier)
{
    QStringList texts;
    for (const Cell &cell : cells) {
        if (cell.tier == tier)
            texts << cell.text;
    }
    return texts;
}

// Returns the first match, or null if there is none. "USD ($)" stands under both regions, so tier
// and text name a single cell only for texts that occur once. The pointer leads into the given
// list and is valid only as long as that list lives unchanged.
const Cell *cellOf(const QList<Cell> &cells, Cell::Tier tier, const QString &text)
{
    for (const Cell &cell : cells) {
        if (cell.tier == tier && cell.text == text)
            return &cell;
    }
    return nullptr;
}

} // namespace

void TestEditProductLevelPriceHeader::tiers_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestEditProductLevelPriceHeader::tiers()
{
    QFETCH(Qt::LayoutDirection, direction);
    // UAE listed first and China with USD before RMB: China leads, RMB first within it.
    const QList<ProductPriceV2ColumnFilterDataEntity> groups{
        {QStringLiteral("uae"), QStringLiteral("AE"), {{"aed", ""}, {"usd", "$"}}},
        {QStringLiteral("china"), QStringLiteral("CN"), {{"usd", "$"}, {"rmb", "\u00a5"}}},
    };
    // The view gets a pointer to this list, so the list is declared first and outlives it. It
    // stays empty because the header depends on the columns alone.
    QList<ProductDataUpdateModel> rows;
    EditProductTabView view(&rows, EditProductTabColumns::levelPriceColumns(groups));
    view.setLayoutDirection(direction);
    view.resize(1400, 400);
    view.show();
    // The rectangles are read only once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *header = qobject_cast<EditProductLevelPriceHeaderView *>(view.table()->horizontalHeader());
    QVERIFY(header);
    QCOMPARE(header->height(), EditProductLevelPriceHeaderView::kHeight);

    const QList<Cell> cells = header->cells();
    QCOMPARE(textsOf(cells, Cell::Tier::full), (QStringList{"#", "Product Code", "GPL ($)"}));
    // The same order is expected in both directions: the list follows the logical order, and only
    // the rectangles are mirrored.
    QCOMPARE(textsOf(cells, Cell::Tier::region), (QStringList{"China", "UAE"}));
    // Codes are shown in capitals, and a currency without a symbol repeats its code in the
    // brackets, as AED does.
    QCOMPARE(textsOf(cells, Cell::Tier::currency), (QStringList{"RMB (\u00a5)", "USD ($)", "AED (AED)", "USD ($)"}));
    // Two regions with two currencies of three levels each make twelve cells.
    QCOMPARE(textsOf(cells, Cell::Tier::level).join(QLatin1Char(' ')),
             QStringLiteral("L1 L2 L3 L1 L2 L3 L1 L2 L3 L1 L2 L3"));

    // Each region spans its currencies' levels; each currency its three levels.
    const QHeaderView *h = header;
    const Cell *china = cellOf(cells, Cell::Tier::region, QStringLiteral("China"));
    QVERIFY(china);
    QCOMPARE(china->flagIso2, QStringLiteral("cn"));
    // China has two currencies of three levels, so six columns. Section 2 is its first price
    // column and serves as the width of each of them.
    QCOMPARE(china->rect.width(), 6 * h->sectionSize(2));
    const Cell *rmb = cellOf(cells, Cell::Tier::currency, QStringLiteral("RMB (\u00a5)"));
    QCOMPARE(rmb->rect.width(), 3 * h->sectionSize(2));
    QVERIFY(china->rect.bottom() < rmb->rect.top());
    // The twelve level cells close the list, so the twelfth from the end is the first of them, an
    // L1.
    const Cell *level = &cells.at(cells.size() - 12);
    QCOMPARE(level->level, 1);
    QVERIFY(rmb->rect.bottom() < level->rect.top());
    // A heading without tiers takes the full height of the header.
    QCOMPARE(cellOf(cells, Cell::Tier::full, QStringLiteral("#"))->rect.height(), h->height());

    // Reading order follows the language: "#" at the start edge, China before UAE.
    const Cell *uae = cellOf(cells, Cell::Tier::region, QStringLiteral("UAE"));
    const int number = cellOf(cells, Cell::Tier::full, QStringLiteral("#"))->rect.x();
    if (direction == Qt::LeftToRight) {
        QVERIFY(number < china->rect.x() && china->rect.x() < uae->rect.x());
        // RMB is the first currency of China, so the two share the edge where reading starts: the
        // left one here, the right one in the mirrored case.
        QCOMPARE(rmb->rect.x(), china->rect.x());
    } else {
        QVERIFY(number > china->rect.x() && china->rect.x() > uae->rect.x());
        QCOMPARE(rmb->rect.right(), china->rect.right());
    }
    // The typed-in columns keep the region, currency and level for their tooltips.
    QCOMPARE(view.model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("China RMB (\u00a5)"));
    // Saves a picture only if the variable names a folder; no check depends on it. The direction
    // is part of the file name, so the second run does not overwrite the first.
    if (const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS"); !shots.isEmpty())
        view.grab().save(
            shots + QStringLiteral("/level_price_header_%1.png").arg(direction == Qt::LeftToRight ? "ltr" : "rtl"));
}

void TestEditProductLevelPriceHeader::noRegions()
{
    QList<ProductDataUpdateModel> rows;
    // The empty list leaves only the columns that do not belong to a region.
    EditProductTabView view(&rows, EditProductTabColumns::levelPriceColumns({}));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Without a price column there is no tier to draw: the plain header with the three headings.
    QVERIFY(!qobject_cast<EditProductLevelPriceHeaderView *>(view.table()->horizontalHeader()));
    QCOMPARE(view.model()->columnCount(), 3);
    // Index 2 is GPL only because no price columns come before it; in tiers() the same index is a
    // China RMB column.
    QCOMPARE(view.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("GPL ($)"));
}

QTEST_MAIN(TestEditProductLevelPriceHeader)
#include "test_edit_product_level_price_header.moc"

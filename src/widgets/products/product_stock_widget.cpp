/*
 * Turns a product's stored stock texts, the user's access flags and the open orders into a strip
 * of headings with a value cell under each. The work has two stages: the static columns() decides
 * what to show as plain Column values without touching a widget, and rebuild() makes a heading and
 * a cell from each of them. The result stays in m_columns, so shownColumns() reports what the
 * strip was built from. The constructor ties the rebuild to the access level; the open orders are
 * read at the time of each rebuild.
 */
#include "product_stock_widget.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "functions/format_text.h"
#include "functions/status_colors.h"
#include "functions/stock_figures.h"
#include "l10n/text_accessors.h"
#include "product_panel_table.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_disc.h"
#include "widgets/shared/stock_tooltips.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

// A missing or unreadable figure becomes 0 here, so callers can compare and add without a check.
// Code that must tell "unreadable" from 0, such as the allocated quantity, calls getStoredFigure()
// itself.
double stockPanelFigure(const std::optional<QString> &stored)
{
    return StockFigures::getStoredFigure(stored).value_or(0);
}

// The stock colour of a stored quantity, read with its thousands separators.
QString stockPanelColor(const std::optional<QString> &stored)
{
    // The test uses the unrounded figure, and zero or a negative figure gets the out-of-stock
    // colour.
    return QString::fromLatin1(stockPanelFigure(stored) > 0 ? StockFigures::readyStockColor
                                                            : StockFigures::outOfStockColor);
}

} // namespace

ProductStockWidget::ProductStockWidget(ProductLocalModelV2 product, QWidget *parent)
    : ProductPanelWidget(std::move(product), QStringLiteral("ProductStockWidget"), parent)
{
    rebuildOn<AppAccessLevelEntity>([] { return AuthController::instance().accessLevel(); });
}

bool ProductStockWidget::isShown(const AppAccessLevelEntity &a)
{
    // The total, office, warehouse and minimum-stock rights do not count here. Since columns()
    // starts with this test, a user who holds only those rights gets an empty list.
    return a.uaeStock || a.chinaStock || a.indiaStock || a.usaStock || a.uaeIncoming || a.chinaIncoming
           || a.indiaIncoming || a.usaIncoming;
}

QString ProductStockWidget::quantityText(const std::optional<QString> &stored)
{
    FormatTextOptions options;
    options.isQuantity = true;
    // Rounding comes first, so formatText() receives whole digits without a decimal part or an
    // exponent: a stored 1234.6 is passed on as "1235".
    return formatText(QString::number(std::round(stockPanelFigure(stored)), 'f', 0), options);
}

QList<ProductStockWidget::Column> ProductStockWidget::columns(const ProductLocalModelV2 &p,
                                                              const AppAccessLevelEntity &a,
                                                              const QList<OpenOrderLocalModel> &openOrders)
{
    QList<Column> list;
    if (!isShown(a))
        return list;
    const QString stockWord = Tr::constantStock();
    const QString incomingWord = Tr::constantIncoming();
    std::optional<OpenOrderLocalModel> order;
    // The first order line with the product's model id is used and later ones are not added to it.
    // Without a match, order stays empty and no stock column gets open-order details.
    for (const OpenOrderLocalModel &line : openOrders) {
        if (line.modelId == p.modelId) {
            order = line;
            break;
        }
    }
    // No value here means the user may not see quantities, and the cell then has no number. A
    // missing stored figure is a different case: with the right granted it shows as 0.
    const auto shownQuantity = [&](const std::optional<QString> &stored) -> std::optional<QString> {
        return a.stockQty ? std::optional(quantityText(stored)) : std::nullopt;
    };
    // The pointer to member picks the order's field for the region, so one lambda serves China,
    // UAE and India; UAE reads the field named dubai.
    const auto stockColumn = [&](const char *region, const std::optional<QString> &stored,
                                 std::optional<QString> OpenOrderLocalModel::*regionOpen) {
        Column c;
        c.region = QString::fromLatin1(region);
        c.word = stockWord;
        if (a.stockColor) {
            c.dotColor = stockPanelColor(stored);
            c.dotCaption = StockFigures::getStockColorTooltip(c.dotColor);
        }
        c.quantity = shownQuantity(stored);
        if (order) {
            const std::optional<QString> open = (*order).*regionOpen;
            // Blank text counts as no open order. Text that is filled but unreadable still marks
            // the column, with allocated left empty.
            if (open && !open->trimmed().isEmpty()) {
                c.openOrder = true;
                c.allocated = StockFigures::getStoredFigure(open);
                c.stock = std::round(stockPanelFigure(stored));
            }
        }
        return c;
    };
    const auto incomingColumn = [&](const char *region, const std::optional<QString> &stored,
                                    const std::optional<QString> &storedColor, const std::optional<QString> &eta) {
        Column c;
        c.region = QString::fromLatin1(region);
        c.word = incomingWord;
        if (a.stockColor) {
            // The dot's colour follows the quantity, while its caption is looked up from the
            // colour stored with the transit figure.
            c.dotColor = stockPanelFigure(stored) > 0 ? QString::fromLatin1(StockFigures::incomingStockColor)
                                                      : QString::fromLatin1(StockFigures::outOfStockColor);
            c.dotCaption = StockFigures::getStockColorTooltip(storedColor.value_or(QString()));
        }
        c.quantity = shownQuantity(stored);
        if (eta && !eta->isEmpty())
            c.arrivalNotes = StockTooltips::incomingEtaLines(eta);
        return c;
    };
    // These columns depend only on their own access flag: the number shows even without stockQty,
    // and there is no dot even with stockColor.
    const auto plainColumn = [&](const QString &region, const QString &word, const std::optional<QString> &stored) {
        Column c;
        c.region = region;
        c.word = word;
        c.quantity = quantityText(stored);
        return c;
    };

    // The order of these blocks is the order of the columns, and each block tests its own flag.
    // With only chinaStock and anyStock set, the list is China followed by the total.
    if (a.chinaStock)
        list.append(stockColumn("China", p.chinaStock, &OpenOrderLocalModel::china));
    if (a.uaeStock)
        list.append(stockColumn("UAE", p.uaeStock, &OpenOrderLocalModel::dubai));
    if (a.indiaStock)
        list.append(stockColumn("India", p.indiaStock, &OpenOrderLocalModel::india));
    if (a.uaeIncoming)
        list.append(incomingColumn("UAE", p.transitToUae, p.transitToUaeColor, p.transitToUaeETA));
    if (a.anyStock) {
        Column c;
        c.word = Tr::constantTotalStock();
        if (a.stockColor) {
            const QString ready = QString::fromLatin1(StockFigures::readyStockColor);
            // Only the three regional stocks decide this colour, not the transit quantities. With
            // no regional stock and 40 in transit to UAE, the total reads 40 beside an
            // out-of-stock dot.
            const bool anyReady = stockPanelColor(p.uaeStock) == ready || stockPanelColor(p.chinaStock) == ready
                                  || stockPanelColor(p.indiaStock) == ready;
            c.dotColor = anyReady ? ready : QString::fromLatin1(StockFigures::outOfStockColor);
            c.dotCaption = StockFigures::getStockColorTooltip(c.dotColor);
        }
        if (a.stockQty) {
            // The sum takes in regions whose own column the user does not see. Stocks of 10, 5 and
            // 0 with 20 and 0 in transit give 35, which goes back to text because quantityText()
            // takes a stored string.
            const double total = stockPanelFigure(p.chinaStock) + stockPanelFigure(p.uaeStock)
                                 + stockPanelFigure(p.indiaStock) + stockPanelFigure(p.transitToUae)
                                 + stockPanelFigure(p.transitToCn);
            c.quantity = quantityText(QString::number(total, 'f', 0));
        }
        list.append(c);
    }
    if (a.uaeOfficeStock)
        list.append(plainColumn(QStringLiteral("UAE"), Tr::constantOffice(), p.uaeOffice));
    if (a.uaeWarehouseStock)
        list.append(plainColumn(QString(), QStringLiteral("UAE WH"), p.uaeWh));
    if (a.chinaIncoming)
        list.append(incomingColumn("China", p.transitToCn, p.transitToCnColor, p.transitToCnETA));
    if (a.indiaIncoming)
        list.append(incomingColumn("India", p.transitToIn, p.transitToInColor, p.transitToInETA));
    if (a.isAdminOrInternal)
        list.append(plainColumn(QString(), Tr::constantMinStock(), p.minStock));
    return list;
}

QWidget *ProductStockWidget::cellFor(const Column &column)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch(1);
    // columns() leaves the colour empty when the user lacks the stockColor right, so this one test
    // is enough to drop the dot.
    if (!column.dotColor.isEmpty()) {
        auto *dot = new VDDisc(QSize(10, 10), StatusColors::hexToColor(column.dotColor).value_or(QColor()), cell);
        dot->setObjectName(QStringLiteral("stockDot"));
        dot->setToolTip(PlainLabel::toolTip(column.dotCaption));
        row->addWidget(dot);
    }
    // Hover details hang on the number's label. Without the stockQty right there is no label, so
    // the allocated and stock figures held in the column stay off the panel.
    if (column.quantity) {
        auto *label = PlainLabel::make(*column.quantity, cell);
        label->setObjectName(QStringLiteral("stockQuantity"));
        QWidget *shown = label;
        if (column.openOrder || !column.arrivalNotes.isEmpty()) {
            const QColor accent = styles().colors().accentColor;
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
            VDKitPalette::setTextColor(label, accent);
            label->setProperty("highlighted", true);
            // A column from columns() has either an open order or arrival notes, never both,
            // because different lambdas fill them.
            if (column.openOrder)
                shown = StockTooltips::buildOpenOrderTooltip(label, true, column.allocated, column.stock);
            else
                shown = StockTooltips::buildIncomingETATooltip(label, column.arrivalNotes.join(QLatin1Char('|')), true);
        }
        // The tooltip builders return the widget to place, so shown goes into the row in place of
        // the bare label.
        row->addWidget(shown);
    }
    row->addStretch(1);
    return cell;
}

void ProductStockWidget::rebuild()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_columns = columns(product(), access, ProductsController::instance().openOrders());
    QList<QWidget *> headings;
    QList<QWidget *> values;
    for (const Column &column : std::as_const(m_columns)) {
        // A one-word heading is a single cell; otherwise region and word sit side by side as two
        // cells.
        if (column.region.isEmpty())
            headings.append(ProductPanelTable::textCell(column.word, true));
        else
            headings.append(ProductPanelTable::centredRow(
                {ProductPanelTable::textCell(column.region, true), ProductPanelTable::textCell(column.word, true)}, 4));
        values.append(cellFor(column));
    }
    // The loop adds one heading and one value per column, so both lists have the same length and
    // order, and both are empty when no column is allowed.
    ProductPanelTable::replaceStrip(this, m_content, headings, values, columnWidth);
}

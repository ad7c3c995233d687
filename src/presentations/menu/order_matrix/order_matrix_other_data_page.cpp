/*
 * Shows a tab's aggregate rows as a sortable, searchable list. The shared base supplies sections
 * of entries; fill() turns them into model items whose roles hold finished texts, the delegate
 * paints from those roles, and tapRow() reads them back to open an analysis. Header rows are items
 * too, so clicks on their labels are worked out by hand in the event filter. Presentation mode
 * decides the number of columns, and filling, painting and hit testing each read it, so they have
 * to agree on the column order.
 */
#include "order_matrix_other_data_page.h"

#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "order_matrix_texts.h"

#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/order_matrix_style.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/format_text.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_conversions.h"
#include "presentations/menu/quote_matrix/quote_matrix_other_data_page.h"
#include "widgets/shared/list_page/list_page_result_stack.h"
#include "widgets/shared/list_page/list_page_row_painting.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kOrderOtherSearchLoaderRows = 20;
const QString kOrderOtherDash = QStringLiteral("\u2013");
// These roles tell the kinds of row apart. A header carries the header flag, plus the caption flag
// and two dates when its section has a date range; a data row carries its cell texts. An item with
// neither flag nor texts is painted as a placeholder.
constexpr int kOrderOtherRoleStart = Qt::UserRole + 1;
constexpr int kOrderOtherRoleEnd = Qt::UserRole + 2;
constexpr int kOrderOtherRoleCaption = Qt::UserRole + 3;
constexpr int kOrderOtherRoleCells = Qt::UserRole + 4;
constexpr int kOrderOtherRoleHeader = Qt::UserRole + 6;

FiltersController &orderOtherFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::orderMatrix));
}

bool orderOtherPresentation()
{
    return SettingsController::instance().presentationMode();
}

// "#" 60; name 5 shares, value, volume, amount and quantity 2 each (the last two only outside
// presentation mode).
QList<QRectF> orderOtherColumns(const QRectF &row, bool money, bool rtl)
{
    using Spec = ListPageRowPainting::Column;
    // Captions, cells and header clicks all take their geometry from here. The shares add up to
    // 5+2+2+2+2 = 13 with money and 5+2+2 = 9 without, so the name gets a larger part of the width
    // in presentation mode.
    return ListPageRowPainting::layoutColumns(
        row,
        {Spec{60, 0, true}, Spec{0, 5, true}, Spec{0, 2, true}, Spec{0, 2, true}, Spec{0, 2, money}, Spec{0, 2, money}},
        rtl);
}

class OrderMatrixOtherRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Written by the page's searchChanged() and marked in the cells at the next paint.
    QString query;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const AppColors &colors = styles().colors();
        const QRectF rect(option.rect);
        const bool rtl = option.direction == Qt::RightToLeft;
        // Each of the three ways out of this method, for a header, a placeholder and a data row,
        // has to restore the painter.
        painter->save();
        // The texts below are told to follow the painter's direction, so it must be set before
        // they are drawn.
        painter->setLayoutDirection(option.direction);
        const bool money = !orderOtherPresentation();
        if (index.data(kOrderOtherRoleHeader).toBool()) {
            QRectF labels = rect;
            if (index.data(kOrderOtherRoleCaption).toBool()) {
                const DateRange range{index.data(kOrderOtherRoleStart).value<std::optional<QDateTime>>(),
                                      index.data(kOrderOtherRoleEnd).value<std::optional<QDateTime>>()};
                const qreal indent = ListPageRowPainting::rowIndent;
                ListPageRowPainting::paintDateCaption(painter,
                                                      QRectF(rect.left() + indent, rect.top(),
                                                             rect.width() - 2 * indent,
                                                             OrderMatrixStyle::defaults().otherCaptionHeight),
                                                      range);
                // The labels take what is left under the date strip. sizeHint() adds the same
                // height and eventFilter() shifts by it, so the three must change together.
                labels.setTop(rect.top() + OrderMatrixStyle::defaults().otherCaptionHeight);
            }
            const QList<QRectF> cells = orderOtherColumns(labels, money, rtl);
            const QStringList captions = OrderMatrixOtherDataPage::columnCaptions(money);
            const AppTextStyle style{colors.mutedTextColor, 400, 15};
            const QPixmap sortIcon =
                styles().icons().sort.pixmap(16, colors.mutedTextColor, painter->device()->devicePixelRatioF());
            // Both lists bound the loop, because presentation mode has only four captions while
            // the column list is always built from six specs.
            for (int c = 0; c < cells.size() && c < captions.size(); ++c) {
                if (cells[c].isEmpty())
                    continue;
                const qreal textWidth = QFontMetricsF(style.font()).horizontalAdvance(captions[c]);
                paintHighlightedText(painter, cells[c], captions[c], QString(), style,
                                     Qt::AlignLeading | Qt::AlignVCenter, HighlightedTextDirection::painter);
                // The row number cannot be sorted by, so its caption gets no icon; the click
                // handling likewise starts at column 1.
                if (c == 0)
                    continue;
                // The icon is 16 wide and stands 6 from the text, hence 22 when reading right to
                // left. Left to right it is held inside the cell: with a cell at 100, 80 wide, and
                // a text of 90, the offset is min(96, 64) = 64, so the icon spans 164 to 180 and
                // ends at the cell's edge.
                const qreal iconX = rtl ? cells[c].right() - textWidth - 22
                                        : cells[c].left() + std::min(textWidth + 6, cells[c].width() - 16);
                painter->drawPixmap(QPointF(iconX, cells[c].center().y() - 8), sortIcon);
            }
            ListPageRowPainting::paintRowDivider(painter, rect);
            painter->restore();
            return;
        }
        const QList<QRectF> cells = orderOtherColumns(rect, money, rtl);
        const QStringList texts = index.data(kOrderOtherRoleCells).toStringList();
        // No texts means the row is still loading, so bars are drawn in place of cells.
        if (texts.isEmpty()) {
            ListPageRowPainting::paintLoaderBars(painter, cells, 0);
            painter->restore();
            return;
        }
        const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
        for (int c = 0; c < cells.size() && c < texts.size(); ++c) {
            // Column 4 is the amount, the one set in bold. Column 0 is the row number and gets no
            // query, so typing a digit does not mark it.
            const AppTextStyle style{colors.textColor, c == 4 ? 700 : 400, 14};
            paintHighlightedText(painter, cells[c], texts[c], c == 0 ? QString() : query, style, start,
                                 HighlightedTextDirection::painter);
        }
        ListPageRowPainting::paintRowDivider(painter, rect);
        painter->restore();
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Data and placeholder rows share one height. A header grows by the date strip only when
        // it carries the caption flag.
        if (!index.data(kOrderOtherRoleHeader).toBool())
            return QSize(option.rect.width(), OrderMatrixStyle::defaults().otherRowHeight);
        return QSize(
            option.rect.width(),
            OrderMatrixStyle::defaults().otherHeaderHeight
                + (index.data(kOrderOtherRoleCaption).toBool() ? OrderMatrixStyle::defaults().otherCaptionHeight : 0));
    }
};

} // namespace

QList<int> OrderMatrixOtherDataPage::sortOrder(const QList<OrderMatrixOtherDataRemoteModel> &rows, SortColumn by,
                                               bool ascending)
{
    // The result is a list of indices rather than sorted rows, so the caller can reorder whatever
    // belongs to them. Names "Beta" and "alpha" in ascending order give the keys "beta" and
    // "alpha" and the result 1, 0.
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (by == SortColumn::name) {
        QStringList keys;
        keys.reserve(rows.size());
        // Case and outer spaces do not count. A missing name has an empty key and so comes first
        // in ascending order.
        for (const auto &row : rows)
            keys.append(row.name.value_or(QString()).toLower().trimmed());
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
        return order;
    }
    QList<double> keys;
    keys.reserve(rows.size());
    // Keys are worked out once per row rather than in every comparison. A column other than value,
    // volume or price falls through to the quantity.
    for (const auto &row : rows)
        keys.append(QuoteMatrixOtherDataPage::numericKey(by == SortColumn::value    ? row.percentage
                                                         : by == SortColumn::volume ? row.stockPercentage
                                                         : by == SortColumn::price  ? row.price
                                                                                    : row.shipmentQty));
    // Descending swaps the operands instead of reversing the result, so equal rows keep their
    // incoming order both ways. Keys 5, 7, 5 give 0, 2, 1 ascending and 1, 0, 2 descending.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
    return order;
}

QString OrderMatrixOtherDataPage::shareText(const std::optional<QString> &text)
{
    // A text of nothing but spaces counts as missing and becomes a bare dash, without the percent
    // sign.
    if (!text || text->trimmed().isEmpty())
        return kOrderOtherDash;
    const QString trimmed = text->trimmed();
    FormatTextOptions options;
    // The decimals to show are derived from the text itself rather than fixed for the column.
    options.decimalRange = TextConversions::getDecimalRange(trimmed);
    return formatText(trimmed, options) + QLatin1Char('%');
}

// The shared base knows the sortable columns only as numbers, so they are cast to int here and
// back to SortColumn in sorter().
OrderMatrixOtherDataPage::OrderMatrixOtherDataPage(QString tab, QWidget *parent)
    : QuoteOrderMatrixOtherDataPageOf(
        tab, titlesFor(tab, {Tr::constantFailedToLoadTheQuotes(), Tr::noResultFoundNoResultsFound()}),
        {int(SortColumn::name), int(SortColumn::value), int(SortColumn::volume), int(SortColumn::price),
         int(SortColumn::quantity)},
        QStringLiteral("OrderMatrixOtherDataPage"), orderOtherFilters(), parent)
{
    // searchChanged() casts the list's delegate to this type without a check, so a replacement has
    // to be of the same class.
    listView()->setItemDelegate(new OrderMatrixOtherRowDelegate(listView()));
    // Releases reach the list through its viewport, so the filter sits there and sees a header
    // click before the list does. Clicks on data rows pass through it and arrive as clicked.
    listView()->viewport()->installEventFilter(this);
    connect(listView(), &QListView::clicked, this, [this](const QModelIndex &index) { tapRow(index.row()); });
    // Presentation mode: the header and the rows again, sorted as they were, without a request.
    (new CoalescedChangeWatch(this, [this] {
        presentAgain(QStringLiteral("presentation"));
    }))->watch(QBindable<bool>(SettingsController::instance().bindablePresentationMode()));
    // Called last, when the delegate, filter and connections are in place and this class's
    // overrides are in force.
    rebuild();
}

QStringList OrderMatrixOtherDataPage::columnCaptions(bool money)
{
    // The order has to match orderOtherColumns(), since the delegate pairs captions and cells by
    // index. Without money the list ends after the fourth.
    QStringList captions{QStringLiteral("#"), Tr::constantName(), Tr::constantValue(), Tr::constantVolume()};
    if (money)
        captions << Tr::constantAmount() << Tr::constantQuantity();
    return captions;
}

QStringList OrderMatrixOtherDataPage::headerLabels() const
{
    return columnCaptions(!orderOtherPresentation());
}

bool OrderMatrixOtherDataPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != listView()->viewport() || event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A release below the last row gives an invalid index, whose header flag reads as false, so it
    // goes on to the base like a click on a data row.
    const QModelIndex index = listView()->indexAt(mouse->position().toPoint());
    if (mouse->button() != Qt::LeftButton || !index.data(kOrderOtherRoleHeader).toBool())
        return QWidget::eventFilter(watched, event);
    // A label sorts; elsewhere the header scrolls to the top.
    QRectF labels(listView()->visualRect(index));
    // With the date strip cut off, a click on the dates hits no label and falls through to the
    // scrolling below.
    if (index.data(kOrderOtherRoleCaption).toBool())
        labels.setTop(labels.top() + OrderMatrixStyle::defaults().otherCaptionHeight);
    const QList<QRectF> cells =
        orderOtherColumns(labels, !orderOtherPresentation(), layoutDirection() == Qt::RightToLeft);
    // Entry c - 1 belongs to cell c, because cell 0 is the row number: a click in cell 3 sorts by
    // columns[2], the volume. A click on "#" matches nothing in the loop and scrolls instead.
    static const SortColumn columns[] = {SortColumn::name, SortColumn::value, SortColumn::volume, SortColumn::price,
                                         SortColumn::quantity};
    for (int c = 1; c < cells.size(); ++c) {
        if (cells[c].contains(mouse->position())) {
            tapSort(columns[c - 1]);
            // Returning true keeps the release from the list, so a header click is not also
            // handled there.
            return true;
        }
    }
    listView()->scrollTo(index, QAbstractItemView::PositionAtTop);
    return true;
}

bool OrderMatrixOtherDataPage::knownTab() const
{
    // The "po" tab is refused even though it may be among the controller's tab values.
    return OrderMatrixController::tabValues().contains(tab()) && tab() != QLatin1String("po");
}

void OrderMatrixOtherDataPage::searchChanged(const QString &typed)
{
    static_cast<OrderMatrixOtherRowDelegate *>(listView()->itemDelegate())->query = typed;
}

bool OrderMatrixOtherDataPage::matches(const Row &row, const QString &query) const
{
    // A row without a name matches no query, so it drops out of a search.
    return row.name && StringAdvancedContains::containsQuery(*row.name, query);
}

void OrderMatrixOtherDataPage::showSearching()
{
    // The flag makes tapRow() ignore clicks while placeholders stand in for the rows.
    m_loading = true;
    showLoaders(kOrderOtherSearchLoaderRows);
}

void OrderMatrixOtherDataPage::showSorting(int rows)
{
    m_loading = true;
    // Sorting shows as many placeholders as the caller asks for, unlike a search, whose result
    // size is not known beforehand and which uses a fixed count.
    showLoaders(rows);
}

void OrderMatrixOtherDataPage::tapSort(SortColumn column)
{
    sortBy(int(column));
}

OrderMatrixOtherDataPage::Sorter OrderMatrixOtherDataPage::sorter(int column, bool ascending) const
{
    const auto by = SortColumn(column);
    // The function captures two plain values and not the page, so it does not depend on the page
    // staying alive.
    return [by, ascending](const Entries &entries) {
        QList<OrderMatrixOtherDataRemoteModel> rows;
        rows.reserve(entries.size());
        for (const Entry &e : entries)
            rows.append(e.row);
        Entries sorted;
        sorted.reserve(rows.size());
        // Whole entries are picked by index, so each one carries its position along, and fill()
        // makes the row number from that.
        for (int i : sortOrder(rows, by, ascending))
            sorted.append(entries.at(i));
        return sorted;
    };
}

void OrderMatrixOtherDataPage::fill(const Sections &sections)
{
    // Read once so that all rows of this fill get the same number of cells.
    const bool money = !orderOtherPresentation();
    model()->clear();
    for (const auto &section : sections) {
        auto *header = new QStandardItem;
        header->setData(true, kOrderOtherRoleHeader);
        // A section without a date range still gets a header, with the column labels alone and no
        // date strip.
        if (section.first) {
            header->setData(true, kOrderOtherRoleCaption);
            header->setData(QVariant::fromValue(section.first->startDate), kOrderOtherRoleStart);
            header->setData(QVariant::fromValue(section.first->endDate), kOrderOtherRoleEnd);
        }
        model()->appendRow(header);
        for (const Entry &e : section.second) {
            // Texts are formatted here once and painted as they are. Positions count from zero, so
            // position 0 is shown as row 1.
            QStringList cells{CaptionWordOrder::rowNumber(e.position + 1), e.row.name.value_or(kOrderOtherDash),
                              shareText(e.row.percentage), shareText(e.row.stockPercentage)};
            // In presentation mode the amount and quantity texts do not enter the model at all, so
            // a change of mode needs the rows filled again, not just repainted.
            if (money) {
                const std::optional<QString> amount = QuoteMatrixQuoteSearch::amountText(e.row.price);
                // The currency sign is added only to an amount that exists; otherwise the cell is
                // a plain dash.
                cells.append(amount ? QStringLiteral("$") + *amount : kOrderOtherDash);
                cells.append(quantityText(e.row.shipmentQty));
            }
            auto *item = new QStandardItem;
            // The roles from +10 to +13 hold the raw values next to the formatted cells. A missing
            // one is stored as an invalid variant, which lets tapRow() tell it from an empty text.
            item->setData(cells, kOrderOtherRoleCells);
            // The row itself, for a tap.
            item->setData(e.row.name ? QVariant(*e.row.name) : QVariant(), Qt::UserRole + 10);
            item->setData(e.row.id ? QVariant(*e.row.id) : QVariant(), Qt::UserRole + 11);
            item->setData(e.row.customerCountry ? QVariant(*e.row.customerCountry) : QVariant(), Qt::UserRole + 12);
            item->setData(e.row.customType ? QVariant(*e.row.customType) : QVariant(), Qt::UserRole + 13);
            model()->appendRow(item);
        }
    }
}

void OrderMatrixOtherDataPage::tapRow(int row)
{
    // Clicks are dropped while loading and for a row outside the model; the next check drops
    // headers and placeholders, which have no entry behind them.
    if (m_loading || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    if (index.data(kOrderOtherRoleHeader).toBool() || index.data(kOrderOtherRoleCells).toStringList().isEmpty())
        return;
    // Turns an invalid variant back into a missing value, the reverse of what fill() stored.
    const auto text = [&index](int role) -> std::optional<QString> {
        const QVariant value = index.data(role);
        return value.isValid() ? std::optional(value.toString()) : std::nullopt;
    };
    OrderOtherAnalysisTabParamsEntity entry;
    entry.id = text(Qt::UserRole + 11);
    // The name alone gets a substitute when missing; id, country and customer type are passed on
    // as missing.
    entry.name = text(Qt::UserRole + 10).value_or(kOrderOtherDash);
    entry.country = text(Qt::UserRole + 12);
    entry.customerType = text(Qt::UserRole + 13);
    entry.type = tab();
    CustomerAnalysisPanelsHost::openOtherTabEntry(entry);
}

QStringList OrderMatrixOtherDataPage::shownRows() const
{
    // Gives the model's contents as plain lines, in order: the start date for a header with dates,
    // or a dash if that date is open, and the cells joined by bars for a data row. A header
    // without dates adds no line, while a placeholder adds an empty one.
    QStringList out;
    for (int i = 0; i < model()->rowCount(); ++i) {
        const QModelIndex index = model()->index(i, 0);
        if (index.data(kOrderOtherRoleHeader).toBool()) {
            if (index.data(kOrderOtherRoleCaption).toBool()) {
                const auto start = index.data(kOrderOtherRoleStart).value<std::optional<QDateTime>>();
                out.append(start ? start->date().toString(Qt::ISODate) : kOrderOtherDash);
            }
            continue;
        }
        out.append(index.data(kOrderOtherRoleCells).toStringList().join(QStringLiteral(" | ")));
    }
    return out;
}

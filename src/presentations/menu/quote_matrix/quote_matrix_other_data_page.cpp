/*
 * Shows one aggregate tab as a list with sortable column labels above it. The base class calls for
 * the matching, sorting and filling defined here; fill writes each row into the item model as
 * texts under custom roles, and the delegate paints them. Header, delegate and tooltips take their
 * geometry from the same columns function, which keeps labels and cells aligned. The product tab
 * has one column more than the others, so labels, cells and column layout have to agree on that
 * flag.
 */
#include "quote_matrix_other_data_page.h"

#include "l10n/app_date_format.h"
#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "quote_matrix_style.h"
#include "quote_matrix_texts.h"
#include "widgets/shared/list_page/list_page_result_stack.h"
#include "widgets/shared/list_page/list_page_row_painting.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/root_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/order_matrix/order_matrix_number.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "widgets/base/highlighted_text_painter.h"
#include "functions/string_advanced_contains.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString kOtherDash = QStringLiteral("\u2013");
// The two roles tell the kinds of row apart: a section caption has text under the first, a data
// row has its cells under the second, and a row with neither is painted as a loading placeholder.
constexpr int kOtherRoleCaption = Qt::UserRole + 1;
constexpr int kOtherRoleCells = Qt::UserRole + 2;

FiltersController &otherTabFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::quoteMatrix));
}

QString otherRangeCaption(const DateRange &range)
{
    const auto day = [](const std::optional<QDateTime> &at) {
        return at ? AppDateFormat::format(*at, QStringLiteral("dd MMM, yyyy")) + QStringLiteral(" (")
                        + AppDateFormat::formatEnUs(at->date(), QStringLiteral("ddd")) + QLatin1Char(')')
                  : kOtherDash;
    };
    // Equal ends print once, as in "05 Mar, 2024 (Tue)"; different ends print both with a dash
    // between. A missing end shows as a bare dash.
    if (range.startDate == range.endDate)
        return day(range.startDate);
    return day(range.startDate) + QStringLiteral(" \u2013 ") + day(range.endDate);
}

// The rows: each text of a row in its own column, from the start edge of the language; a text its
// column cuts short ends in an ellipsis and is the row's tooltip there.
class QuoteMatrixOtherRowDelegate final : public QStyledItemDelegate {
public:
    QuoteMatrixOtherRowDelegate(bool quantity, QObject *parent) : QStyledItemDelegate(parent), m_quantity(quantity) {}
    void setSearchText(const QString &text) { m_searchText = text; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const AppColors &colors = styles().colors();
        const bool rtl = option.direction == Qt::RightToLeft;
        painter->save();
        // Leading alignment follows the painter's direction, so without this line the texts would
        // not start from the right in a right-to-left language.
        painter->setLayoutDirection(option.direction);
        const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
        const QString caption = index.data(kOtherRoleCaption).toString();
        // Captions are handled first because they carry no cells and would otherwise be drawn as
        // placeholders. They get an empty search text, so the search is not marked in them.
        if (!caption.isEmpty()) {
            const int inset = QuoteMatrixStyle::defaults().otherRowInset;
            paintHighlightedText(painter, QRectF(option.rect).adjusted(inset, 0, -inset, 0), caption, QString(),
                                 AppTextStyle{colors.accentColor, 500, AppTypeScale::bodyLarge}, start,
                                 HighlightedTextDirection::painter);
            painter->restore();
            return;
        }
        const QStringList cells = index.data(kOtherRoleCells).toStringList();
        const QList<QRectF> rects = QuoteMatrixOtherDataPage::columns(QRectF(option.rect), m_quantity, rtl);
        if (cells.isEmpty()) {
            painter->setRenderHint(QPainter::Antialiasing);
            const QColor pillColor = AppColors::withOpacity(colors.mutedTextColor, 0.4);
            const int pill = QuoteMatrixStyle::defaults().otherLoaderPill;
            // Starts at 1, leaving the number column blank. A pill covers 80 % of its column from
            // the start edge: in a column 200 wide it is 160 wide, against the right edge when
            // right-to-left.
            for (int c = 1; c < rects.size(); ++c) {
                const qreal width = rects[c].width() * 0.8;
                VDKitPainters::fillRoundedRect(*painter,
                                               QRectF(rtl ? rects[c].right() - width : rects[c].left(),
                                                      rects[c].center().y() - pill / 2, width, pill),
                                               pill / 2, pillColor);
            }
            painter->restore();
            return;
        }
        for (int c = 0; c < rects.size() && c < cells.size(); ++c) {
            // Every cell but "#" marks the page's search.
            paintHighlightedText(painter, rects[c], cells[c], c == 0 ? QString() : m_searchText, cellStyle(c, rects),
                                 start, HighlightedTextDirection::painter);
        }
        // Captions and placeholders have returned by now, so this bottom line separates data rows
        // alone.
        painter->setPen(
            QPen(AppColors::withOpacity(colors.mutedTextColor, 0.75), QuoteMatrixStyle::defaults().otherRowLine));
        painter->drawLine(QLineF(QRectF(option.rect).bottomLeft(), QRectF(option.rect).bottomRight()));
        painter->restore();
    }
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (!event || !view)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QStringList cells = index.data(kOtherRoleCells).toStringList();
        const QList<QRectF> rects =
            QuoteMatrixOtherDataPage::columns(QRectF(option.rect), m_quantity, option.direction == Qt::RightToLeft);
        QString tip;
        // A cell gives a tooltip when the pointer is in its column and its text, measured in the
        // font it is painted with, is wider than the column: 140 in a column of 100 does, 90 does
        // not. Captions and placeholders have no cells, so over them an open tooltip is hidden.
        for (int c = 0; c < rects.size() && c < cells.size(); ++c)
            if (rects[c].contains(event->pos())
                && QFontMetricsF(cellStyle(c, rects).font()).horizontalAdvance(cells[c]) > rects[c].width())
                tip = cells[c];
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            PlainLabel::showToolTip(event->globalPos(), tip, view);
        return true;
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Captions, placeholders and data rows share this height, which the list's uniform item
        // sizes depend on.
        return QSize(option.rect.width(), QuoteMatrixStyle::defaults().otherRowHeight);
    }

private:
    // The amount (the last but one column) is bold.
    [[nodiscard]] static AppTextStyle cellStyle(int column, const QList<QRectF> &rects)
    {
        // Counting from the end finds the amount on both layouts: index 3 of five columns with a
        // quantity, index 2 of four without.
        return AppTextStyle{styles().colors().textColor, column == rects.size() - 2 ? 700 : 400, AppTypeScale::body};
    }

    bool m_quantity;
    QString m_searchText;
};

// The column labels over the rows, each at the start of its column as the rows lay them out
// under the list's viewport, in either direction.
class QuoteMatrixOtherHeader final : public QWidget {
public:
    QuoteMatrixOtherHeader(QListView *list, bool quantity, QWidget *parent)
        : QWidget(parent), m_list(list), m_quantity(quantity)
    {
        // The viewport can change width while this header does not, for example when a scroll bar
        // appears, so its events have to trigger a new placement too.
        list->viewport()->installEventFilter(this);
    }
    // Labels are matched to columns by the order of these calls. The label must already be a child
    // of this header, since it is not reparented here.
    void addLabel(QWidget *label)
    {
        m_labels.append(label);
        // No layout manages the labels, so the header itself has to claim room for the tallest one
        // plus a gap above and below.
        setMinimumHeight(std::max(minimumHeight(), label->sizeHint().height() + 2 * AppSpacing::inlineGap));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            place();
        // The event is passed on, not consumed, so the viewport still handles its own resize.
        return QWidget::eventFilter(watched, event);
    }

private:
    void place()
    {
        // The guarded pointer turns null if the list is destroyed before the header.
        if (!m_list)
            return;
        QWidget *viewport = m_list->viewport();
        // Both origins are mapped to the window so that their difference is the viewport's offset
        // from the header. With the viewport at x 12 and the header at x 10, the columns start at
        // 2. Only the horizontal part matters, as the labels are centred by the header's own
        // height.
        const QRectF under(QPointF(viewport->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0))),
                           QSizeF(viewport->width(), height()));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QList<QRectF> cells = QuoteMatrixOtherDataPage::columns(under, m_quantity, rtl);
        for (int c = 0; c < m_labels.size() && c < cells.size(); ++c) {
            QWidget *label = m_labels[c];
            // A label wider than its column is cut to the column, so it cannot cover its
            // neighbour.
            const int width = int(std::min<qreal>(label->sizeHint().width(), cells[c].width()));
            const int x = int(rtl ? cells[c].right() - width : cells[c].left());
            const int h = label->sizeHint().height();
            label->setGeometry(x, (height() - h) / 2, width, h);
        }
    }

    QPointer<QListView> m_list;
    bool m_quantity;
    QList<QWidget *> m_labels;
};

} // namespace

double QuoteMatrixOtherDataPage::numericKey(const std::optional<QString> &text)
{
    // Finite results matter to the sort: a NaN key would break the ordering that std::sort
    // requires.
    return text ? OrderMatrixNumber::finiteOrZero(*text) : 0;
}

QuoteMatrixOtherDataPage::QuoteMatrixOtherDataPage(QString tab, QWidget *parent)
    : QuoteOrderMatrixOtherDataPageOf(
        tab, titlesFor(tab, {Tr::constantFailedToLoadTheAMUsersDetails(), Tr::constantNoAMUsersFound()}),
        {int(SortColumn::name), int(SortColumn::quantity), int(SortColumn::price), int(SortColumn::frequency)},
        QStringLiteral("QuoteMatrixOtherDataPage"), otherTabFilters(), parent)
{
    const AppColors &colors = styles().colors();
    // Read once and handed to header and delegate, so the two cannot disagree about the quantity
    // column.
    const bool quantity = this->tab() == QLatin1String("product");
    auto *header = new QuoteMatrixOtherHeader(listView(), quantity, this);
    auto *hash = PlainLabel::make(QStringLiteral("#"), header);
    hash->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::bodyLarge}.font());
    header->addLabel(hash);
    const auto sortLabel = [&](const QString &text, SortColumn c) {
        auto *button = new VDTertiaryTextButton(text, header);
        button->setIconGlyph(styles().icons().sort.glyph());
        // The column is captured by value because the handler runs long after this local lambda's
        // parameter is gone.
        button->setOnPressed([this, c] { tapSort(c); });
        header->addLabel(button);
    };
    sortLabel(Tr::constantName(), SortColumn::name);
    if (quantity)
        sortLabel(Tr::constantQuantity(), SortColumn::quantity);
    sortLabel(Tr::constantAmount(), SortColumn::price);
    sortLabel(Tr::constantFrequency(), SortColumn::frequency);
    addHeader(header);
    // presenting casts the list's delegate back to this class without a check, so a replacement
    // has to be of the same class.
    listView()->setItemDelegate(new QuoteMatrixOtherRowDelegate(quantity, listView()));
    listView()->setUniformItemSizes(true);
    rebuild();
}

QList<QRectF> QuoteMatrixOtherDataPage::columns(const QRectF &row, bool quantity, bool rightToLeft)
{
    using Spec = ListPageRowPainting::Column;
    // The order here is the order of the cells that fill writes and of the labels the constructor
    // adds. A new column has to go into the same place in all three.
    QList<Spec> specs{Spec{qreal(QuoteMatrixStyle::defaults().otherNumberWidth), 0, true}, Spec{0, 6, true}};
    if (quantity)
        specs.append(Spec{0, 2, true});
    specs << Spec{0, 3, true} << Spec{0, 2, true};
    return ListPageRowPainting::layoutColumns(row, specs, rightToLeft);
}

void QuoteMatrixOtherDataPage::tapSort(SortColumn column)
{
    sortBy(int(column));
}

bool QuoteMatrixOtherDataPage::matches(const Row &row, const QString &query) const
{
    // The raw fields are searched, not the shown texts, so the "$" that fill puts before an amount
    // is not part of what can match. Absent fields are skipped.
    for (const auto &field : {row.subjectOf(tab()), row.totalQty, row.totalPrice, row.freqCnt})
        if (field && StringAdvancedContains::containsQuery(*field, query))
            return true;
    return false;
}

QuoteMatrixOtherDataPage::Sorter QuoteMatrixOtherDataPage::sorter(int column, bool ascending) const
{
    const auto by = SortColumn(column);
    const QString tab = this->tab();
    // The sort runs off the UI thread, so the returned function captures copies and not `this`,
    // and it works on entries passed by value.
    return [by, ascending, tab](Entries entries) {
        if (by == SortColumn::name) {
            // Names compare without regard to case or outer blanks, and a missing name counts as
            // empty, so it comes first when ascending. std::sort promises no order among equal
            // names.
            std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
                const QString ka = a.row.subjectOf(tab).value_or(QString()).toLower().trimmed();
                const QString kb = b.row.subjectOf(tab).value_or(QString()).toLower().trimmed();
                // Descending swaps the operands instead of negating the result; a negated
                // comparison would be true for equal keys, which std::sort does not allow.
                return ascending ? ka < kb : kb < ka;
            });
            return entries;
        }
        const auto key = [by](const Entry &e) {
            // Columns other than quantity and price fall to the frequency; the name has been dealt
            // with above.
            return numericKey(by == SortColumn::quantity ? e.row.totalQty
                              : by == SortColumn::price  ? e.row.totalPrice
                                                         : e.row.freqCnt);
        };
        std::sort(entries.begin(), entries.end(),
                  [&](const Entry &a, const Entry &b) { return ascending ? key(a) < key(b) : key(b) < key(a); });
        return entries;
    };
}

void QuoteMatrixOtherDataPage::presenting(const QString &query)
{
    // This stores the text for the next painting and does not itself ask for a repaint.
    static_cast<QuoteMatrixOtherRowDelegate *>(listView()->itemDelegate())->setSearchText(query);
}

void QuoteMatrixOtherDataPage::fill(const Sections &sections)
{
    const bool quantity = tab() == QLatin1String("product");
    // Sections are appended below, so rows of an earlier filling, placeholders included, have to
    // go first.
    model()->clear();
    for (const auto &section : sections) {
        // A section without a date range gets no caption, and its rows simply follow on.
        if (section.first) {
            auto *caption = new QStandardItem;
            caption->setData(otherRangeCaption(*section.first), kOtherRoleCaption);
            model()->appendRow(caption);
        }
        for (const Entry &e : section.second) {
            // The number comes from the entry's own zero-based position, not from this loop:
            // position 0 is shown as row 1.
            QStringList cells{CaptionWordOrder::rowNumber(e.position + 1), e.row.subjectOf(tab()).value_or(kOtherDash)};
            if (quantity)
                cells.append(quantityText(e.row.totalQty));
            const std::optional<QString> amount = QuoteMatrixQuoteSearch::amountText(e.row.totalPrice);
            // The sign is added only to an amount that exists, so a missing one reads as a plain
            // dash.
            cells.append(amount ? QStringLiteral("$") + *amount : kOtherDash);
            cells.append(quantityText(e.row.freqCnt));
            auto *item = new QStandardItem;
            item->setData(cells, kOtherRoleCells);
            model()->appendRow(item);
        }
    }
}

QStringList QuoteMatrixOtherDataPage::shownRows() const
{
    QStringList out;
    for (int i = 0; i < model()->rowCount(); ++i) {
        const QModelIndex index = model()->index(i, 0);
        const QString caption = index.data(kOtherRoleCaption).toString();
        const QStringList cells = index.data(kOtherRoleCells).toStringList();
        // Cells "3" and "Canada" give "3 Canada"; a placeholder row gives an empty string, so the
        // result has one text per model row.
        out.append(!caption.isEmpty() ? caption : cells.mid(0, 2).join(QLatin1Char(' ')));
    }
    return out;
}

/*
 * Lays cells out in a grid and paints the tints and borders behind them from the grid's own
 * geometry. The constructor adds the captions through the same `addRow` as the data, so grid row 0
 * is the caption row and `m_rows` serves as both the row count and the next free row. Cell labels
 * cut or wrap their text themselves. A pinned caption is a second table with the same columns and
 * no data rows, laid over the scroll area's viewport and shown or hidden as the scroll bar moves.
 */
#include "my_order_matrix_details_table_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// One line cut with an ellipsis at its width.
class MyOrderDetailsElidedLabel final : public QLabel {
public:
    // `m_full` keeps the whole text because `text()` holds the cut one after a resize. The Ignored
    // policy lets a column become narrower than its text; otherwise long texts would push the
    // columns apart.
    MyOrderDetailsElidedLabel(const QString &text, QWidget *parent) : QLabel(parent), m_full(text)
    {
        PlainLabel::keepPlain(this);
        setText(text);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const int room = contentsRect().width();
        // Cut from the full text each time, so widening the column brings the hidden part back.
        // Setting the text only when it differs avoids needless layout work during resizes.
        const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, room);
        if (shown != text())
            setText(shown);
    }

private:
    QString m_full;
};

} // namespace

MyOrderMatrixDetailsTableWidget::MyOrderMatrixDetailsTableWidget(QList<Column> columns, QWidget *parent)
    : QWidget(parent), m_columns(std::move(columns))
{
    m_grid = new QGridLayout(this);
    VDLayoutItems::setTight(m_grid);
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column &column = m_columns.at(c);
        // Fixed columns take no part in the stretching. The others divide the remaining width by
        // share: with shares 2 and 1, 300 left over becomes 200 and 100.
        if (column.fixed > 0) {
            m_grid->setColumnMinimumWidth(c, column.fixed);
            m_grid->setColumnStretch(c, 0);
        } else {
            m_grid->setColumnStretch(c, column.share);
        }
    }
    // Has to come before any other row, since `addRow` treats the row added at `m_rows` 0 as the
    // caption.
    QList<Cell> captions;
    for (const Column &column : m_columns)
        captions.append(Cell{column.caption});
    addRow(captions);
}

void MyOrderMatrixDetailsTableWidget::addRow(QList<Cell> cells, bool shaded)
{
    const AppColors &colors = styles().colors();
    const bool caption = m_rows == 0;
    const AppTextStyle style =
        caption ? AppTextStyle{AppColors::withOpacity(colors.textColor, 0.65), 400, AppTypeScale::bodyLarge}
                : AppTextStyle{colors.textColor, 400, AppTypeScale::bodyLarge};
    for (int c = 0; c < m_columns.size(); ++c) {
        // A list shorter than the columns is filled up with empty cells, so the row still gets its
        // full tint and borders.
        Cell cell = c < cells.size() ? cells.at(c) : Cell{};
        const Column &column = m_columns.at(c);
        QWidget *shown = cell.widget;
        if (shown) {
            // The table becomes the owner. A widget cell keeps its own font, padding and object
            // name, and the cell's text and tooltip are not used.
            shown->setParent(this);
        } else {
            QLabel *label =
                cell.wrap ? PlainLabel::make(cell.text, this) : new MyOrderDetailsElidedLabel(cell.text, this);
            label->setWordWrap(cell.wrap);
            AppTextStyle own = style;
            own.weight = cell.weight;
            label->setFont(own.font());
            VDKitPalette::setTextColor(label, own.color);
            label->setAlignment(column.alignment);
            label->setContentsMargins(MyOrderMatrixStyle::defaults().cellPadding, 0,
                                      MyOrderMatrixStyle::defaults().cellPadding, 0);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (!cell.tooltip.isEmpty())
                label->setToolTip(PlainLabel::toolTip(cell.tooltip));
            // Rows count from the caption, so the first data row's first cell is
            // `detailsCell_1_0`.
            label->setObjectName(QStringLiteral("detailsCell_%1_%2").arg(m_rows).arg(c));
            shown = label;
        }
        shown->setMinimumHeight(MyOrderMatrixStyle::defaults().cellHeight);
        // The column's minimum width alone would let a wide cell stretch it; fixing the cell's
        // width as well holds the column at its size.
        if (column.fixed > 0)
            shown->setFixedWidth(column.fixed);
        m_grid->addWidget(shown, m_rows, c);
    }
    if (shaded)
        m_shadedRows.append(m_rows);
    ++m_rows;
}

QLabel *MyOrderMatrixDetailsTableWidget::label(int row, int column) const
{
    QLayoutItem *item = m_grid->itemAtPosition(row, column);
    // Decided by the widget's type: a widget cell that is itself a QLabel, such as the status
    // icon, is returned too. An empty position gives null.
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

QWidget *MyOrderMatrixDetailsTableWidget::pinCaption(QScrollArea *scroll)
{
    // A child of the viewport, not of the scrolled content, so it stays in place while the rows
    // move beneath it.
    auto *pinned = new MyOrderMatrixDetailsTableWidget(m_columns, scroll->viewport());
    pinned->setObjectName(QStringLiteral("pinnedCaption"));
    // The caption's own tint is only 8 % opaque, so without this fill the rows would show through.
    CardGround::fill(pinned, styles().colors().backgroundColor);
    pinned->hide();
    // The connections below live as long as the copy, which belongs to the viewport and can
    // outlast the table.
    QPointer<MyOrderMatrixDetailsTableWidget> table(this);
    QPointer<QScrollArea> area(scroll);
    const auto place = [table, area, pinned] {
        if (!table || !area)
            return;
        QWidget *viewport = area->viewport();
        const QPoint topLeft = table->mapTo(viewport, QPoint(0, 0));
        const int captionHeight = table->label(0, 0) ? table->label(0, 0)->height() : 0;
        // With a caption 42 high in a table 300 high, the copy shows while the table's top is
        // between -1 and -257; at -258 only a caption's height is left in view and the copy hides.
        const bool pin = topLeft.y() < 0 && topLeft.y() + table->height() - captionHeight > 0;
        pinned->setVisible(pin);
        if (!pin)
            return;
        // Takes the table's left edge and width so that its columns line up with the rows below.
        pinned->setGeometry(topLeft.x(), 0, table->width(), captionHeight);
        pinned->raise();
    };
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, pinned, place);
    // The range changes when the content or the viewport changes height, which can move the table
    // without a scroll.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, pinned, place);
    return pinned;
}

void MyOrderMatrixDetailsTableWidget::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    const auto rowRect = [this](int row) {
        QRect out;
        for (int c = 0; c < m_columns.size(); ++c)
            if (QLayoutItem *item = m_grid->itemAtPosition(row, c))
                out = out.united(item->geometry());
        return out;
    };
    painter.fillRect(rowRect(0), AppColors::withOpacity(colors.textColor, 0.08));
    for (int row : m_shadedRows)
        painter.fillRect(rowRect(row), AppColors::withOpacity(colors.textColor, 0.05));
    QPen pen(colors.mutedTextColor);
    // A 0.5 pen is inset by 0.25, so its outer edge lies on the cell's edge. Touching cells each
    // draw their own side.
    const qreal line = MyOrderMatrixStyle::defaults().tableLine;
    pen.setWidthF(line);
    painter.setPen(pen);
    // Each cell's frame drawn inside it, on the pixel grid.
    for (int row = 0; row < m_rows; ++row)
        for (int c = 0; c < m_columns.size(); ++c)
            if (QLayoutItem *item = m_grid->itemAtPosition(row, c))
                painter.drawRect(QRectF(item->geometry()).adjusted(line / 2, line / 2, -line / 2, -line / 2));
}

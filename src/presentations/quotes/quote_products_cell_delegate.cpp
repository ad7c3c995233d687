/*
 * Draws the cells of the quote's product table and runs their editing in place. paint chooses by
 * IndexButtonRole: 0 gives an ordinary cell, drawn by the base class in a rectangle that may be
 * narrowed, with the eye button and drag dots on top; other values give the menu button. For
 * editing, createEditor prepares the field and stores its cell index on it, and setEditorData and
 * setModelData carry the value in and out. eventFilter turns arrow keys that leave the text into a
 * commit, a close and a moveRequested signal, in that order.
 */
#include "quote_products_cell_delegate.h"

#include "constants/app_styles.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"
#include "presentations/quotes/quote_products_table_model.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QTimer>

namespace {
// The property through which createEditor leaves the cell index for eventFilter, which is handed
// just the field.
const char *const kCellIndexProperty = "vtxQuoteCellIndex";
}

QuoteProductsCellDelegate::QuoteProductsCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QRect QuoteProductsCellDelegate::showQuantityButtonRect(const QRect &cell, Qt::LayoutDirection direction)
{
    // 26 × 26 after the code, 4 from the cell's trailing edge.
    const int top = cell.center().y() - 13;
    // QRect::right() is the last pixel inside, hence the + 1. In a cell from 0 to 99 the button
    // starts at 70 and covers 70 to 95, which leaves four pixels free.
    const int left = direction == Qt::RightToLeft ? cell.left() + 4 : cell.right() - 4 - 26 + 1;
    return {left, top, 26, 26};
}

QRect QuoteProductsCellDelegate::dragHandleRect(const QRect &cell, Qt::LayoutDirection direction)
{
    // 24 × 24 at the row's trailing end, 5 from the edge.
    const int top = cell.center().y() - 12;
    // By the same count, in a cell from 0 to 99 the handle covers 71 to 94 and leaves five pixels
    // free.
    const int left = direction == Qt::RightToLeft ? cell.left() + 5 : cell.right() - 5 - 24 + 1;
    return {left, top, 24, 24};
}

void QuoteProductsCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const int look = index.data(QuoteProductsTableModel::IndexButtonRole).toInt();
    if (look == 0) {
        const int quantityButton = index.data(QuoteProductsTableModel::ShowQuantityButtonRole).toInt();
        // The narrowing below is done on a copy, since the button, the handle and the row's fill
        // still need the full rectangle.
        QStyleOptionViewItem cell = option;
        const QRect button = showQuantityButtonRect(option.rect, option.direction);
        if (quantityButton != 0) {
            // The code gives way to the button.
            if (option.direction == Qt::RightToLeft)
                cell.rect.setLeft(button.right() + 4);
            else
                cell.rect.setRight(button.left() - 6);
        }
        if (!index.data(Qt::DecorationRole).isNull()) {
            // A mark and its word, centred together (the local currency's "Error").
            const QString text = index.data(Qt::DisplayRole).toString();
            const QuoteToolStyle &style = QuoteToolStyle::defaults();
            // The width is capped at the cell's, so a long word cannot push the rectangle past its
            // edges. A width of 60 in a cell from 0 to 99 starts at 49 - 30 = 19.
            const int width =
                std::min(int(cell.rect.width()),
                         style.markSize + style.markGap + cell.fontMetrics.horizontalAdvance(text) + style.markEnd);
            cell.rect = QRect(cell.rect.center().x() - width / 2, cell.rect.top(), width, cell.rect.height());
            cell.decorationSize = QSize(style.markSize, style.markSize);
        }
        // The row's fill around the part the base draws (which fills its own part).
        painter->save();
        // Leaving out the inner part also keeps a translucent row colour from being laid down
        // twice.
        painter->setClipRegion(QRegion(option.rect).subtracted(QRegion(cell.rect)));
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        painter->restore();
        QStyledItemDelegate::paint(painter, cell, index);
        // Drawn after the base class so that its background cannot cover the eye. The value 2
        // shows the crossed eye, other non-zero values the open one.
        if (quantityButton != 0) {
            const AppColors &colors = styles().colors();
            const AppIcon &icon = quantityButton == 2 ? styles().icons().eyeSlash : styles().icons().eye;
            const int inset = QuoteToolStyle::defaults().quantityEyeInset;
            icon.icon(20, colors.mutedTextColor).paint(painter, button.adjusted(inset, inset, -inset, -inset));
        }
        if (index.data(QuoteProductsTableModel::DragHandleRole).toBool()) {
            // Two columns of three dots, black at 87 %.
            const QRect handle = dragHandleRect(option.rect, option.direction);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::withOpacity(styles().colors().black, 0.87));
            // The centres lie at 9 and 15 across and at 6, 12 and 18 down, which puts the group in
            // the middle of the 24-pixel square.
            for (int c = 0; c < 2; ++c)
                for (int r = 0; r < 3; ++r)
                    painter->drawEllipse(QPointF(handle.left() + 9 + c * 6, handle.top() + 6 + r * 6), 1.75, 1.75);
            painter->restore();
        }
        return;
    }
    const AppColors &colors = styles().colors();
    painter->save();
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    painter->setRenderHint(QPainter::Antialiasing);
    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    const int side = style.menuButton;
    const QRect button(option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
    // The value 2 stands for an open menu and gets the accent fill with a glyph in the background
    // colour.
    const bool open = look == 2;
    VDKitPainters::fillRoundedRect(*painter, button, style.menuRadius,
                                   open ? AppColors::withOpacity(colors.accentColor, 0.75)
                                        : AppColors::withOpacity(colors.mutedTextColor, 0.1));
    const QPixmap glyph = styles()
                              .icons()
                              .moreMenu.icon(style.menuGlyph, open ? colors.backgroundColor : colors.textColor)
                              .pixmap(style.menuGlyph, style.menuGlyph);
    // The origin moves to the button's centre before the turn, so the glyph rotates about its own
    // middle; drawing it from minus half its size keeps it centred.
    painter->translate(button.center());
    painter->rotate(90);
    painter->drawPixmap(QPoint(-style.menuGlyph / 2, -style.menuGlyph / 2), glyph);
    painter->restore();
}

QWidget *QuoteProductsCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &index) const
{
    auto *field = new QLineEdit(parent);
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    const AppColors &colors = styles().colors();
    field->setStyleSheet(QStringLiteral("QLineEdit { border: %4px solid %1; background: %2; color: %3; }")
                             .arg(AppColors::toCss(colors.accentColor), AppColors::toCss(colors.backgroundColor),
                                  AppColors::toCss(colors.textColor),
                                  QString::number(QuoteToolStyle::defaults().editBorder)));
    // With a model of another type, such as a proxy, the cast gives null and the field is set up
    // as a quantity, with neither fraction nor currency.
    const auto *model = qobject_cast<const QuoteProductsTableModel *>(index.model());
    const QuoteProductsTableModel::Column column =
        model ? model->columns().value(index.column()) : QuoteProductsTableModel::Column::quantity;
    const bool fraction = column != QuoteProductsTableModel::Column::quantity;
    const bool currency = column == QuoteProductsTableModel::Column::unitPrice;
    LineEditFormatter::attach(field, std::make_unique<ThousandsFormatter>(fraction, currency));
    field->setPlaceholderText(QStringLiteral("0"));
    // A persistent index follows its cell when rows are inserted or moved while the field is open.
    field->setProperty(kCellIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return field;
}

void QuoteProductsCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = qobject_cast<QLineEdit *>(editor);
    if (!field)
        return;
    const QString plain = index.data(QuoteProductsTableModel::PlainValueRole).toString();
    field->setText(plain);
    // Selecting waits until the current event is done, so that the opening of the editor cannot
    // undo it. The timer is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field] { field->selectAll(); });
}

void QuoteProductsCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *field = qobject_cast<QLineEdit *>(editor);
    // The text is passed on just as it stands in the field, so reading it as a number is left to
    // the model.
    if (field)
        model->setData(index, field->text(), Qt::EditRole);
}

bool QuoteProductsCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    if (field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        std::optional<Move> move;
        switch (key->key()) {
        case Qt::Key_Escape:
            // Escape applies like leaving the cell does.
            Q_EMIT commitData(field);
            // The commit has to come before the close, because the view gives up the field on
            // closing. NoHint keeps the view from opening a neighbouring cell.
            Q_EMIT closeEditor(field, NoHint);
            return true;
        case Qt::Key_Up: move = Move::up; break;
        case Qt::Key_Down: move = Move::down; break;
        // Left leaves the cell from an empty field or from the start of the text. A selection is
        // dropped instead and the cursor goes one place before it: a selection starting at 2 puts
        // it at 1. Otherwise the field moves the cursor itself.
        case Qt::Key_Left:
            if (field->text().isEmpty() || (!field->hasSelectedText() && field->cursorPosition() == 0))
                move = Move::left;
            else if (field->hasSelectedText()) {
                const int start = field->selectionStart();
                field->deselect();
                field->setCursorPosition(std::max(0, start == 0 ? 0 : start - 1));
                return true;
            }
            break;
        // The mirror of Left: a selection ending at 2 in a text of four characters puts the cursor
        // at 3, and one reaching the end puts it at 4, from where the next press leaves the cell.
        case Qt::Key_Right:
            if (field->text().isEmpty()
                || (!field->hasSelectedText() && field->cursorPosition() == field->text().size()))
                move = Move::right;
            else if (field->hasSelectedText()) {
                const int end = field->selectionEnd();
                field->deselect();
                field->setCursorPosition(
                    std::min(int(field->text().size()), end == field->text().size() ? end : end + 1));
                return true;
            }
            break;
        default: break;
        }
        if (move) {
            // The index is copied out first, because the field may be gone after the close. The
            // move is announced last, so a receiver can open the next editor once this one is
            // closed.
            const QPersistentModelIndex from = field->property(kCellIndexProperty).value<QPersistentModelIndex>();
            Q_EMIT commitData(field);
            Q_EMIT closeEditor(field, NoHint);
            Q_EMIT moveRequested(from, *move);
            return true;
        }
    }
    // Keys not handled above, Tab and Enter among them, keep the base class's behaviour.
    return QStyledItemDelegate::eventFilter(object, event);
}

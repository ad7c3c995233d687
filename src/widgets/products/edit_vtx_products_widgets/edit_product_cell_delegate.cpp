#include "edit_product_cell_delegate.h"

#include "constants/app_styles.h"
#include "edit_products_table_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const EditProductColumn *editCellColumn(const QModelIndex &index)
{
    const auto *model = qobject_cast<const EditProductsTableModel *>(index.model());
    if (!model || index.column() >= model->columns().size())
        return nullptr;
    return &model->columns().at(index.column());
}

} // namespace

QWidget *EditProductCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("editProductCellEditor"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    editor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; }")
                              .arg(AppColors::toCss(styles().colors().accentColor)));
    if (const EditProductColumn *column = editCellColumn(index)) {
        using Kind = EditProductColumn::Kind;
        const bool fraction = column->kind == Kind::amount || (column->kind == Kind::price && column->allowFraction);
        if (column->kind == Kind::quantity || column->kind == Kind::amount || column->kind == Kind::price) {
            const QString pattern = fraction ? QStringLiteral("[0-9,]*\\.?[0-9]*") : QStringLiteral("[0-9,]*");
            editor->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), editor));
        }
    }
    return editor;
}

void EditProductCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    line->setText(index.data(Qt::EditRole).toString());
    line->setModified(false);
    line->selectAll();
}

void EditProductCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !line->isModified())
        return; // nothing typed: the row keeps its value
    model->setData(index, line->text(), Qt::EditRole);
}

bool EditProductCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape keeps what was typed, like Enter.
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

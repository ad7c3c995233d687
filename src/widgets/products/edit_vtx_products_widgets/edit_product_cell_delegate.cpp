#include "edit_product_cell_delegate.h"

#include "constants/app_styles.h"
#include "edit_products_table_model.h"
#include "functions/formatters/line_edit_formatter.h"
#include "functions/formatters/thousands_formatter.h"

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

// Set once the user has typed into an input: from then on the input, not the row, holds the text.
constexpr const char *kTypedProperty = "editProductCellTyped";
constexpr const char *kPrefixProperty = "editProductCellPrefix";
constexpr const char *kFractionProperty = "editProductCellFraction";

bool isPriceEditor(const QObject *editor)
{
    return editor->property(kPrefixProperty).isValid();
}

// The price input after a keystroke: the currency prefix before the grouped amount; a lone "."
// reads "0.".
void dressPriceText(QLineEdit *line)
{
    const QString prefix = line->property(kPrefixProperty).toString();
    const QString typed = line->text();
    QString dressed;
    if (typed.isEmpty())
        dressed = QString();
    else if (typed.trimmed() == QLatin1String("."))
        dressed = (prefix + QLatin1Char('0') + typed).trimmed();
    else
        dressed = prefix + typed;
    if (dressed != typed)
        line->setText(dressed);
    line->setCursorPosition(int(dressed.size()));
    line->setModified(true);
}

} // namespace

QWidget *EditProductCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("editProductCellEditor"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    editor->setStyleSheet(
        QStringLiteral("QLineEdit { border: 2px solid %1; }").arg(AppColors::toCss(styles().colors().accentColor)));
    if (const EditProductColumn *column = editCellColumn(index)) {
        using Kind = EditProductColumn::Kind;
        const bool fraction = column->kind == Kind::amount || (column->kind == Kind::price && column->allowFraction);
        if (column->kind == Kind::price) {
            editor->setProperty(kPrefixProperty, column->prefix);
            editor->setProperty(kFractionProperty, fraction);
            LineEditFormatter::attach(editor, std::make_unique<ThousandsFormatter>(fraction, true));
        } else if (column->kind == Kind::quantity || column->kind == Kind::amount) {
            const QString pattern = fraction ? QStringLiteral("[0-9,]*\\.?[0-9]*") : QStringLiteral("[0-9,]*");
            editor->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), editor));
        }
    }
    // Every keystroke reaches the row (connected after the formatter, so the row gets its result).
    auto *self = const_cast<EditProductCellDelegate *>(this);
    connect(editor, &QLineEdit::textEdited, self, [self, editor] {
        if (isPriceEditor(editor))
            dressPriceText(editor);
        editor->setProperty(kTypedProperty, true);
        Q_EMIT self->commitData(editor);
    });
    return editor;
}

void EditProductCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || line->property(kTypedProperty).toBool())
        return; // the row follows the input while the user types, not the other way round
    // A price opens as it is shown: its prefix before the grouped amount.
    line->setText(index.data(isPriceEditor(line) ? Qt::DisplayRole : Qt::EditRole).toString());
    line->setModified(false);
    line->selectAll();
}

void EditProductCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !line->isModified())
        return; // nothing typed: the row keeps its value
    QString text = line->text();
    if (const QString prefix = line->property(kPrefixProperty).toString(); !prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    model->setData(index, text, Qt::EditRole);
}

bool EditProductCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    auto *line = qobject_cast<QLineEdit *>(object);
    if (line && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Period
        && isPriceEditor(line) && line->property(kFractionProperty).toBool() && line->text().trimmed().isEmpty()) {
        // The full stop in an empty price starts "0." (nothing is reported until more is typed).
        line->setText(line->property(kPrefixProperty).toString() + QStringLiteral("0."));
        line->setCursorPosition(int(line->text().size()));
        line->setModified(true);
        return true;
    }
    if (editor && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape keeps what was typed, like Enter.
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

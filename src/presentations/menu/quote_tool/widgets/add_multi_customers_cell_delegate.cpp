#include "presentations/menu/quote_tool/widgets/add_multi_customers_cell_delegate.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPainter>

namespace {
constexpr qreal kBulkCellOutline = 2;

QString bulkEditorStyle()
{
    return QStringLiteral("border: %1px solid %2; background: %3; padding: 0 10px;")
        .arg(kBulkCellOutline)
        .arg(AppColors::toCss(styles().colors().accentColor), AppColors::toCss(styles().colors().backgroundColor));
}
} // namespace

AddMultiCustomersCellDelegate::AddMultiCustomersCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *AddMultiCustomersCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                     const QModelIndex &index) const
{
    const CustomerColumnEnum column = AddMultiCustomersTableModel::columnAt(index.column());
    QWidget *editor = nullptr;
    if (column == CustomerColumnEnum::currency) {
        auto *choice = new QComboBox(parent);
        choice->addItems(QuoteToolManagerController::currenciesSuggestions());
        editor = choice;
    } else if (column == CustomerColumnEnum::country) {
        auto *choice = new QComboBox(parent);
        choice->setEditable(true);
        choice->setInsertPolicy(QComboBox::NoInsert);
        QStringList names;
        if (const auto *model = qobject_cast<const AddMultiCustomersTableModel *>(index.model()))
            for (const CountryRemoteModel &country : model->countries())
                names.append(country.countryName);
        choice->addItems(names);
        choice->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        choice->completer()->setFilterMode(Qt::MatchContains);
        choice->completer()->setCompletionMode(QCompleter::PopupCompletion);
        editor = choice;
    } else {
        auto *line = new QLineEdit(parent);
        line->setAlignment(Qt::AlignCenter);
        line->setFrame(false);
        editor = line;
    }
    editor->setObjectName(QStringLiteral("bulkCellEditor"));
    editor->setStyleSheet(bulkEditorStyle());
    editor->setFont(AddMultiCustomersTableWidths::valueFont());
    emit editorFocusChanged(index.column(), true);
    return editor;
}

void AddMultiCustomersCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::destroyEditor(editor, index);
    emit editorFocusChanged(index.column(), false);
}

void AddMultiCustomersCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *choice = qobject_cast<QComboBox *>(editor)) {
        const int at = choice->findText(text, Qt::MatchFixedString);
        if (choice->isEditable()) {
            choice->setCurrentIndex(at);
            choice->setEditText(text);
        } else {
            choice->setCurrentIndex(std::max(0, at));
        }
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void AddMultiCustomersCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *choice = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, choice->currentText(), Qt::EditRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

void AddMultiCustomersCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyleOptionViewItem look = option;
    look.state &= ~QStyle::State_HasFocus;
    look.palette.setColor(QPalette::Text, styles().colors().textColor);
    look.palette.setColor(QPalette::HighlightedText, styles().colors().textColor);
    look.palette.setColor(QPalette::Highlight, AppColors::withOpacity(styles().colors().accentColor, 0.08));
    look.textElideMode = Qt::ElideRight;
    QStyledItemDelegate::paint(painter, look, index);
    if (!index.data(AddMultiCustomersTableModel::hasErrorRole).toBool())
        return;
    painter->save();
    QPen pen(styles().colors().errorColor, kBulkCellOutline);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

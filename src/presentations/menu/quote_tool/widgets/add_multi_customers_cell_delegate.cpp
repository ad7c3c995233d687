/*
 * Builds, fills and reads back the in-place editors of the bulk customer table and paints its
 * cells. The column picks the editor: a currency list, a phone field with its code, a searchable
 * country list or a plain line. createEditor() is followed by setEditorData(), which loads the
 * cell, then by setModelData() on commit and destroyEditor() at the end; both data methods
 * recognise the editor by its widget type, not by the column. Opening and closing an editor are
 * reported through the same signal. Painting reads only model roles, so flags and error outlines
 * need no widgets.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_cell_delegate.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QProperty>

namespace {

// The outline width is filled in first, as %1; the three-string arg() then replaces %2 to %4 in
// one pass. There is no selector, so the rules also reach child widgets of the editor they are set
// on.
QString bulkEditorStyle()
{
    return QStringLiteral("border: %1px solid %2; background: %3; padding: 0 %4px;")
        .arg(QString::number(AddMultiCustomersStyle::defaults().cellOutline))
        .arg(AppColors::toCss(styles().colors().accentColor), AppColors::toCss(styles().colors().backgroundColor),
             QString::number(AppSpacing::controlPadding));
}
// The phone cells' editor: the kit's number field with its dialling-code picker. It owns the
// code and the number the field is bound to.
class BulkPhoneCellEditor final : public QWidget {
public:
    explicit BulkPhoneCellEditor(QWidget *parent) : QWidget(parent), m_number(new VDTextController(QString(), this))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        PhonecodeTextfieldParams params;
        // The field works on the members themselves, so isChanged() and phone() read what the user
        // entered without asking the field.
        params.phoneCode = &m_code;
        params.controller = m_number;
        params.contentPadding = AddMultiCustomersStyle::defaults().phoneFieldPadding;
        params.scrollAlignment = -1;
        m_field = new PhonecodeTextfield(std::move(params), this);
        m_field->setObjectName(QStringLiteral("bulkPhoneField"));
        row->addWidget(m_field);
        // Focus given to the editor goes on to the inner number input, so typing can start as soon
        // as the cell opens.
        setFocusProxy(m_field->field());
    }
    void setPhone(const QString &phoneCode, const QString &number)
    {
        m_code.setValue(phoneCode);
        m_number->setText(number);
        // The baseline is read back from the holders, not taken from the arguments, so it has the
        // same form as the values isChanged() later compares with it.
        m_shownCode = m_code.value();
        m_shownNumber = m_number->text();
    }
    // The user changed the code or the number since the cell opened. A cell only looked at
    // leaves its row as it was (the code shown may be the row country's, not the phone's).
    [[nodiscard]] bool isChanged() const { return m_code.value() != m_shownCode || m_number->text() != m_shownNumber; }
    // The code directly followed by the trimmed number; nothing without a number.
    [[nodiscard]] QString phone() const
    {
        // With code "+49", the number " 1701 " gives "+491701"; a number of blanks gives an empty
        // string and the code is dropped.
        const QString number = m_number->text().trimmed();
        return number.isEmpty() ? QString() : m_code.value().trimmed() + number;
    }
    [[nodiscard]] PhonecodeTextfield *field() const { return m_field; }

private:
    QProperty<QString> m_code;
    VDTextController *m_number;
    QString m_shownCode;
    QString m_shownNumber;
    PhonecodeTextfield *m_field = nullptr;
};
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
    } else if (isCustomerPhoneColumn(column)) {
        auto *phone = new BulkPhoneCellEditor(parent);
        phone->setObjectName(QStringLiteral("bulkCellEditor"));
        // A plain child widget paints no background of its own, so without this the cell's painted
        // text would show through around the field.
        phone->setAutoFillBackground(true);
        // This branch returns before the shared styling, whose rules would put a border on the
        // inner widgets too, so it has to name the editor and report the opening itself.
        emit editorFocusChanged(index.column(), true);
        return phone;
    } else if (column == CustomerColumnEnum::country) {
        auto *choice = new QComboBox(parent);
        choice->setEditable(true);
        // Keeps Enter on a typed text from adding that text to the list as a new entry.
        choice->setInsertPolicy(QComboBox::NoInsert);
        choice->setIconSize(AddMultiCustomersStyle::defaults().flagIcon);
        // Each country with its flag.
        if (const auto *model = qobject_cast<const AddMultiCustomersTableModel *>(index.model()))
            for (const CountryRemoteModel &country : model->countries())
                choice->addItem(QIcon(AddMultiCustomersTableModel::flagPixmap(country.iso2)), country.countryName);
        // The completer exists only once the box is editable, so setEditable() must come before
        // this. Matching anywhere lets "land" offer "Finland"; such a match can't be finished
        // inline behind the typed letters, hence the popup.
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
    // The base class only schedules the editor's deletion, so this goes out while the widget still
    // exists. It pairs with the signal from createEditor(); an index that is no longer valid
    // reports column -1.
    emit editorFocusChanged(index.column(), false);
}

void AddMultiCustomersCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The phone editor has no Q_OBJECT, so qobject_cast can't be used for it.
    if (auto *phone = dynamic_cast<BulkPhoneCellEditor *>(editor)) {
        phone->setPhone(index.data(AddMultiCustomersTableModel::phoneCodeRole).toString(),
                        index.data(AddMultiCustomersTableModel::phoneNumberRole).toString());
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *choice = qobject_cast<QComboBox *>(editor)) {
        // Compares whole entries without regard to case, so "usd" finds "USD"; -1 when there is no
        // such entry.
        const int at = choice->findText(text, Qt::MatchFixedString);
        if (choice->isEditable()) {
            // Selecting an entry rewrites the edit text, so the cell's own text is set afterwards.
            // A country missing from the list thus stays visible as it was entered.
            choice->setCurrentIndex(at);
            choice->setEditText(text);
        } else {
            // A currency that isn't listed shows the first entry, and a commit then writes that
            // entry.
            choice->setCurrentIndex(std::max(0, at));
        }
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
}

void AddMultiCustomersCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                 const QModelIndex &index) const
{
    if (auto *phone = dynamic_cast<BulkPhoneCellEditor *>(editor)) {
        // A changed code counts even when the number is blank; phone() is then empty and clears
        // the cell.
        if (phone->isChanged())
            model->setData(index, phone->phone(), Qt::EditRole);
        return;
    }
    if (auto *choice = qobject_cast<QComboBox *>(editor)) {
        // For the country box this is the typed text, whether or not it matches an entry.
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
    // Drops the focus rectangle; the current cell is marked by the selection tint alone, over
    // which the text keeps its normal colour.
    look.state &= ~QStyle::State_HasFocus;
    look.palette.setColor(QPalette::Text, styles().colors().textColor);
    look.palette.setColor(QPalette::HighlightedText, styles().colors().textColor);
    look.palette.setColor(QPalette::Highlight, AppColors::withOpacity(styles().colors().accentColor, 0.08));
    look.textElideMode = Qt::ElideRight;
    const QPixmap flag = index.data(Qt::DecorationRole).value<QPixmap>();
    if (flag.isNull()) {
        QStyledItemDelegate::paint(painter, look, index);
    } else {
        // The flag leads the text and the two are centred together: 12 before the flag, 6 after.
        QStyleOptionViewItem plain = look;
        // Takes the text and font from the model, then blanks text and icon so that the style
        // draws only the background and selection. The flag and text follow by hand.
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        plain.icon = QIcon();
        plain.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const QRect area = option.rect.adjusted(AppSpacing::groupGap, 0, -AppSpacing::groupGap, 0);
        const QFontMetrics metrics(plain.font);
        const int room = std::max(0, area.width() - flag.width() - AppSpacing::itemGap);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
        const int group = flag.width() + AppSpacing::itemGap + metrics.horizontalAdvance(shown);
        // In a cell 200 wide at x 0 with a flag of 20 and text of 60, the area is 176 wide from
        // 12, the group 86, and the flag starts at 12 + 45 = 57. If nothing is left over, the
        // group starts at the area's left edge.
        const int start = area.left() + std::max(0, (area.width() - group) / 2);
        // center() rounds down, which the + 1 evens out: in a row of 30 a flag of 14 gets 14 - 7 +
        // 1 = 8, leaving 8 above and 8 below.
        const QRect flagAt(start, option.rect.center().y() - flag.height() / 2 + 1, flag.width(), flag.height());
        const QRect textAt(flagAt.right() + 1 + AppSpacing::itemGap, option.rect.top(), room, option.rect.height());
        const Qt::LayoutDirection direction = option.direction;
        painter->save();
        painter->drawPixmap(QStyle::visualRect(direction, option.rect, flagAt), flag);
        painter->setFont(plain.font);
        painter->setPen(styles().colors().textColor);
        // visualRect() has already mirrored the rectangle for right-to-left, so AlignAbsolute
        // stops the painter from flipping the alignment again. The text rectangle is as wide as
        // the room, so the alignment must hold the text against the flag.
        painter->drawText(QStyle::visualRect(direction, option.rect, textAt),
                          Qt::AlignVCenter | Qt::AlignAbsolute
                              | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                          shown);
        painter->restore();
    }
    // The outline comes last, over either way of painting, so that neither background covers it.
    if (!index.data(AddMultiCustomersTableModel::hasErrorRole).toBool())
        return;
    painter->save();
    QPen pen(styles().colors().errorColor, AddMultiCustomersStyle::defaults().cellOutline);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A stroke is centred on its rectangle's edge; the inset of 1 draws its outer half back
    // towards the cell, away from the neighbours.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

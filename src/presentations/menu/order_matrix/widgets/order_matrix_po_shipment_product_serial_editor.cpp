/*
 * Edits the serial numbers of one shipment line in a card laid over the host window. The
 * constructor first sizes the line's list and fixes m_count, then builds the model, the delegate
 * and the buttons around them. Typed text goes from the delegate's line edit through setData into
 * the shared line, so closing has nothing left to commit. clearAll and fillNA write to the line
 * directly and must then reload the model, because the view learns of changes only through it. The
 * buttons, Escape and a press outside the card all end in closeEditor.
 */
#include "order_matrix_po_shipment_product_serial_editor.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form_parts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/shared/card_ground.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The entries of one line, as many rows as units; writes go straight into the line.
class ShipmentSerialModel final : public QAbstractListModel {
public:
    ShipmentSerialModel(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line, int count, QObject *parent)
        : QAbstractListModel(parent), m_line(std::move(line)), m_count(count)
    {
    }
    // A valid parent asks for the children of a row, and a flat list has none.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The list belongs to a line shared with other widgets, so the row is checked against its
        // present size and not against m_count, which is fixed at construction.
        if (!index.isValid() || index.row() >= m_line->serialNumbers.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_line->serialNumbers.at(index.row());
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Without the editable flag the view would refuse to open a field on the row, whatever its
        // edit triggers say.
        return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid() || index.row() >= m_line->serialNumbers.size())
            return false;
        // An empty result means the text is refused: the user sees an error and the line keeps its
        // former entry. Otherwise the returned string is what gets compared and stored, not the
        // raw text.
        const std::optional<QString> accepted = OrderMatrixPOShipmentLines::serialEntry(value.toString());
        if (!accepted) {
            OrderMatrixEditorFormParts::showError(Tr::constantSerialNumberCannotHoldCommaOrSemicolon());
            return false;
        }
        const QString entry = *accepted;
        // The same text often arrives twice, once from textChanged and again when the field
        // commits. The repeat counts as success but sends no dataChanged, so the view has nothing
        // to refresh.
        if (m_line->serialNumbers[index.row()] == entry)
            return true;
        m_line->serialNumbers[index.row()] = entry;
        // data returns the same string for both roles, so the display role is announced along with
        // the edited one.
        Q_EMIT dataChanged(index, index, {role, Qt::DisplayRole});
        return true;
    }
    // After Clear All and Fill NA every row starts again from its entry.
    void reload()
    {
        // A reset makes the view drop its open field as well as read the rows again, so a field in
        // use cannot go on showing the old text. It also clears the current row and the selection.
        beginResetModel();
        endResetModel();
    }

private:
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> m_line;
    int m_count;
};

// Draws "n." and the entry (or its hint) in a field; the one field being edited is a real line edit.
class ShipmentSerialDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The number column at the reading direction's start, the field after it.
    static QRect fieldRect(const QRect &row, Qt::LayoutDirection direction)
    {
        // For a row 400 wide starting at 0, a number column of 80 and a group gap of 10, the field
        // is 400 - 80 - 10 = 310 wide. Left to right it spans 80 to 390 with the gap after it;
        // right to left it spans 10 to 320 and leaves the last 80 to the number.
        const int number = OrderMatrixEditorStyle::defaults().serialNumberColumn;
        const int left = direction == Qt::RightToLeft ? row.left() + AppSpacing::groupGap : row.left() + number;
        return QRect(left, row.top() + AppSpacing::itemGap, row.width() - number - AppSpacing::groupGap,
                     row.height() - 2 * AppSpacing::itemGap);
    }
    static QRect numberRect(const QRect &row, Qt::LayoutDirection direction)
    {
        const int number = OrderMatrixEditorStyle::defaults().serialNumberColumn;
        // QRect::right() is left + width - 1, hence the + 1. A row 400 wide from 0 has right()
        // 399, so a column of 80 starts at 320, just where the right-to-left field ends.
        const int left = direction == Qt::RightToLeft ? row.right() + 1 - number : row.left();
        return QRect(left, row.top(), number, row.height());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The height must stay the same for every index, because the list uses uniform item sizes
        // and takes one row's hint for all of them.
        return QSize(option.rect.width(), OrderMatrixEditorStyle::defaults().serialRowHeight);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses one painter for many rows, so the pen, font, brush and render hint set
        // here are undone at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor text = styles().colors().textColor;
        painter->setPen(QPen(AppColors::withOpacity(text, 0.55), 0.275));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect number = numberRect(option.rect, option.direction);
        // The divider stands on the side of the number column that faces the field: its left edge
        // when reading right to left, one pixel past its right edge otherwise.
        const int divider = rtl ? number.left() : number.right() + 1;
        painter->drawLine(QPoint(divider, option.rect.top()), QPoint(divider, option.rect.bottom()));
        painter->setFont(OrderMatrixPOEditorLook::valueFont());
        painter->setPen(text);
        painter->drawText(number, Qt::AlignCenter, CaptionWordOrder::rowNumber(index.row() + 1));
        const QRect field = fieldRect(option.rect, option.direction);
        painter->setPen(QPen(AppColors::withOpacity(styles().colors().mutedTextColor, 0.6), 1));
        painter->setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path. Moving the rectangle in by half a pixel
        // puts the stroke on whole pixels, so antialiasing does not smear it over two.
        painter->drawRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QString entry = index.data(Qt::DisplayRole).toString();
        painter->setPen(entry.isEmpty() ? styles().colors().mutedTextColor : text);
        const int inset = OrderMatrixEditorStyle::defaults().serialTextInset;
        // The side is already chosen from rtl. Without AlignAbsolute Qt would swap left and right
        // again in a right-to-left layout.
        painter->drawText(field.adjusted(inset, 0, -inset, 0),
                          Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                          entry.isEmpty() ? Tr::constantEnterSerialNumberHere() : entry);
        painter->restore();
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFont(OrderMatrixPOEditorLook::valueFont());
        editor->setPlaceholderText(Tr::constantEnterSerialNumberHere());
        editor->setClearButtonEnabled(true);
        // "," and ";" would split the serial when it is read back.
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,;]*")), editor));
        editor->setStyleSheet(
            QStringLiteral(
                "QLineEdit { border: %4px solid %1; border-radius: %5px; padding: 0 %6px; background: %2; color: %3; }")
                .arg(AppColors::toCss(styles().colors().accentColor),
                     AppColors::toCss(styles().colors().backgroundColor), AppColors::toCss(styles().colors().textColor),
                     QString::number(OrderMatrixEditorStyle::defaults().serialFieldBorder),
                     QString::number(OrderMatrixEditorStyle::defaults().serialFieldRadius),
                     QString::number(AppSpacing::controlPadding)));
        // An index gives only const access to its model, while the field has to write through
        // setData as the user types.
        QAbstractItemModel *model = const_cast<QAbstractItemModel *>(index.model());
        // A persistent index follows its row and turns invalid when the model is reset, so a text
        // change that arrives after a reload is dropped instead of being written to a stale row.
        const QPersistentModelIndex at(index);
        // The editor is also the connection's context, so the connection ends with the field. The
        // first setText from setEditorData passes here too, and setData finds the entry unchanged.
        QObject::connect(editor, &QLineEdit::textChanged, editor, [model, at](const QString &text) {
            if (at.isValid())
                model->setData(at, text, Qt::EditRole);
        });
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *field = static_cast<QLineEdit *>(editor);
        const QString entry = index.data(Qt::EditRole).toString();
        // Each keystroke changes the model, and its dataChanged leads back here. Setting an equal
        // text would move the cursor to the end: after typing X into "AB" to get "AXB", the next
        // letter would land behind the B.
        if (field->text() != entry)
            field->setText(entry);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // textChanged has normally stored this text already, in which case setData returns early
        // without a signal.
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The same rectangle as in paint, so the open field lies exactly over the drawn one.
        editor->setGeometry(fieldRect(option.rect, option.direction));
    }
};

QLabel *serialEditorCaption(const QString &text, QWidget *parent, Qt::Alignment align)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(OrderMatrixPOEditorLook::headerFont());
    label->setAlignment(align | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::headerColor())));
    return label;
}
} // namespace

OrderMatrixPoShipmentProductSerialEditor *
OrderMatrixPoShipmentProductSerialEditor::open(QWidget *window,
                                               std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line)
{
    // The window becomes the parent, yet the editor also deletes itself on closing, so a caller
    // that keeps the pointer needs a QPointer. The explicit show is required because a child added
    // to a visible window starts hidden.
    auto *editor = new OrderMatrixPoShipmentProductSerialEditor(window, std::move(line));
    editor->show();
    editor->raise();
    editor->setFocus();
    return editor;
}

OrderMatrixPoShipmentProductSerialEditor::OrderMatrixPoShipmentProductSerialEditor(
    QWidget *window, std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line)
    : QWidget(window), m_line(std::move(line)), m_card(new QWidget(this))
{
    // One entry at least per unit; entries beyond the quantity stay on the line unseen.
    OrderMatrixPOShipmentLines::sizeForEditor(*m_line);
    // Relies on sizeForEditor having run, since the list size is the upper bound. With 5 entries,
    // a whole quantity of 3 gives 3 rows and -2 gives 0. The upper bound keeps the indexing in
    // fillNA inside the list, and clamping as qint64 comes before the cast so that a huge quantity
    // cannot overflow int.
    m_count = static_cast<int>(std::clamp<qint64>(OrderMatrixPOSaveRules::wholeQuantity(m_line->shipmentQuantity), 0,
                                                  m_line->serialNumbers.size()));
    setFocusPolicy(Qt::StrongFocus);
    if (window) {
        // Taken while this widget is still hidden, so the picture does not include the editor
        // itself.
        m_backdrop = BackdropBlur::snapshot(window, 1.0, this);
        setGeometry(window->rect());
    }
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    CardGround::apply(m_card, QStringLiteral("shipmentSerialCard"), style.serialCardRadius);
    style.serialCardShadow.apply(m_card);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, AppSpacing::sectionGap, 0, AppSpacing::cardPadding);
    column->setSpacing(AppSpacing::controlPadding);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(AppSpacing::blockGap, 0, AppSpacing::blockGap, 0);
    auto *caption = PlainLabel::make(Tr::constantSerialNumbers(), m_card);
    caption->setFont(VDKitPalette::font(AppTypeScale::dialogTitle, 500, 1));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().textColor)));
    title->addWidget(caption, 1);
    m_close = new QToolButton(m_card);
    m_close->setAutoRaise(true);
    // Clicking the button leaves the keyboard focus where it is.
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(styles().icons().close.icon(style.serialCloseIcon, styles().colors().textColor));
    m_close->setIconSize(QSize(style.serialCloseIcon, style.serialCloseIcon));
    m_close->setToolTip(PlainLabel::toolTip(OrderMatrixPOEditorTexts::closeTooltip()));
    connect(m_close, &QToolButton::clicked, this, &OrderMatrixPoShipmentProductSerialEditor::closeEditor);
    title->addWidget(m_close);
    column->addLayout(title);

    auto *table = new QVBoxLayout;
    table->setContentsMargins(AppSpacing::blockGap, 0, AppSpacing::blockGap, 0);
    table->setSpacing(0);
    auto *header = new QWidget(m_card);
    header->setObjectName(QStringLiteral("shipmentSerialHeader"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    // The rule is bound to the object name so that the captions inside do not inherit the tinted
    // background and darken it twice.
    header->setStyleSheet(QStringLiteral("#shipmentSerialHeader { background: %1; }")
                              .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.045))));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, AppSpacing::gap, 0, AppSpacing::gap);
    headerRow->setSpacing(0);
    auto *number = serialEditorCaption(QStringLiteral("#"), header, Qt::AlignCenter);
    // The delegate draws its number column with the same width, which keeps the header in line
    // with the dividers below.
    number->setFixedWidth(style.serialNumberColumn);
    headerRow->addWidget(number);
    headerRow->addWidget(serialEditorCaption(Tr::constantSerialNumber(), header, Qt::AlignLeading), 1);
    table->addWidget(header);
    m_model = new ShipmentSerialModel(m_line, m_count, this);
    m_list = new QListView(m_card);
    m_list->setModel(m_model);
    // A view does not take ownership of its delegate; the parent given here is what frees it.
    m_list->setItemDelegate(new ShipmentSerialDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // This includes the change of the current row, so a single click or an arrow key opens the
    // field without a double click.
    m_list->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(
        QStringLiteral("QListView { background: transparent; } QListView::item:selected { background: transparent; }"));
    table->addWidget(m_list, 1);
    column->addLayout(table, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(AppSpacing::cardPadding, 0, AppSpacing::cardPadding, 0);
    m_clearAll = new VDPrimaryTextButton(Tr::buttonClearAll(), m_card);
    m_clearAll->setStyle(VDPrimaryTextButtonStyle::danger());
    m_clearAll->setOnPressed([this] { clearAll(); });
    m_fillNA = new VDSecondaryTextButton(Tr::constantFill() + QStringLiteral(" NA"), m_card);
    m_fillNA->setOnPressed([this] { fillNA(); });
    m_update = new VDPrimaryTextButton(Tr::constantUpdate(), m_card);
    m_update->setStyle(VDPrimaryTextButtonStyle::success());
    m_update->setOnPressed([this] { closeEditor(); });
    buttons->addWidget(m_clearAll);
    buttons->addSpacing(AppSpacing::itemGap);
    buttons->addWidget(m_fillNA);
    buttons->addStretch();
    buttons->addWidget(m_update);
    column->addLayout(buttons);
    // A hidden widget receives its resize event only when shown, so the card is placed by hand
    // now. Null is acceptable because the handler does not read its argument.
    resizeEvent(nullptr);
    if (m_count > 0)
        m_list->setCurrentIndex(m_model->index(0));
}

QRect OrderMatrixPoShipmentProductSerialEditor::cardRect() const
{
    // The card keeps 20 pixels free above and below until it reaches 520. A height of 800 gives a
    // side of 520 with the top at 140; a height of 400 gives 360 with the top at 20. Below 240 the
    // minimum of 200 takes over.
    const int side = std::min(520, std::max(200, height() - 40));
    return QRect((width() - 520) / 2, (height() - side) / 2, 520, side);
}

void OrderMatrixPoShipmentProductSerialEditor::resizeEvent(QResizeEvent *)
{
    m_card->setGeometry(cardRect());
}

void OrderMatrixPoShipmentProductSerialEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, AppColors::withOpacity(styles().colors().textColor, 0.15));
}

void OrderMatrixPoShipmentProductSerialEditor::mousePressEvent(QMouseEvent *event)
{
    // The position and the card's geometry are both in this widget's coordinates. Presses that the
    // card's children ignore also arrive here; accepting them keeps every press from travelling on
    // to the window underneath.
    if (!m_card->geometry().contains(event->position().toPoint()))
        closeEditor();
    event->accept();
}

void OrderMatrixPoShipmentProductSerialEditor::keyPressEvent(QKeyEvent *event)
{
    // While a row's field is open, the item delegate takes Escape first and closes just that
    // field, whose text is already in the line. An Escape that gets this far closes the whole
    // card.
    if (event->key() == Qt::Key_Escape) {
        closeEditor();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Empties the strings without removing them, so the list keeps its length and each visible row
// still has an entry behind it.
void OrderMatrixPoShipmentProductSerialEditor::clearAll()
{
    // Every entry, those beyond the quantity too: the user asked for none.
    for (QString &serial : m_line->serialNumbers)
        serial.clear();
    // The member has the base type because the model class is local to this source file; the
    // constructor assigns no other type, which the cast depends on.
    static_cast<ShipmentSerialModel *>(m_model)->reload();
}

void OrderMatrixPoShipmentProductSerialEditor::fillNA()
{
    // Only the visible units are filled. With m_count 3 and entries A, empty, empty, D, empty, the
    // first three become A, NA, NA, while D and the last empty entry stay as they are.
    const QStringList units = m_line->serialNumbers.mid(0, m_count);
    const QStringList filled = OrderMatrixPOShipmentLines::filledNA(units);
    for (int i = 0; i < m_count; ++i)
        m_line->serialNumbers[i] = filled[i];
    static_cast<ShipmentSerialModel *>(m_model)->reload();
}

void OrderMatrixPoShipmentProductSerialEditor::closeEditor()
{
    // The object lives on until the event loop deletes it, so a second request can still arrive.
    // The flag keeps closed from being emitted twice.
    if (m_closed)
        return;
    m_closed = true;
    // An entry being typed is already stored; the editor goes without another write.
    hide();
    Q_EMIT closed();
    // Deletion has to wait for the event loop, since this call may come from the handler of a
    // button that is itself a child of the editor.
    deleteLater();
}

#include "order_matrix_add_edit_po_products_widget.h"

#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_code_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_price_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_quantity_widget.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/widget_glow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QLabel *poTableCaption(const QString &text, QWidget *parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto *label = new QLabel(text, parent);
    label->setFont(OrderMatrixPOEditorLook::headerFont());
    label->setAlignment(align | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::headerColor())));
    if (align != Qt::AlignCenter)
        label->setContentsMargins(10, 0, 0, 0);
    return label;
}

QToolButton *poSelectBox(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(24, 24);
    button->setAutoRaise(true);
    return button;
}

void poShowSelectBox(QToolButton *button, bool selected, const QString &tooltip)
{
    const QColor accent = styles().colors().accentColor;
    const QColor muted = styles().colors().mutedTextColor;
    button->setText(selected ? QStringLiteral("✓") : QString());
    button->setToolTip(tooltip);
    button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 4px; background: %2; color: %3; }")
                              .arg(OrderMatrixPOEditorLook::colorCss(selected ? accent : muted),
                                   selected ? OrderMatrixPOEditorLook::colorCss(accent) : QStringLiteral("transparent"),
                                   OrderMatrixPOEditorLook::colorCss(styles().colors().backgroundColor)));
}

// Transparent at rest, coloured only while the cell is flagged.
WidgetGlow *poCellGlow(QWidget *cell, QWidget *parent)
{
    WidgetGlowParams params;
    params.glowColor = Qt::transparent;
    params.glowCount = 2;
    params.glowRadiusFactor = 0.5;
    params.animate = false;
    return new WidgetGlow(cell, params, parent);
}
} // namespace

OrderMatrixAddEditPOProductsWidget::OrderMatrixAddEditPOProductsWidget(OrderMatrixPOFormState *state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headerNumberCell = new QWidget(this);
    auto *numberRow = new QHBoxLayout(m_headerNumberCell);
    numberRow->setContentsMargins(0, 6, 0, 6);
    m_headerNumber = poTableCaption(QStringLiteral("#"), m_headerNumberCell);
    m_selectAll = poSelectBox(m_headerNumberCell);
    numberRow->addWidget(m_headerNumber);
    numberRow->addWidget(m_selectAll, 0, Qt::AlignCenter);
    connect(m_selectAll, &QToolButton::clicked, this, [this] {
        if (!m_state || !m_state->selectedRemoveProducts.value())
            return;
        const bool all = m_state->selectedRemoveProducts.value()->size() == m_order.size();
        m_state->selectedRemoveProducts = all ? QList<quint64>{} : m_order;
    });
    m_headerCells = {m_headerNumberCell,
                     poTableCaption(OrderMatrixPOEditorTexts::productCode(), this, Qt::AlignLeading),
                     poTableCaption(OrderMatrixPOEditorTexts::quantity(), this),
                     poTableCaption(OrderMatrixPOEditorTexts::unitPrice(), this),
                     poTableCaption(OrderMatrixPOEditorTexts::lineTotal(), this)};

    VDTableOptions options;
    options.columnWidths = {{0, VDTableColumnWidth::fixed(80)}, {1, VDTableColumnWidth::flex(3)},
                            {2, VDTableColumnWidth::flex(2)}, {3, VDTableColumnWidth::flex(2)},
                            {4, VDTableColumnWidth::flex(2)}};
    options.border = VDTableBorder::all({AppColors::withOpacity(styles().colors().textColor, 0.55), 0.275});
    m_table = new VDTableWidget({}, options, this);
    layout->addWidget(m_table);

    Reactive::watch<OrderMatrixPOLines>(
        this, [state] { return state->products.value(); }, [this](const OrderMatrixPOLines &) { followLines(); });
    Reactive::watch<std::optional<QList<quint64>>>(
        this, [state] { return state->selectedRemoveProducts.value(); },
        [this](const std::optional<QList<quint64>> &) { followSelection(); });
    Reactive::watch<std::optional<OrderMatrixPOCellFlag>>(
        this, [state] { return state->signalReqProductDetails.value(); },
        [this](const std::optional<OrderMatrixPOCellFlag> &) { followFlag(); });
    Reactive::watch<int>(
        this, [state] { return static_cast<int>(state->selectedCurrency.value()); },
        [this](const int &) {
            for (quint64 key : std::as_const(m_order))
                updateTotal(key);
        },
        false);

    // The editor always opens with one blank line after the lines it was given.
    OrderMatrixPOLines lines = state->products.value();
    lines.append(std::make_shared<OrderMatrixPOProductDataEntity>());
    state->products = lines;
}

QString OrderMatrixAddEditPOProductsWidget::lineTotalText(const OrderMatrixPOProductDataEntity &line,
                                                          OrderMatrixPOCurrencyEnum currency, bool *muted)
{
    const double quantity = OrderMatrixPOTotals::readField(line.quantity.value_or(QString()));
    const double price = OrderMatrixPOTotals::readField(line.price.value_or(QString()));
    const QString two = OrderMatrixPOTotals::fixed(quantity * price, 2);
    const double value = two.toDouble();
    const int decimals = value == 0 ? 2 : TextConversions::getDecimalRange(two);
    if (muted)
        *muted = !line.quantity || !line.price || value == 0;
    return OrderMatrixPOSaveRules::currencySign(currency) + formatText(two, FormatTextOptions{decimals});
}

void OrderMatrixAddEditPOProductsWidget::makeRow(const std::shared_ptr<OrderMatrixPOProductDataEntity> &line)
{
    Row row;
    row.line = line;
    const quint64 key = line->key;
    QPointer<OrderMatrixAddEditPOProductsWidget> self(this);
    auto changed = [self, key] {
        if (self)
            self->updateTotal(key);
    };
    row.numberCell = new QWidget(this);
    auto *numberRow = new QHBoxLayout(row.numberCell);
    numberRow->setContentsMargins(0, 6, 0, 6);
    row.number = new QLabel(row.numberCell);
    row.number->setAlignment(Qt::AlignCenter);
    row.number->setFont(OrderMatrixPOEditorLook::valueFont());
    row.select = poSelectBox(row.numberCell);
    connect(row.select, &QToolButton::clicked, this, [this, key] { toggleKey(key); });
    numberRow->addWidget(row.number);
    numberRow->addWidget(row.select, 0, Qt::AlignCenter);
    row.code = new OrderMatrixPOProductCodeWidget(line, m_state, this);
    row.quantity = new OrderMatrixPOProductQuantityWidget(line, changed, m_state, this);
    row.price = new OrderMatrixPOProductPriceWidget(line, changed, m_state, this);
    row.glows[0] = poCellGlow(row.code, this);
    row.glows[1] = poCellGlow(row.quantity, this);
    row.glows[2] = poCellGlow(row.price, this);
    row.total = new QLabel(this);
    row.total->setAlignment(Qt::AlignCenter);
    row.total->setFont(OrderMatrixPOEditorLook::valueFont());
    m_rows.insert(key, row);
    updateTotal(key);
}

void OrderMatrixAddEditPOProductsWidget::followLines()
{
    if (!m_state)
        return;
    const OrderMatrixPOLines lines = m_state->products.value();
    QList<quint64> order;
    for (const auto &line : lines) {
        if (!line || order.contains(line->key))
            continue;
        order.append(line->key);
        if (!m_rows.contains(line->key))
            makeRow(line);
    }
    // Rows of lines that went away go with their cells.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (order.contains(it.key())) {
            ++it;
            continue;
        }
        for (QWidget *cell : {it->numberCell, static_cast<QWidget *>(it->glows[0]), static_cast<QWidget *>(it->glows[1]),
                              static_cast<QWidget *>(it->glows[2]), static_cast<QWidget *>(it->total)})
            cell->deleteLater();
        it = m_rows.erase(it);
    }
    m_order = order;
    placeRows();
    followSelection();
    followFlag();
}

void OrderMatrixAddEditPOProductsWidget::placeRows()
{
    QList<VDTableRowEntity> rows;
    VDTableRowEntity header;
    header.key = QStringLiteral("header");
    header.isHeader = true;
    header.decoration = AppColors::withOpacity(styles().colors().textColor, 0.05);
    header.cells = m_headerCells;
    rows.append(header);
    for (int i = 0; i < m_order.size(); ++i) {
        const Row &row = m_rows[m_order[i]];
        row.number->setText(QString::number(i + 1) + QLatin1Char('.'));
        VDTableRowEntity entity;
        entity.key = QString::number(m_order[i]);
        entity.cells = {row.numberCell, row.glows[0], row.glows[1], row.glows[2], row.total};
        rows.append(entity);
    }
    m_table->setRows(rows);
}

void OrderMatrixAddEditPOProductsWidget::followSelection()
{
    if (!m_state)
        return;
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    m_headerNumber->setVisible(!selection);
    m_selectAll->setVisible(selection.has_value());
    if (selection) {
        const bool all = selection->size() == m_order.size();
        poShowSelectBox(m_selectAll, all, all ? OrderMatrixPOEditorTexts::unselectAll() : OrderMatrixPOEditorTexts::selectAll());
    }
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        it->number->setVisible(!selection);
        it->select->setVisible(selection.has_value());
        if (selection) {
            const bool chosen = selection->contains(it.key());
            poShowSelectBox(it->select, chosen, chosen ? OrderMatrixPOEditorTexts::unselect() : OrderMatrixPOEditorTexts::select());
        }
    }
}

void OrderMatrixAddEditPOProductsWidget::toggleKey(quint64 key)
{
    if (!m_state || !m_state->selectedRemoveProducts.value())
        return;
    QList<quint64> keys = *m_state->selectedRemoveProducts.value();
    if (keys.contains(key))
        keys.removeAll(key);
    else
        keys.append(key);
    m_state->selectedRemoveProducts = keys;
}

void OrderMatrixAddEditPOProductsWidget::followFlag()
{
    if (!m_state)
        return;
    const std::optional<OrderMatrixPOCellFlag> flag = m_state->signalReqProductDetails.value();
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        for (int column = 0; column < 3; ++column) {
            const bool on = flag && flag->key == it.key() && flag->column == column;
            it->glows[column]->setGlowColor(on ? styles().colors().errorColor : QColor(Qt::transparent));
            it->glows[column]->setAnimate(on);
            if (on) {
                QWidget *cell = it->glows[column];
                QTimer::singleShot(0, cell, [cell] {
                    for (QWidget *w = cell->parentWidget(); w; w = w->parentWidget()) {
                        if (auto *area = qobject_cast<QScrollArea *>(w)) {
                            area->ensureWidgetVisible(cell, 0, 50);
                            break;
                        }
                    }
                });
            }
        }
    }
}

bool OrderMatrixAddEditPOProductsWidget::isGlowing(quint64 key, int column) const
{
    const auto it = m_rows.constFind(key);
    return it != m_rows.constEnd() && column >= 0 && column < 3 && it->glows[column]->params().animate;
}

void OrderMatrixAddEditPOProductsWidget::updateTotal(quint64 key)
{
    if (!m_state)
        return;
    const auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd())
        return;
    bool muted = false;
    it->total->setText(lineTotalText(*it->line, m_state->selectedCurrency.value(), &muted));
    it->total->setStyleSheet(QStringLiteral("color: %1; padding-right: 10px;")
                                 .arg(OrderMatrixPOEditorLook::colorCss(muted ? styles().colors().mutedTextColor
                                                                              : OrderMatrixPOEditorLook::valueColor())));
}

QString OrderMatrixAddEditPOProductsWidget::numberText(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QString() : it->number->text();
}

QString OrderMatrixAddEditPOProductsWidget::totalText(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QString() : it->total->text();
}

bool OrderMatrixAddEditPOProductsWidget::totalMuted(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    bool muted = true;
    if (it != m_rows.constEnd() && m_state)
        (void)lineTotalText(*it->line, m_state->selectedCurrency.value(), &muted);
    return muted;
}

OrderMatrixPOProductCodeWidget *OrderMatrixAddEditPOProductsWidget::codeCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->code;
}

OrderMatrixPOProductQuantityWidget *OrderMatrixAddEditPOProductsWidget::quantityCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->quantity;
}

OrderMatrixPOProductPriceWidget *OrderMatrixAddEditPOProductsWidget::priceCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->price;
}

QToolButton *OrderMatrixAddEditPOProductsWidget::selectButton(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->select;
}

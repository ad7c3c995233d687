#include "order_matrix_add_edit_po_shipment_products_widget.h"

#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_glow.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_shipment_quantity_widget.h"
#include "widgets/base/table/vd_table_widget.h"
#include "widgets/base/widget_glow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
QLabel *shipmentTableCaption(const QString &text, QWidget *parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto *label = new QLabel(text, parent);
    label->setFont(OrderMatrixPOEditorLook::headerFont());
    label->setAlignment(align | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::headerColor())));
    if (align != Qt::AlignCenter)
        label->setContentsMargins(10, 0, 0, 0);
    return label;
}

QLabel *shipmentTableValue(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(OrderMatrixPOEditorLook::valueFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::valueColor())));
    return label;
}

QToolButton *shipmentSelectBox(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(24, 24);
    button->setAutoRaise(true);
    return button;
}

void shipmentShowSelectBox(QToolButton *button, bool selected, const QString &tooltip)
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

WidgetGlow *shipmentCellGlow(QWidget *cell, QWidget *parent)
{
    return OrderMatrixPOShipmentGlow::make(cell, parent);
}

double shipmentTableNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
} // namespace

OrderMatrixAddEditPOShipmentProductsWidget::OrderMatrixAddEditPOShipmentProductsWidget(OrderMatrixPOShipmentFormState *state,
                                                                                       QWidget *parent)
    : QWidget(parent), m_state(state)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headerNumberCell = new QWidget(this);
    auto *numberRow = new QHBoxLayout(m_headerNumberCell);
    numberRow->setContentsMargins(0, 6, 0, 6);
    m_headerNumber = shipmentTableCaption(QStringLiteral("#"), m_headerNumberCell);
    m_selectAll = shipmentSelectBox(m_headerNumberCell);
    numberRow->addWidget(m_headerNumber);
    numberRow->addWidget(m_selectAll, 0, Qt::AlignCenter);
    connect(m_selectAll, &QToolButton::clicked, this, [this] {
        if (!m_state || !m_state->selectedRemoveProducts.value())
            return;
        const bool all = m_state->selectedRemoveProducts.value()->size() == m_order.size();
        m_state->selectedRemoveProducts = all ? QList<quint64>{} : m_order;
    });
    m_headerCells = {m_headerNumberCell,
                     shipmentTableCaption(OrderMatrixPOEditorTexts::productCode(), this, Qt::AlignLeading),
                     shipmentTableCaption(OrderMatrixPOEditorTexts::quantity(), this),
                     shipmentTableCaption(OrderMatrixPOShipmentEditorTexts::shipment() + QLatin1Char('\n') +
                                              OrderMatrixPOEditorTexts::quantity(),
                                          this),
                     shipmentTableCaption(OrderMatrixPOShipmentEditorTexts::serial(), this),
                     shipmentTableCaption(OrderMatrixPOEditorTexts::unitPrice(), this),
                     shipmentTableCaption(OrderMatrixPOEditorTexts::lineTotal(), this)};

    VDTableOptions options;
    options.columnWidths = {{0, VDTableColumnWidth::fixed(80)}, {1, VDTableColumnWidth::flex(3)},
                            {2, VDTableColumnWidth::flex(2)},   {3, VDTableColumnWidth::flex(2)},
                            {4, VDTableColumnWidth::flex(2)},   {5, VDTableColumnWidth::flex(2)},
                            {6, VDTableColumnWidth::flex(2)}};
    options.border = VDTableBorder::all({AppColors::withOpacity(styles().colors().textColor, 0.55), 0.275});
    m_table = new VDTableWidget({}, options, this);
    layout->addWidget(m_table);

    Reactive::watch<OrderMatrixPOShipmentLineList>(
        this, [state] { return state->products.value(); }, [this](const OrderMatrixPOShipmentLineList &) { followLines(); });
    Reactive::watch<std::optional<QList<quint64>>>(
        this, [state] { return state->selectedRemoveProducts.value(); },
        [this](const std::optional<QList<quint64>> &) { followSelection(); });
    Reactive::watch<std::optional<OrderMatrixPOCellFlag>>(
        this, [state] { return state->signalReqProductDetails.value(); },
        [this](const std::optional<OrderMatrixPOCellFlag> &) { followFlag(); });
    Reactive::watch<int>(
        this, [state] { return static_cast<int>(state->selectedCurrency.value()); }, [this](const int &) { followCurrency(); },
        false);
}

QString OrderMatrixAddEditPOShipmentProductsWidget::lineTotalText(const OrderMatrixPOShipmentProductDataEntity &line,
                                                                  OrderMatrixPOCurrencyEnum currency, bool *muted)
{
    const double quantity = shipmentTableNumber(line.shipmentQuantity.value_or(QStringLiteral("0")));
    const double price = shipmentTableNumber(line.price);
    const QString two = OrderMatrixPOTotals::fixed(quantity * price, 2);
    const double value = two.toDouble();
    const int decimals = value == 0 ? 2 : TextConversions::getDecimalRange(two);
    if (muted)
        *muted = value == 0;
    return OrderMatrixPOSaveRules::currencySign(currency) + formatText(two, FormatTextOptions{decimals});
}

QString OrderMatrixAddEditPOShipmentProductsWidget::priceCellText(const OrderMatrixPOShipmentProductDataEntity &line,
                                                                  OrderMatrixPOCurrencyEnum currency)
{
    const QString two = OrderMatrixPOTotals::fixed(shipmentTableNumber(line.price.isEmpty() ? QStringLiteral("0") : line.price), 2);
    return OrderMatrixPOSaveRules::currencySign(currency) + formatText(two, FormatTextOptions{TextConversions::getDecimalRange(two)});
}

void OrderMatrixAddEditPOShipmentProductsWidget::makeRow(const std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> &line)
{
    Row row;
    row.line = line;
    const quint64 key = line->key;
    QPointer<OrderMatrixAddEditPOShipmentProductsWidget> self(this);
    auto changed = [self, key] {
        if (!self)
            return;
        self->updateTotal(key);
        // The serial cell shows the serials of the units the quantity now counts.
        if (const auto row = self->m_rows.constFind(key); row != self->m_rows.constEnd())
            row->serial->refresh();
        Q_EMIT self->lineEdited();
    };
    row.numberCell = new QWidget(this);
    auto *numberRow = new QHBoxLayout(row.numberCell);
    numberRow->setContentsMargins(0, 6, 0, 6);
    row.number = shipmentTableValue(row.numberCell);
    row.select = shipmentSelectBox(row.numberCell);
    connect(row.select, &QToolButton::clicked, this, [this, key] { toggleKey(key); });
    numberRow->addWidget(row.number);
    numberRow->addWidget(row.select, 0, Qt::AlignCenter);
    row.code = new QLineEdit(line->partcode, this);
    row.code->setReadOnly(true);
    row.code->setEnabled(false);
    row.code->setFrame(false);
    row.code->setFont(OrderMatrixPOEditorLook::valueFont());
    row.code->setPlaceholderText(OrderMatrixPOEditorTexts::enterProductCode());
    row.code->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; padding-left: 10px; }")
                                .arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::valueColor())));
    row.available = shipmentTableValue(this);
    row.available->setText(line->availableQuantity);
    row.quantity = new OrderMatrixPOShipmentProductShipmentQuantityWidget(line, changed, m_state, this);
    row.serial = new OrderMatrixPOShipmentProductSerialWidget(line, changed, m_state, this);
    row.glows[0] = shipmentCellGlow(row.quantity, this);
    row.glows[1] = shipmentCellGlow(row.serial, this);
    row.price = shipmentTableValue(this);
    row.total = shipmentTableValue(this);
    m_rows.insert(key, row);
    updateTotal(key);
}

void OrderMatrixAddEditPOShipmentProductsWidget::followLines()
{
    if (!m_state)
        return;
    const OrderMatrixPOShipmentLineList lines = m_state->products.value();
    QList<quint64> order;
    for (const auto &line : lines) {
        if (!line || order.contains(line->key))
            continue;
        order.append(line->key);
        if (!m_rows.contains(line->key))
            makeRow(line);
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (order.contains(it.key())) {
            ++it;
            continue;
        }
        for (QWidget *cell : {it->numberCell, static_cast<QWidget *>(it->code), static_cast<QWidget *>(it->available),
                              static_cast<QWidget *>(it->glows[0]), static_cast<QWidget *>(it->glows[1]),
                              static_cast<QWidget *>(it->price), static_cast<QWidget *>(it->total)})
            cell->deleteLater();
        it = m_rows.erase(it);
    }
    m_order = order;
    placeRows();
    followSelection();
    followFlag();
}

void OrderMatrixAddEditPOShipmentProductsWidget::placeRows()
{
    QList<VDTableRowEntity> rows;
    VDTableRowEntity header;
    header.key = QStringLiteral("header");
    header.isHeader = true;
    header.decoration = AppColors::withOpacity(styles().colors().textColor, 0.045);
    header.cells = m_headerCells;
    rows.append(header);
    for (int i = 0; i < m_order.size(); ++i) {
        const Row &row = m_rows[m_order[i]];
        row.number->setText(QString::number(i + 1) + QLatin1Char('.'));
        VDTableRowEntity entity;
        entity.key = QString::number(m_order[i]);
        entity.cells = {row.numberCell, row.code, row.available, row.glows[0], row.glows[1], row.price, row.total};
        rows.append(entity);
    }
    m_table->setRows(rows);
}

void OrderMatrixAddEditPOShipmentProductsWidget::followSelection()
{
    if (!m_state)
        return;
    const std::optional<QList<quint64>> selection = m_state->selectedRemoveProducts.value();
    m_headerNumber->setVisible(!selection);
    m_selectAll->setVisible(selection.has_value());
    if (selection) {
        const bool all = selection->size() == m_order.size();
        shipmentShowSelectBox(m_selectAll, all, all ? OrderMatrixPOEditorTexts::unselectAll() : OrderMatrixPOEditorTexts::selectAll());
    }
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        it->number->setVisible(!selection);
        it->select->setVisible(selection.has_value());
        if (selection) {
            const bool chosen = selection->contains(it.key());
            shipmentShowSelectBox(it->select, chosen, chosen ? OrderMatrixPOEditorTexts::unselect() : OrderMatrixPOEditorTexts::select());
        }
    }
}

void OrderMatrixAddEditPOShipmentProductsWidget::toggleKey(quint64 key)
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

void OrderMatrixAddEditPOShipmentProductsWidget::followFlag()
{
    if (!m_state)
        return;
    const std::optional<OrderMatrixPOCellFlag> flag = m_state->signalReqProductDetails.value();
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        for (int cell = 0; cell < 2; ++cell) {
            const bool on = flag && flag->key == it.key() && flag->column == cell;
            OrderMatrixPOShipmentGlow::set(it->glows[cell], on);
            if (!on)
                continue;
            QWidget *glowing = it->glows[cell];
            QTimer::singleShot(0, glowing, [glowing] {
                for (QWidget *w = glowing->parentWidget(); w; w = w->parentWidget()) {
                    if (auto *area = qobject_cast<QScrollArea *>(w)) {
                        area->ensureWidgetVisible(glowing, 0, 50);
                        break;
                    }
                }
            });
        }
    }
}

void OrderMatrixAddEditPOShipmentProductsWidget::followCurrency()
{
    for (quint64 key : std::as_const(m_order))
        updateTotal(key);
}

bool OrderMatrixAddEditPOShipmentProductsWidget::isGlowing(quint64 key, int cell) const
{
    const auto it = m_rows.constFind(key);
    return it != m_rows.constEnd() && cell >= 0 && cell < 2 && it->glows[cell]->params().animate;
}

void OrderMatrixAddEditPOShipmentProductsWidget::updateTotal(quint64 key)
{
    if (!m_state)
        return;
    const auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd())
        return;
    const OrderMatrixPOCurrencyEnum currency = m_state->selectedCurrency.value();
    bool muted = false;
    it->total->setText(lineTotalText(*it->line, currency, &muted));
    it->total->setStyleSheet(QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(
        muted ? styles().colors().mutedTextColor : OrderMatrixPOEditorLook::valueColor())));
    it->price->setText(priceCellText(*it->line, currency));
}

QString OrderMatrixAddEditPOShipmentProductsWidget::numberText(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QString() : it->number->text();
}

QString OrderMatrixAddEditPOShipmentProductsWidget::availableText(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QString() : it->available->text();
}

QString OrderMatrixAddEditPOShipmentProductsWidget::priceText(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QString() : it->price->text();
}

QString OrderMatrixAddEditPOShipmentProductsWidget::totalText(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QString() : it->total->text();
}

bool OrderMatrixAddEditPOShipmentProductsWidget::totalMuted(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    bool muted = true;
    if (it != m_rows.constEnd() && m_state)
        (void)lineTotalText(*it->line, m_state->selectedCurrency.value(), &muted);
    return muted;
}

OrderMatrixPOShipmentProductShipmentQuantityWidget *OrderMatrixAddEditPOShipmentProductsWidget::quantityCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->quantity;
}

OrderMatrixPOShipmentProductSerialWidget *OrderMatrixAddEditPOShipmentProductsWidget::serialCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->serial;
}

QToolButton *OrderMatrixAddEditPOShipmentProductsWidget::selectButton(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->select;
}

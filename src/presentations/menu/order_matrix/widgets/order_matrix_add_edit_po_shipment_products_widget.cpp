#include "order_matrix_add_edit_po_shipment_products_widget.h"

#include "constants/app_spacing.h"
#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_glow.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_shipment_quantity_widget.h"
#include "widgets/base/widget_glow.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {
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

OrderMatrixAddEditPOShipmentProductsWidget::OrderMatrixAddEditPOShipmentProductsWidget(
    OrderMatrixPOShipmentFormState *state, QWidget *parent)
    : OrderMatrixLinesTable(state, &state->selectedRemoveProducts, parent), m_state(state)
{
    buildTable({caption(Tr::constantProductCode(), this, Qt::AlignLeading), caption(Tr::constantQuantity(), this),
                caption(Tr::constantShipment() + QLatin1Char('\n') + Tr::constantQuantity(), this),
                caption(Tr::constantSerial(), this), caption(Tr::constantUnitPrice(), this),
                caption(Tr::constantLineTotal(), this)},
               {3, 2, 2, 2, 2, 2}, 0.045);

    Reactive::watch<OrderMatrixPOShipmentLineList>(
        this, [state] { return state->products.value(); },
        [this](const OrderMatrixPOShipmentLineList &) { followLines(); });
    Reactive::watch<std::optional<OrderMatrixPOCellFlag>>(
        this, [state] { return state->signalReqProductDetails.value(); },
        [this](const std::optional<OrderMatrixPOCellFlag> &) { followFlag(); });
    Reactive::watch<int>(
        this, [state] { return static_cast<int>(state->selectedCurrency.value()); },
        [this](const int &) { followCurrency(); }, false);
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
    const QString two =
        OrderMatrixPOTotals::fixed(shipmentTableNumber(line.price.isEmpty() ? QStringLiteral("0") : line.price), 2);
    return OrderMatrixPOSaveRules::currencySign(currency)
           + formatText(two, FormatTextOptions{TextConversions::getDecimalRange(two)});
}

void OrderMatrixAddEditPOShipmentProductsWidget::makeRow(
    const std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> &line)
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
    (void)numberCell(key);
    row.code = new QLineEdit(line->partcode, this);
    row.code->setReadOnly(true);
    row.code->setEnabled(false);
    row.code->setFrame(false);
    row.code->setFont(OrderMatrixPOEditorLook::valueFont());
    row.code->setPlaceholderText(Tr::constantEnterProductCode());
    row.code->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; padding-left: %2px; }")
            .arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::valueColor()),
                 QString::number(AppSpacing::controlPadding)));
    row.available = valueLabel(this);
    row.available->setText(line->availableQuantity);
    row.quantity = new OrderMatrixPOShipmentProductShipmentQuantityWidget(line, changed, m_state, this);
    row.serial = new OrderMatrixPOShipmentProductSerialWidget(line, changed, m_state, this);
    row.glows[0] = shipmentCellGlow(row.quantity, this);
    row.glows[1] = shipmentCellGlow(row.serial, this);
    row.price = valueLabel(this);
    row.total = valueLabel(this);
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
    setRowOrder(order);
    followFlag();
}

QList<QWidget *> OrderMatrixAddEditPOShipmentProductsWidget::rowCells(quint64 key) const
{
    const Row &row = m_rows[key];
    return {row.code, row.available, row.glows[0], row.glows[1], row.price, row.total};
}

void OrderMatrixAddEditPOShipmentProductsWidget::dropRow(quint64 key)
{
    const auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd())
        return;
    for (QWidget *cell :
         {static_cast<QWidget *>(it->code), static_cast<QWidget *>(it->available), static_cast<QWidget *>(it->glows[0]),
          static_cast<QWidget *>(it->glows[1]), static_cast<QWidget *>(it->price), static_cast<QWidget *>(it->total)})
        cell->deleteLater();
    m_rows.erase(it);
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
            if (on)
                scrollIntoView(it->glows[cell]);
        }
    }
}

void OrderMatrixAddEditPOShipmentProductsWidget::followCurrency()
{
    for (quint64 key : rowKeys())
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
    it->total->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(OrderMatrixPOEditorLook::colorCss(muted ? styles().colors().mutedTextColor
                                                         : OrderMatrixPOEditorLook::valueColor())));
    it->price->setText(priceCellText(*it->line, currency));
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

OrderMatrixPOShipmentProductShipmentQuantityWidget *
OrderMatrixAddEditPOShipmentProductsWidget::quantityCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->quantity;
}

OrderMatrixPOShipmentProductSerialWidget *OrderMatrixAddEditPOShipmentProductsWidget::serialCell(quint64 key) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : it->serial;
}

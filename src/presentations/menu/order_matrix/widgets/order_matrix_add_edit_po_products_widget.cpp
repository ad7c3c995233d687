#include "order_matrix_add_edit_po_products_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_code_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_price_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_quantity_widget.h"
#include "widgets/base/widget_glow.h"

#include <QLabel>

namespace {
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
    : OrderMatrixLinesTable(state, &state->selectedRemoveProducts, parent), m_state(state)
{
    buildTable({caption(Tr::constantProductCode(), this, Qt::AlignLeading), caption(Tr::constantQuantity(), this),
                caption(Tr::constantUnitPrice(), this), caption(Tr::constantLineTotal(), this)},
               {3, 2, 2, 2}, 0.05);

    Reactive::watch<OrderMatrixPOLines>(
        this, [state] { return state->products.value(); }, [this](const OrderMatrixPOLines &) { followLines(); });
    Reactive::watch<std::optional<OrderMatrixPOCellFlag>>(
        this, [state] { return state->signalReqProductDetails.value(); },
        [this](const std::optional<OrderMatrixPOCellFlag> &) { followFlag(); });
    Reactive::watch<int>(
        this, [state] { return static_cast<int>(state->selectedCurrency.value()); },
        [this](const int &) {
            for (quint64 key : rowKeys())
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
    (void)numberCell(key);
    row.code = new OrderMatrixPOProductCodeWidget(line, m_state, this);
    row.quantity = new OrderMatrixPOProductQuantityWidget(line, changed, m_state, this);
    row.price = new OrderMatrixPOProductPriceWidget(line, changed, m_state, this);
    row.glows[0] = poCellGlow(row.code, this);
    row.glows[1] = poCellGlow(row.quantity, this);
    row.glows[2] = poCellGlow(row.price, this);
    row.total = PlainLabel::make(this);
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
    setRowOrder(order);
    followFlag();
}

QList<QWidget *> OrderMatrixAddEditPOProductsWidget::rowCells(quint64 key) const
{
    const Row &row = m_rows[key];
    return {row.glows[0], row.glows[1], row.glows[2], row.total};
}

void OrderMatrixAddEditPOProductsWidget::dropRow(quint64 key)
{
    const auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd())
        return;
    for (QWidget *cell : {static_cast<QWidget *>(it->glows[0]), static_cast<QWidget *>(it->glows[1]),
                          static_cast<QWidget *>(it->glows[2]), static_cast<QWidget *>(it->total)})
        cell->deleteLater();
    m_rows.erase(it);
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
            if (on)
                scrollIntoView(it->glows[column]);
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
    it->total->setStyleSheet(QStringLiteral("color: %1; padding-right: %2px;")
                                 .arg(OrderMatrixPOEditorLook::colorCss(muted ? styles().colors().mutedTextColor
                                                                              : OrderMatrixPOEditorLook::valueColor()),
                                      QString::number(AppSpacing::controlPadding)));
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

/*
 * Shows discount, shipping, VAT and grand total as four columns, each a caption above a value, and
 * keeps the results current. A repeating timer starts eval(), which has the lines summed in a
 * worker, combines the sum with the entry texts and writes the results to the editor's controllers
 * and to watched properties. A watcher on those, the currency and the discount type runs
 * refreshSigns(), which updates the labels. A tap on a discount tab takes a second path,
 * evalDiscount(), which rewrites the discount text. Each path has its own request counter, so a
 * newer run voids only older runs of the same path.
 */
#include "order_matrix_po_extra_total_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_amount_field.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <tuple>

namespace {

QLabel *totalsCaption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(OrderMatrixPOEditorLook::headerFont());
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::headerColor())));
    return label;
}

QLabel *totalsSign(QWidget *parent)
{
    auto *label = PlainLabel::make(parent);
    label->setFont(OrderMatrixPOEditorLook::valueFont());
    return label;
}

// An amount as shown: two decimals, then the decimals it needs, grouped in the currency's locale.
QString totalsShownAmount(double value, OrderMatrixPOCurrencyEnum currency, bool zeroWithTwoDecimals)
{
    const QString two = OrderMatrixPOTotals::fixed(value, 2);
    // The decimals are counted on the text already fixed to two places, not on the raw double. A
    // zero with zeroWithTwoDecimals set asks for 2 instead; only the grand total uses this.
    const int decimals = zeroWithTwoDecimals && value == 0 ? 2 : TextConversions::getDecimalRange(two);
    return OrderMatrixPOSaveRules::currencySign(currency)
           + formatText(two, FormatTextOptions{decimals, false, OrderMatrixPOSaveRules::currencyLocale(currency)});
}
} // namespace

// The state and the controllers in the inputs are used without null checks and must outlive the
// timer's ticks; onDiscountTypeChanged may stay empty. The labels are built before the connections
// and the watcher, because refreshSigns() writes to them.
OrderMatrixPOExtraTotalWidget::OrderMatrixPOExtraTotalWidget(OrderMatrixPOExtraTotalInputs inputs, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_StyledBackground, false);
    auto *grid = VDLayoutItems::tight(new QGridLayout(this));
    // Equal stretches and row heights keep the cells in step with paintEvent(), which draws its
    // column lines at quarters of the width and its row line at half the height.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    const int rowHeight = OrderMatrixEditorStyle::defaults().totalsRowHeight;
    grid->setRowMinimumHeight(0, rowHeight);
    grid->setRowMinimumHeight(1, rowHeight);

    grid->addWidget(buildDiscountHeader(), 0, 0);
    grid->addWidget(totalsCaption(Tr::constantShipment(), this), 0, 1);
    grid->addWidget(totalsCaption(QStringLiteral("VAT (%)"), this), 0, 2);
    grid->addWidget(totalsCaption(Tr::constantGrandTotal(), this), 0, 3);

    const QString fieldCss = QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; }"
                                            "QLineEdit:focus { border-bottom: 1px solid %2; }")
                                 .arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::valueColor()),
                                      OrderMatrixPOEditorLook::colorCss(styles().colors().accentColor));
    // Lays out one value cell; a null label is left out and the field takes the spare width.
    // refreshSigns() reads the width cap of the end label again to shorten the VAT amount.
    auto entryCell = [&](OrderMatrixPOAmountField *field, QLabel *before, QLabel *after, QLabel *end) {
        auto *cell = new QWidget(this);
        auto *row = new QHBoxLayout(cell);
        const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
        row->setContentsMargins(style.totalsInset, 0, style.totalsInset, 0);
        row->setSpacing(style.totalsSignGap);
        field->setFont(OrderMatrixPOEditorLook::valueFont());
        field->setStyleSheet(fieldCss);
        if (before)
            row->addWidget(before);
        row->addWidget(field, 1);
        if (after)
            row->addWidget(after);
        if (end) {
            end->setMaximumWidth(style.vatAmountWidth);
            row->addWidget(end);
        }
        return cell;
    };
    m_discountField = new OrderMatrixPOAmountField(m_in.discountController, this);
    m_discountSign = totalsSign(this);
    m_discountPercent = totalsSign(this);
    m_discountPercent->setText(QStringLiteral("%"));
    grid->addWidget(entryCell(m_discountField, m_discountSign, m_discountPercent, nullptr), 1, 0);
    m_shippingField = new OrderMatrixPOAmountField(m_in.shipmentController, this);
    m_shippingSign = totalsSign(this);
    grid->addWidget(entryCell(m_shippingField, m_shippingSign, nullptr, nullptr), 1, 1);
    m_vatField = new OrderMatrixPOAmountField(m_in.vatController, this);
    m_vatAmountLabel = totalsSign(this);
    grid->addWidget(entryCell(m_vatField, nullptr, nullptr, m_vatAmountLabel), 1, 2);
    m_grandTotalLabel = PlainLabel::make(this);
    m_grandTotalLabel->setFont(VDKitPalette::font(AppTypeScale::body, 400, 0.5));
    m_grandTotalLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_grandTotalLabel, 1, 3);

    // The VAT entry is not connected, as no sign depends on its text; a new rate shows in the VAT
    // amount after a later eval().
    connect(m_discountField, &QLineEdit::textChanged, this, &OrderMatrixPOExtraTotalWidget::refreshSigns);
    connect(m_shippingField, &QLineEdit::textChanged, this, &OrderMatrixPOExtraTotalWidget::refreshSigns);
    // The watched value holds everything the signs and amounts show: a change of any of them
    // changes the value, so the watcher calls back (an unchanged value would not).
    using ShownTotals = std::tuple<int, std::optional<double>, std::optional<double>, int>;
    Reactive::watch<ShownTotals>(
        this,
        [this] {
            return ShownTotals{static_cast<int>(m_in.state->selectedCurrency.value()), m_vatAmt.value(),
                               m_grandTotal.value(), m_discountTabType.value()};
        },
        [this](const ShownTotals &) { refreshSigns(); });

    // The first run comes one interval after construction, so m_vatAmt and m_grandTotal hold no
    // value until then.
    m_timer->setInterval(evalIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        launchDetached(eval(), QStringLiteral("order_matrix_po_extra_total_widget"), QStringLiteral("eval"));
    });
    m_timer->start();
}

QWidget *OrderMatrixPOExtraTotalWidget::buildDiscountHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(OrderMatrixEditorStyle::defaults().totalsInset, 0, AppSpacing::gap, 0);
    row->addWidget(totalsCaption(Tr::constantDiscount(), header), 1);
    // Index 1, the currency amount, is chosen first; this must agree with the starting value of
    // m_discountTabType.
    m_discountTabs = new VDTabController(2, 1, this);
    // The currency is part of a tab label, so a new currency replaces the whole bar. The tab
    // controller lives outside the bar and is handed to each new one. deleteLater() lets a call
    // still running inside the old bar finish.
    auto rebuildBar = [this, row, header] {
        if (m_discountTabBar)
            m_discountTabBar->deleteLater();
        VDPrimaryTabbarWidget::Options options;
        options.width = OrderMatrixEditorStyle::defaults().discountTabsWidth;
        options.labelPadding = OrderMatrixEditorStyle::defaults().discountTabsPadding;
        m_discountTabBar = new VDPrimaryTabbarWidget(
            discountTabLabels(), m_discountTabs, [this](int index) { tapDiscountTab(index); }, header, options);
        row->addWidget(m_discountTabBar);
    };
    Reactive::watch<int>(
        this, [this] { return static_cast<int>(m_in.state->selectedCurrency.value()); },
        [rebuildBar](const int &) { rebuildBar(); });
    return header;
}

// The order matters: refreshSigns() takes index 0 as percent and any other as an amount, and
// eval() passes the same index on as the discount type.
QStringList OrderMatrixPOExtraTotalWidget::discountTabLabels() const
{
    return {QStringLiteral("%"), OrderMatrixRequestWire::_getOrderCurrency(m_in.state->selectedCurrency.value())};
}

// The editor is told first, while m_discountTabType still holds the old type. The property then
// changes, and the conversion of the text starts last, with the new type.
void OrderMatrixPOExtraTotalWidget::tapDiscountTab(int index)
{
    // The text is already in this type, so no conversion starts; only the tab controller's index
    // is set again.
    if (index == m_discountTabType.value()) {
        m_discountTabs->setIndex(index);
        return;
    }
    if (m_in.onDiscountTypeChanged)
        m_in.onDiscountTypeChanged(index);
    m_discountTabType = index;
    m_discountTabs->setIndex(index);
    launchDetached(evalDiscount(index), QStringLiteral("order_matrix_po_extra_total_widget"),
                   QStringLiteral("evalDiscount"));
}

// Copies the texts out of the state for the worker. Null lines are skipped and a missing text
// becomes an empty one: a null line and a line with quantity "2" but no price give one figure, "2"
// and "".
QList<OrderMatrixLineFigures> OrderMatrixPOExtraTotalWidget::lineFigures() const
{
    QList<OrderMatrixLineFigures> figures;
    const OrderMatrixPOLines lines = m_in.state->products.value();
    figures.reserve(lines.size());
    for (const auto &line : lines) {
        if (line)
            figures.append({line->quantity.value_or(QString()), line->price.value_or(QString())});
    }
    return figures;
}

// Runs one round of totals. The line figures are gathered before the coroutine waits. If round 7
// is still waiting when round 8 starts, m_evalRequest is 8 and the answer of 7 is dropped. The
// widget may be gone on resuming, so self is tested before any member is used.
QCoro::Task<void> OrderMatrixPOExtraTotalWidget::eval()
{
    QPointer<OrderMatrixPOExtraTotalWidget> self(this);
    const quint64 request = ++m_evalRequest;
    const double subtotal = co_await OrderMatrixPOTotals::subtotalInWorker(lineFigures());
    // An answer overtaken by a newer tick is dropped.
    if (!self || request != self->m_evalRequest)
        co_return;
    // The entry texts and the discount type are read after the wait, so edits made meanwhile
    // already count; only the lines date from the start of the round.
    const OrderMatrixTotals totals =
        OrderMatrixPOTotals::evaluate(subtotal, {m_in.discountController->text(), m_discountTabType.value(),
                                                 m_in.shipmentController->text(), m_in.vatController->text()});
    m_vatAmt = totals.vatAmount;
    const QString vatText = OrderMatrixPOTotals::writtenBack(totals.vatAmount);
    m_in.vatAmtController->setText(vatText);
    m_in.vatAmtController->setCursorPosition(static_cast<int>(vatText.size()));
    m_grandTotal = totals.grandTotal;
    const QString grandText = OrderMatrixPOTotals::writtenBack(totals.grandTotal);
    m_in.grandTotalController->setText(grandText);
    m_in.grandTotalController->setCursorPosition(static_cast<int>(grandText.size()));
    Q_EMIT evaluated();
}

// Rewrites the discount text for the new type. Its counter is apart from m_evalRequest, so timer
// ticks during the wait do not cancel a conversion.
QCoro::Task<void> OrderMatrixPOExtraTotalWidget::evalDiscount(int newType)
{
    QPointer<OrderMatrixPOExtraTotalWidget> self(this);
    const quint64 request = ++m_discountRequest;
    // The text of the tap is converted; one typed while the worker ran is already meant in the
    // new type and stays, as does the answer of a newer tap.
    const QString tapped = m_in.discountController->text();
    const double subtotal = co_await OrderMatrixPOTotals::subtotalInWorker(lineFigures());
    if (!self || request != self->m_discountRequest || m_in.discountController->text() != tapped)
        co_return;
    const QString text = OrderMatrixPOTotals::convertDiscount(tapped, newType, subtotal);
    // The amount field listens to this controller, so its text follows, and with it the colour of
    // the sign.
    m_in.discountController->setText(text);
    m_in.discountController->setCursorPosition(static_cast<int>(text.size()));
    Q_EMIT discountConverted();
}

void OrderMatrixPOExtraTotalWidget::refreshSigns()
{
    // The grand total label is the last one the constructor makes, so once it exists the other
    // labels do too.
    if (!m_grandTotalLabel)
        return;
    const OrderMatrixPOCurrencyEnum currency = m_in.state->selectedCurrency.value();
    const QString sign = OrderMatrixPOSaveRules::currencySign(currency);
    auto signCss = [](bool empty) {
        return QStringLiteral("color: %1;")
            .arg(OrderMatrixPOEditorLook::colorCss(empty ? styles().colors().mutedTextColor
                                                         : OrderMatrixPOEditorLook::valueColor()));
    };
    // Type 0 shows "%" after the entry, any other type the currency sign before it. Signs are
    // muted while their entry is empty.
    const bool amountMode = m_discountTabType.value() != 0;
    m_discountSign->setText(sign);
    m_discountSign->setVisible(amountMode && !sign.isEmpty());
    m_discountPercent->setVisible(!amountMode);
    m_discountSign->setStyleSheet(signCss(m_discountField->text().isEmpty()));
    m_discountPercent->setStyleSheet(signCss(m_discountField->text().isEmpty()));
    m_shippingSign->setText(sign);
    m_shippingSign->setVisible(!sign.isEmpty());
    m_shippingSign->setStyleSheet(signCss(m_shippingField->text().isEmpty()));

    const std::optional<double> vat = m_vatAmt.value();
    const QString vatText = vat ? totalsShownAmount(*vat, currency, false) : QString();
    // The label shows at most what fits the cap set in entryCell; the tooltip keeps the full
    // amount. Without a VAT result both texts start from an empty string.
    m_vatAmountLabel->setText(
        m_vatAmountLabel->fontMetrics().elidedText(vatText, Qt::ElideRight, m_vatAmountLabel->maximumWidth()));
    m_vatAmountLabel->setToolTip(PlainLabel::toolTip(vatText));
    m_vatAmountLabel->setStyleSheet(signCss(false));

    const std::optional<double> grand = m_grandTotal.value();
    m_grandTotalLabel->setText(totalsShownAmount(grand.value_or(0), currency, true));
    m_grandTotalLabel->setStyleSheet(signCss(!grand || *grand == 0));
}

void OrderMatrixPOExtraTotalWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the thin outline inside the widget: at a width of 400 the box
    // runs from 0.5 to 399.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool rtl = SettingsController::instance().isRtl() || layoutDirection() == Qt::RightToLeft;
    QPainterPath outline;
    const qreal r = OrderMatrixEditorStyle::defaults().totalsCornerRadius;
    outline.moveTo(box.topLeft());
    outline.lineTo(box.topRight());
    // Only one bottom corner is round, the left one in right-to-left layouts. Qt counts angles
    // counter-clockwise from three o'clock, so 270 with a sweep of -90 runs from the bottom of the
    // circle to its left, and 0 with -90 from its right to its bottom.
    if (rtl) {
        outline.lineTo(box.bottomRight());
        outline.lineTo(box.left() + r, box.bottom());
        outline.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    } else {
        outline.lineTo(box.right(), box.bottom() - r);
        outline.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
        outline.lineTo(box.bottomLeft());
    }
    outline.closeSubpath();
    painter.fillPath(outline, styles().colors().backgroundColor);
    const qreal half = height() / 2.0;
    painter.save();
    // The clip keeps the caption row's tint within the outline. It is lifted before the border is
    // drawn, as it would cut off the outer half of that line.
    painter.setClipPath(outline);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), half),
                     AppColors::withOpacity(styles().colors().textColor, 0.05));
    painter.restore();
    const QColor line = AppColors::withOpacity(styles().colors().textColor, 0.55);
    painter.setPen(QPen(line, 0.5));
    painter.drawPath(outline);
    painter.drawLine(QPointF(box.left(), half), QPointF(box.right(), half));
    for (int column = 1; column < 4; ++column) {
        // For a box 400 wide the lines stand 100, 200 and 300 from its left edge.
        const qreal x = box.left() + box.width() * column / 4.0;
        painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }
}

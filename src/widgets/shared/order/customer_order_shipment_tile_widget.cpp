/*
 * Shows one shipment as a framed tile, built once in the constructor from the shipment and the
 * optional account manager. Four helpers append their rows to one column and keep along the way
 * what the accessors return later, such as the total and the line texts. The manager's block is
 * watched through the event filter: entering it starts a timer, the timer's end opens the card,
 * and leaving stops the timer and removes the card. The card is placed in the window and not in
 * the tile's layout, so the destructor deletes it separately.
 */
#include "customer_order_shipment_tile_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "functions/analysis/customer_order_figures.h"
#include "l10n/app_date_format.h"
#include "l10n/caption_word_order.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/shared/order/customer_order_shipment_actions_widget.h"
#include "widgets/shared/order/customer_order_tile_parts.h"
#include "widgets/shared/order/customer_tile_aspect_ratio.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kShipmentTileGap = 16;
constexpr int kShipmentTileCardOffset = 35;
constexpr auto kShipmentTileCardDelay = std::chrono::milliseconds(400);

// The numbered serial numbers as the serial cell's tooltip.
QString shipmentSerialCard(const QStringList &serials)
{
    // The heading and the serial numbers are escaped because the table is shown as rich text,
    // where a "<" in a number would otherwise be read as markup.
    QString table = QStringLiteral("<table cellspacing='0' cellpadding='4'><tr><th>#</th><th>%1</th></tr>")
                        .arg(Tr::constantSerialNumber().toHtmlEscaped());
    // The row number is filled in before the serial number, so a serial number that contains "%1"
    // or "%2" is not taken for a place marker. Index 0 is shown as "1.".
    for (int i = 0; i < serials.size(); ++i)
        table += QStringLiteral("<tr><td>%1.</td><td>%2</td></tr>").arg(i + 1).arg(serials.at(i).toHtmlEscaped());
    return table + QStringLiteral("</table>");
}

} // namespace

QString CustomerOrderShipmentTileWidget::serialCellText(const QStringList &serials)
{
    if (serials.isEmpty())
        return QStringLiteral("\u2013");
    if (serials.size() == 1)
        return serials.first();
    // The count leaves out the serial number already shown: A, B and C give "A+2".
    return serials.first() + QStringLiteral("+") + QString::number(serials.size() - 1);
}

CustomerOrderShipmentTileWidget::CustomerOrderShipmentTileWidget(OrderMatrixShipmentRemoteModel shipment,
                                                                 std::optional<OrderMatrixAMRemoteModel> manager,
                                                                 bool withActions, QWidget *parent)
    : QFrame(parent), m_shipment(std::move(shipment)), m_manager(std::move(manager))
{
    setObjectName(QStringLiteral("customerOrderShipmentTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(0);

    // Each call appends to the column, so the order of calls is the order on screen.
    // addPeopleRow() installs the event filter before the timer below exists, which works because
    // the filter uses the timer only for Enter and Leave.
    addTitleRow(column, withActions);
    addPeopleRow(column);
    addLinesTable(column);
    addFigures(column);

    m_cardTimer = new QTimer(this);
    // Single shot, so one rest of the pointer opens the card once; the next Enter starts the 400
    // ms anew.
    m_cardTimer->setSingleShot(true);
    m_cardTimer->setInterval(kShipmentTileCardDelay);
    connect(m_cardTimer, &QTimer::timeout, this, &CustomerOrderShipmentTileWidget::showManagerCard);
    // The tile keeps the proportions it was first measured at while the panel is open.
    new CustomerTileAspectRatio(this, &CustomerAnalysisGlobalVariablesDataEntity::orderShipmentsAspectRatio,
                                m_shipment.orderShipmentId.value_or(QString()));
}

void CustomerOrderShipmentTileWidget::addTitleRow(QVBoxLayout *column, bool withActions)
{
    const AppColors &colors = styles().colors();
    const OrderMatrixOrderShipmentDetailsRemoteModel &detail = m_shipment.orderShipmentDetail;
    const std::optional<QString> currency = detail.currency;
    auto *title = new QHBoxLayout();
    title->setSpacing(6);
    title->addWidget(
        CustomerOrderTileParts::label(detail.orderShipmentNo, colors.textColor, 400, AppTypeScale::control, this));
    // Either branch fills the space between the number and the total, which keeps the total at the
    // far end. Without actions m_actions stays null, and so does what actionsRow() returns.
    if (withActions) {
        m_actions = new CustomerOrderShipmentActionsWidget(m_shipment, this);
        title->addWidget(m_actions, 1);
    } else {
        title->addStretch(1);
    }
    m_total = CustomerOrderFigures::amountOrZero(detail.grandTotal, currency);
    title->addWidget(CustomerOrderTileParts::label(m_total, colors.textColor, 600, AppTypeScale::sectionTitle, this));
    column->addLayout(title);
}

void CustomerOrderShipmentTileWidget::addPeopleRow(QVBoxLayout *column)
{
    const OrderMatrixOrderShipmentDetailsRemoteModel &detail = m_shipment.orderShipmentDetail;
    column->addSpacing(kShipmentTileGap);
    auto *people = new QHBoxLayout();
    people->setSpacing(10);
    // An invalid date is shown as a dash and is not passed to the formatter.
    const QString date = detail.orderShipmentDate.isValid()
                             ? AppDateFormat::format(detail.orderShipmentDate, QStringLiteral("MMM dd, yyyy"))
                             : QStringLiteral("\u2013");
    people->addWidget(CustomerOrderTileParts::pair(Tr::constantShipmentDate(), date, this), 2);
    // The date and the manager share the row 2 to 3. Without a manager the stretch takes the 3, so
    // the date keeps its place, and m_managerBlock stays null.
    if (m_manager) {
        m_managerBlock = new QWidget(this);
        auto *block = new QVBoxLayout(m_managerBlock);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(2);
        block->addLayout(CustomerOrderTileParts::managerCaption(FixedTexts::vantorixAm(), m_managerBlock));
        block->addWidget(
            CustomerOrderTileParts::value(CustomerOrderFigures::textOrDash(m_manager->name), m_managerBlock));
        // Watching the block and not its labels covers the whole area: Qt sends the block no Leave
        // when the pointer moves onto a child, so going from the caption to the name does not
        // close the card.
        m_managerBlock->installEventFilter(this);
        people->addWidget(m_managerBlock, 3);
    } else {
        people->addStretch(3);
    }
    column->addLayout(people);
}

void CustomerOrderShipmentTileWidget::addLinesTable(QVBoxLayout *column)
{
    const AppColors &colors = styles().colors();
    const OrderMatrixOrderShipmentDetailsRemoteModel &detail = m_shipment.orderShipmentDetail;
    const std::optional<QString> currency = detail.currency;
    column->addSpacing(kShipmentTileGap);
    column->addWidget(CustomerOrderTileParts::caption(Tr::sidebarTileProducts(), this));
    column->addSpacing(6);
    auto *table = new QWidget(this);
    auto *grid = VDLayoutItems::tight(new QGridLayout(table));
    // The order of these headings is shared with the texts of each line, the serial check on
    // column 3 and the column widths at the end; a column moved in one place has to move in all of
    // them.
    const QStringList headings{QStringLiteral("#"),  Tr::constantProductCode(), Tr::constantQuantity(),
                               Tr::constantSerial(), Tr::constantUnitPrice(),   Tr::constantLineTotal()};
    const auto text = [&](const QString &t, const QColor &color) {
        QLabel *label = CustomerOrderTileParts::label(t, color, 400, AppTypeScale::bodyLarge, table);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(CustomerOrderTileParts::lineCell(text(headings.at(c), colors.mutedTextColor),
                                                         CustomerOrderTileParts::headingFill(), table),
                        0, c);
    for (int i = 0; i < m_shipment.orderShipmentProductList.size(); ++i) {
        const OrderMatrixOrderShipmentProductRemoteModel &line = m_shipment.orderShipmentProductList.at(i);
        const QStringList texts{CaptionWordOrder::rowNumber(i + 1),
                                line.partCode,
                                CustomerOrderFigures::quantity(line.shipmentQty),
                                serialCellText(line.serialNo),
                                CustomerOrderFigures::amountOrZero(line.unitPrice, currency),
                                CustomerOrderFigures::lineTotal(line.shipmentQty, line.unitPrice, currency)};
        // Appended once per product line in list order, so index i here is line i of the shipment;
        // lineTexts() gives an empty list for an index out of range.
        m_lineTexts.append(texts);
        const QColor fill = CustomerOrderTileParts::lineFill(i);
        for (int c = 0; c < texts.size(); ++c) {
            QLabel *cell = text(texts.at(c), colors.textColor);
            // The cell shows at most the first serial number, so the full list goes into the
            // tooltip: plain text for one number, the numbered table for several. An empty list
            // shows a dash and gets no tooltip.
            if (c == 3 && line.serialNo.size() == 1)
                cell->setToolTip(PlainLabel::toolTip(line.serialNo.first()));
            else if (c == 3 && line.serialNo.size() > 1)
                cell->setToolTip(PlainLabel::richToolTip(shipmentSerialCard(line.serialNo)));
            // Grid row 0 holds the headings, so the line at index 0, numbered 1, goes into row 1.
            grid->addWidget(CustomerOrderTileParts::lineCell(cell, fill, table), i + 1, c);
        }
    }
    // The number column has a minimum of 50 pixels and no stretch. The product code takes 2 of the
    // 6 stretch shares, and quantity, serial number, unit price and line total take 1 each.
    grid->setColumnMinimumWidth(0, 50);
    grid->setColumnStretch(1, 2);
    for (int c = 2; c < headings.size(); ++c)
        grid->setColumnStretch(c, 1);
    column->addWidget(table);
}

void CustomerOrderShipmentTileWidget::addFigures(QVBoxLayout *column)
{
    const OrderMatrixOrderShipmentDetailsRemoteModel &detail = m_shipment.orderShipmentDetail;
    const std::optional<QString> currency = detail.currency;
    column->addSpacing(kShipmentTileGap);
    auto *figures = new QHBoxLayout();
    // The three amounts have equal stretch; the address and the remarks below get the full width.
    figures->setSpacing(10);
    figures->addWidget(CustomerOrderTileParts::pair(
                           Tr::constantDiscount(), CustomerOrderFigures::amountOrDash(detail.discount, currency), this),
                       1);
    figures->addWidget(CustomerOrderTileParts::pair(CustomerOrderFigures::vatCaption(FixedTexts::vat(), detail.vat),
                                                    CustomerOrderFigures::amountOrDash(detail.vatAmount, currency),
                                                    this),
                       1);
    figures->addWidget(CustomerOrderTileParts::pair(Tr::constantShippingAmount(),
                                                    CustomerOrderFigures::amountOrDash(detail.shippingPrice, currency),
                                                    this),
                       1);
    column->addLayout(figures);
    column->addSpacing(kShipmentTileGap);
    column->addWidget(CustomerOrderTileParts::pair(Tr::constantBillingAddress(),
                                                   CustomerOrderFigures::textOrDash(detail.billingAddress), this));
    column->addSpacing(10);
    column->addWidget(CustomerOrderTileParts::pair(Tr::constantShipmentRemarks(),
                                                   CustomerOrderFigures::textOrDash(detail.orderShipmentRemark), this));
    column->addSpacing(10);
}

void CustomerOrderShipmentTileWidget::showManagerCard()
{
    // The card check keeps a second card from opening over the first. m_card is a QPointer, so it
    // is null again once the card is deleted and the next rest of the pointer can open a new one.
    if (m_card || !m_manager || !m_managerBlock || !window())
        return;
    QWidget *card = CustomerOrderTileParts::managerCard(*m_manager, window());
    // The card is moved in the window's coordinates, so the block's corner has to be converted to
    // them first.
    const QPoint anchor = m_managerBlock->mapTo(window(), QPoint(0, 0));
    // Keeps the card inside the window sideways. With a window 800 wide, a card 300 wide and the
    // block at x 600, the limit is 500 and the card moves to 500. A card wider than the window
    // gives the limit 0 and starts at the left edge. The height is not limited: the card sits 35
    // below the block's top.
    card->move(qBound(0, anchor.x(), qMax(0, window()->width() - card->width())), anchor.y() + kShipmentTileCardOffset);
    card->show();
    card->raise();
    m_card = card;
}

CustomerOrderShipmentTileWidget::~CustomerOrderShipmentTileWidget()
{
    // A tile can go while its card is open, for instance when the list is closed under the
    // pointer, and no Leave would then remove the card. Deleting a null pointer does nothing.
    delete m_card.data();
}

bool CustomerOrderShipmentTileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_managerBlock) {
        if (event->type() == QEvent::Enter) {
            m_cardTimer->start();
        } else if (event->type() == QEvent::Leave) {
            // Leaving after 200 ms stops the timer before the card appears; leaving later finds
            // the timer already done and removes the card.
            m_cardTimer->stop();
            delete m_card.data();
        }
    }
    // The event is only observed and goes on to the block as usual.
    return QFrame::eventFilter(watched, event);
}

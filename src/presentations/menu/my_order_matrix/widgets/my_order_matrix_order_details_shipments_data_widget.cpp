/*
 * Shows one shipment of an order at a time, chosen from a column of chips. The index m_selected
 * drives everything: the constructor sets it to the first shipment, selectShipment checks and
 * changes it, and then styleButtons and showSelected bring the chips and the details pane in line
 * with it. The chips live as long as the tab, while the pane's contents are built anew for each
 * selection. An order without shipments gets only a notice, and the pane and its tables stay null.
 */
#include "my_order_matrix_order_details_shipments_data_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "l10n/caption_word_order.h"
#include "my_order_matrix_details_parts.h"
#include "my_order_matrix_details_table_widget.h"

#include "constants/app_styles.h"
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "l10n/text_accessors.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

namespace ShipSearch = MyOrderMatrixOrderSearch;
using ShipTable = MyOrderMatrixDetailsTableWidget;

constexpr Qt::Alignment kShipTrailing = Qt::AlignTrailing | Qt::AlignVCenter;

// The selected entry filled with the accent in the background colour, the others muted.
VDChipStyle shipmentEntryStyle()
{
    const AppColors &colors = styles().colors();
    VDChipStyle style;
    style.selectedBackground = colors.accentColor;
    style.selectedText = colors.backgroundColor;
    style.unselectedBackground = QColor(Qt::transparent);
    style.unselectedText = colors.mutedTextColor;
    style.fontSize = AppTypeScale::bodyLarge;
    return style;
}

// Serves both the shipment list and the details body, so the two scroll alike on the same
// background. The scroll area takes ownership of `body`, which callers may therefore create
// without a parent.
QScrollArea *shipmentsScroll(QWidget *body, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MyOrderMatrixDetailsParts::paintPanelBackground(scroll->viewport());
    scroll->setWidget(body);
    return scroll;
}

} // namespace

QString MyOrderMatrixOrderDetailsShipmentsDataWidget::serialText(const QStringList &serials)
{
    return serials.join(QStringLiteral(", "));
}

// With one serial or none the cell's own text already says everything, so the tooltip stays empty.
// "A1" and "A2" read "A1, A2" in the cell and stand on two lines in the tooltip.
QString MyOrderMatrixOrderDetailsShipmentsDataWidget::serialTooltip(const QStringList &serials)
{
    return serials.size() >= 2 ? serials.join(QLatin1Char('\n')) : QString();
}

// The order is kept as a member because each later selection reads its shipment from it again.
MyOrderMatrixOrderDetailsShipmentsDataWidget::MyOrderMatrixOrderDetailsShipmentsDataWidget(
    MyOrderMatrixOrderRemoteModel order, QWidget *parent)
    : QWidget(parent), m_order(std::move(order))
{
    setObjectName(QStringLiteral("MyOrderMatrixOrderDetailsShipmentsDataWidget"));
    auto *row = VDLayoutItems::tight(new QHBoxLayout(this));
    if (m_order.orderShipmentList.isEmpty()) {
        NoResultFoundWidget::Options options;
        options.imageSize = MyOrderMatrixStyle::defaults().noShipmentsImage;
        options.textSize = AppTypeScale::sectionTitle;
        options.message = Tr::constantNoShipmentsFound();
        auto *empty = new NoResultFoundWidget(options, this);
        empty->setObjectName(QStringLiteral("detailsNoShipments"));
        row->addWidget(empty, 1, Qt::AlignCenter);
        // Nothing below is built, so the chip list is empty and the table and title getters return
        // null. selectShipment stays harmless here, since its range check turns down every index
        // of an empty list.
        return;
    }
    // Set before the loop, so the first chip is already created as selected and showSelected finds
    // a valid index.
    m_selected = 0;
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(style.shipmentListInset, style.shipmentListInset, style.shipmentListInset,
                                   style.shipmentListInset);
    listColumn->setSpacing(style.shipmentListGap);
    for (int i = 0; i < m_order.orderShipmentList.size(); ++i) {
        // Each chip captures its own position in the shipment list. Chips and shipments must
        // therefore stay in the same order, which styleButtons relies on too.
        auto *button = new VDChipWidget(
            i == m_selected, [this, i] { selectShipment(i); },
            m_order.orderShipmentList.at(i).orderShipmentDetail.orderShipmentNo, list, shipmentEntryStyle());
        button->setObjectName(QStringLiteral("detailsShipmentEntry"));
        m_buttons.append(button);
        listColumn->addWidget(button, 0, Qt::AlignLeading);
    }
    listColumn->addStretch(1);
    auto *listScroll = shipmentsScroll(list, this);
    // The list keeps a fixed width; the details pane, added with stretch 1, gets the rest.
    listScroll->setFixedWidth(style.shipmentListWidth);
    row->addWidget(listScroll);
    row->addWidget(new VDVerticalDividerWidget(this));
    // The pane and its layout are made once and stay; showSelected only replaces what is in them.
    m_details = new QWidget(this);
    m_detailsColumn = new QVBoxLayout(m_details);
    VDLayoutItems::setTight(m_detailsColumn);
    row->addWidget(m_details, 1);
    styleButtons();
    showSelected();
}

void MyOrderMatrixOrderDetailsShipmentsDataWidget::selectShipment(int index)
{
    // With three shipments, 0 to 2 are valid. Leaving early for the current one also avoids
    // rebuilding the pane, which would lose its scroll position.
    if (index == m_selected || index < 0 || index >= m_order.orderShipmentList.size())
        return;
    // Must change before the two calls below, as both read it.
    m_selected = index;
    styleButtons();
    showSelected();
}

void MyOrderMatrixOrderDetailsShipmentsDataWidget::styleButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setSelected(i == m_selected);
}

void MyOrderMatrixOrderDetailsShipmentsDataWidget::showSelected()
{
    // Clears out the previous shipment first. m_title, m_lines and m_totals are all assigned anew
    // below, so a pointer taken from their getters must not be kept across a change of selection.
    VDLayoutItems::clear(m_detailsColumn, VDLayoutItems::Widgets::deleteNow);
    const AppColors &colors = styles().colors();
    // Needs a valid m_selected: the constructor calls this only after setting 0 on a list that is
    // not empty, and selectShipment only after its range check.
    const MyOrderMatrixShipmentRemoteModel &shipment = m_order.orderShipmentList.at(m_selected);
    const MyOrderMatrixOrderShipmentDetailsRemoteModel &detail = shipment.orderShipmentDetail;
    // The currency belongs to the order; the shipment's prices are shown with the same symbol.
    const QString symbol = ShipSearch::currencySymbol(m_order.orderDetail.currency);

    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *header = new QWidget(m_details);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(style.shipmentHeaderInset, style.shipmentHeaderPadding, style.shipmentHeaderInset,
                                  style.shipmentHeaderPadding);
    headerRow->setSpacing(style.shipmentHeaderGap);
    m_title = PlainLabel::make(QStringLiteral("PO# ") + detail.orderShipmentNo, header);
    m_title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::sectionTitle}.font());
    m_title->setObjectName(QStringLiteral("detailsShipmentTitle"));
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headerRow->addWidget(m_title);
    auto *date = PlainLabel::make(ShipSearch::dateText(detail.orderShipmentDate), header);
    date->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::bodyLarge}.font());
    // A QFont carries no colour, so the muted colour is set separately.
    VDKitPalette::setTextColor(date, colors.mutedTextColor);
    date->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headerRow->addWidget(date);
    headerRow->addStretch(1);
    m_detailsColumn->addWidget(header);
    m_detailsColumn->addWidget(new VDHorizontalDividerWidget(m_details));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(style.bodyInset, 0, style.bodyInset, 0);
    column->setSpacing(0);
    MyOrderMatrixDetailsParts::addSectionTitle(column, Tr::sidebarTileProducts());
    // Unlike the order tab's table this one has serials and neither status nor pending. Beside the
    // fixed number column the shares add up to 11, so the product code takes 3/11.
    m_lines = new ShipTable({{QStringLiteral("#"), 0, 80, Qt::AlignCenter},
                             {Tr::constantProductCode(), 3},
                             {Tr::constantQuantity(), 2, 0, kShipTrailing},
                             {Tr::constantSerial(), 2},
                             {Tr::constantUnitPrice(), 2, 0, kShipTrailing},
                             {Tr::constantLineTotal(), 2, 0, kShipTrailing}},
                            body);
    for (int i = 0; i < shipment.orderShipmentProductList.size(); ++i) {
        const MyOrderMatrixOrderShipmentProductRemoteModel &line = shipment.orderShipmentProductList.at(i);
        // The quantity is what this shipment carried, not what was ordered. The serial cell's
        // second value is its tooltip.
        m_lines->addRow({{CaptionWordOrder::rowNumber(i + 1)},
                         {line.partCode},
                         {ShipSearch::quantityText(ShipSearch::quantityValue(line.shipmentQty))},
                         {serialText(line.serialNumbers), serialTooltip(line.serialNumbers)},
                         {symbol + ShipSearch::amountText(line.unitPrice)},
                         {symbol + ShipSearch::amountText(line.totalPrice)}},
                        i % 2 == 0);
    }
    column->addWidget(m_lines);

    // The shipment always shows its percentage, 0 for an empty one.
    const QString vat = detail.vat.isEmpty() ? QStringLiteral("0") : detail.vat;
    // An empty text gives "VAT (0%)" and "5" gives "VAT (5%)", whereas the order tab's vatCaption
    // leaves a zero out.
    m_totals = MyOrderMatrixDetailsParts::addTotals(column, body, QStringLiteral("VAT (") + vat + QStringLiteral("%)"),
                                                    symbol, detail.discount, detail.vatAmount, detail.shippingPrice,
                                                    detail.grandTotal);
    (void)MyOrderMatrixDetailsParts::addAddress(column, body, detail.billingAddress, detail.orderShipmentRemark);
    column->addSpacing(style.shipmentEnd);
    column->addStretch(1);
    // Only this body scrolls. The header and divider went straight into the pane's column, so the
    // shipment's number and date stay in view.
    QScrollArea *scroll = shipmentsScroll(body, m_details);
    // The caption can be tied only now, once the scroll area exists and holds the table.
    m_lines->pinCaption(scroll);
    m_detailsColumn->addWidget(scroll, 1);
}

/*
 * Builds the whole tab once from the order, which is read in the constructor and not kept. Header,
 * products, totals and address are stacked in one body widget that becomes the scroll area's
 * content, and the products caption is tied to the scroll area last. Quantities, amounts and the
 * currency symbol come from the shared search helpers, and captions shared with the shipments tab
 * from the details parts.
 */
#include "my_order_matrix_order_details_order_data_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "my_order_matrix_details_parts.h"
#include "my_order_matrix_details_table_widget.h"

#include "controllers/settings/settings_controller.h"
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Table = MyOrderMatrixDetailsTableWidget;
namespace Search = MyOrderMatrixOrderSearch;

constexpr Qt::Alignment kDetailsTrailing = Qt::AlignTrailing | Qt::AlignVCenter;

// Made without a parent, as the cell is handed to the header table with its row. A missing country
// still gives a cell, with the name text coming from orDash.
QWidget *myOrderCountryCell(const std::optional<QString> &country)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    row->setContentsMargins(style.cellPadding, 0, style.cellPadding, 0);
    row->setSpacing(style.cellGap);
    row->addWidget(MyOrderMatrixDetailsParts::countryFlag(country));
    auto *name = PlainLabel::make(MyOrderMatrixDetailsParts::orDash(country), cell);
    name->setFont(AppTextStyle{styles().colors().textColor, 400, AppTypeScale::bodyLarge}.font());
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The ignored width hint keeps a long country name from widening its column; the stretch below
    // gives the label what the flag leaves.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setObjectName(QStringLiteral("detailsCountry"));
    row->addWidget(name, 1);
    return cell;
}

} // namespace

// The text is parsed only to decide whether to show it, and is then shown as received: "5.50"
// gives "VAT (5.50%)", while an empty text, "abc" and "0.0" all give plain "VAT".
QString MyOrderMatrixOrderDetailsOrderDataWidget::vatCaption(const QString &vat)
{
    bool ok = false;
    const double value = vat.trimmed().toDouble(&ok);
    const QString caption = QStringLiteral("VAT");
    if (vat.isEmpty() || !ok || value == 0)
        return caption;
    return caption + QStringLiteral(" (") + vat + QStringLiteral("%)");
}

MyOrderMatrixOrderDetailsOrderDataWidget::MyOrderMatrixOrderDetailsOrderDataWidget(
    const MyOrderMatrixOrderRemoteModel &order, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("MyOrderMatrixOrderDetailsOrderDataWidget"));
    setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, which lets the tables divide it by their column
    // shares; only the height scrolls.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(this);
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(style.bodyInset, 0, style.bodyInset, 0);
    column->setSpacing(0);
    const MyOrderMatrixOrderDetailsRemoteModel &detail = order.orderDetail;
    const QString symbol = Search::currencySymbol(detail.currency);

    // The comparison ignores case, so "Customer" matches too. Every other value, an empty one
    // included, gets the partner caption.
    const bool customer = detail.customType.toLower() == QLatin1String("customer");
    m_header = new Table({{customer ? Tr::constantCustomer() : Tr::constantPartner(), 6},
                          {CaptionWordOrder::join(QStringLiteral("AM"), Tr::constantUser()), 4},
                          {Tr::constantCountry(), 4},
                          {Tr::constantCurrency(), 3}},
                         body);
    const QString company = MyOrderMatrixDetailsParts::orDash(detail.companyName);
    // The company goes in twice, as the cell's text and as its tooltip. The country cell has empty
    // texts because it carries a widget instead.
    m_header->addRow({{company, company},
                      {MyOrderMatrixDetailsParts::orDash(
                          Search::managerName(SettingsController::instance().vtxAndChangeAms(), detail.orderBy))},
                      {QString(), QString(), 400, false, myOrderCountryCell(detail.country)},
                      {detail.currency.toUpper()}});
    column->addSpacing(style.tableGap);
    column->addWidget(m_header);

    MyOrderMatrixDetailsParts::addSectionTitle(column, Tr::sidebarTileProducts());
    // Share 0 with a width of 80 fixes the number column. The other shares add up to 13, so the
    // product code takes 3/13 of the rest. The values in each row below must keep this column
    // order.
    m_products = new Table({{QStringLiteral("#"), 0, 80, Qt::AlignCenter},
                            {Tr::constantProductCode(), 3},
                            {Tr::constantQuantity(), 2, 0, kDetailsTrailing},
                            {Tr::constantUnitPrice(), 2, 0, kDetailsTrailing},
                            {Tr::constantLineTotal(), 2, 0, kDetailsTrailing},
                            {Tr::constantStatus(), 2, 0, Qt::AlignCenter},
                            {Tr::constantPending(), 2, 0, kDetailsTrailing}},
                           body);
    for (int i = 0; i < order.orderProductList.size(); ++i) {
        const MyOrderMatrixOrderProductRemoteModel &line = order.orderProductList.at(i);
        const int ordered = Search::quantityValue(line.orderQty);
        // Pending is worked out here from the two quantities: 10 ordered and 4 shipped show 6.
        const int pending = ordered - Search::quantityValue(line.shipmentQty);
        // Numbers start at 1 while the index starts at 0. The last argument is true for the first,
        // third and fifth row, which alternates the rows.
        m_products->addRow(
            {{CaptionWordOrder::rowNumber(i + 1)},
             {line.partCode},
             {Search::quantityText(ordered)},
             {symbol + Search::amountText(line.unitPrice)},
             {symbol + Search::amountText(line.totalPrice)},
             {QString(), QString(), 400, false, MyOrderMatrixDetailsParts::productStatusIcon(line.productStatus)},
             {Search::quantityText(pending)}},
            i % 2 == 0);
    }
    column->addWidget(m_products);

    m_totals = MyOrderMatrixDetailsParts::addTotals(column, body, vatCaption(detail.vat), symbol, detail.discount,
                                                    detail.vatAmount, detail.shippingPrice, detail.grandTotal);
    MyOrderMatrixDetailsParts::addAddress(column, body, detail.billingAddress, detail.orderRemark);
    column->addSpacing(style.orderEnd);
    // Takes the spare height, so a short order stays at the top and its tables are not pulled
    // apart.
    column->addStretch(1);
    MyOrderMatrixDetailsParts::paintPanelBackground(viewport());
    setWidget(body);
    // Done after setWidget, when the table already lies inside this scroll area.
    m_products->pinCaption(this);
}

#include "customer_order_tile_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/detached_task.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "functions/analysis/customer_order_figures.h"
#include "functions/status_colors.h"
#include "l10n/app_date_format.h"
#include "l10n/caption_word_order.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/shared/order/customer_order_tile_parts.h"
#include "widgets/shared/order/customer_panel_link_label.h"
#include "widgets/shared/order/customer_tile_aspect_ratio.h"
#include "widgets/shared/order/customer_tile_pulse.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Holds a tile's actions row at its own width while the tile has room for it, and lets the tile be
// narrower than the row: the tile then moves the row to a line of its own.
class TileActionsBox final : public QWidget {
public:
    explicit TileActionsBox(QWidget *parent) : QWidget(parent) {}
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
};

constexpr int kOrderTileInset = 10;
constexpr int kOrderTileGap = 16;
constexpr int kOrderTileCardOffset = 35;
constexpr auto kOrderTileCardDelay = std::chrono::milliseconds(400);

// The status chip: the caption in a pill of the status colour inside a faint outer pill.
class OrderTileStatusChip final : public QLabel {
public:
    OrderTileStatusChip(QWidget *parent) : QLabel(parent)
    {
        PlainLabel::keepPlain(this);
        setFont(AppTextStyle{styles().colors().textColor, 500, AppTypeScale::note}.font());
        setContentsMargins(14, 8, 14, 8);
        setAlignment(Qt::AlignCenter);
    }
    void setStatus(OrderStatus status)
    {
        m_color = StatusColors::getOrderStatusColor(status);
        setText(StatusColors::getOrderStatusTooltip(status));
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(m_color, 0.25));
        painter.setBrush(AppColors::withOpacity(styles().colors().mutedTextColor, 0.075));
        painter.drawRoundedRect(outer, outer.height() / 2, outer.height() / 2);
        const QRectF inner = outer.adjusted(4, 4, -4, -4);
        painter.setPen(QPen(m_color, 0.5));
        painter.setBrush(AppColors::withOpacity(m_color, 0.15));
        painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_color;
};

// The cached order list of the order matrix takes a changed status of one order and regroups.
QCoro::Task<void> orderTileKeepMatrixInStep(QString orderId, std::optional<QString> general,
                                            std::optional<OrderPaymentStatus> payment)
{
    const std::optional<OrderMatrixController::OrderListResult> cached =
        OrderMatrixController::instance().allOrdersData();
    if (cached) {
        try {
            const OrderMatrixOrderList list = co_await cached->wait();
            for (const OrderMatrixOrderDetailsRef &entry : list) {
                if (entry && entry->orderId == orderId) {
                    entry->status = general;
                    if (payment)
                        entry->paymentStatus = *payment;
                }
            }
        } catch (...) {
            // A failed list has nothing to keep in step.
        }
    }
    OrderMatrixController &matrix = OrderMatrixController::instance();
    matrix.setFilteredOrdersData(std::nullopt);
    matrix.invertRefresh();
}

} // namespace

CustomerOrderTileWidget::CustomerOrderTileWidget(OrderMatrixOrderRemoteModel order, const ActionsFactory &actions,
                                                 QWidget *parent)
    : QFrame(parent), m_order(std::move(order))
{
    setObjectName(QStringLiteral("customerOrderTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kOrderTileInset, 8, kOrderTileInset, 8);
    column->setSpacing(0);
    buildStatusRow(actions);
    buildDateAndManager();
    buildLines();
    buildSummary();
    m_pulse = new CustomerTilePulse(this);
    m_cardTimer = new QTimer(this);
    m_cardTimer->setSingleShot(true);
    m_cardTimer->setInterval(kOrderTileCardDelay);
    connect(m_cardTimer, &QTimer::timeout, this, &CustomerOrderTileWidget::showManagerCard);
    // The tile keeps the proportions it was first measured at while the panel is open.
    new CustomerTileAspectRatio(this, &CustomerAnalysisGlobalVariablesDataEntity::ordersAspectRatio, orderId());
}

CustomerOrderTileWidget::~CustomerOrderTileWidget()
{
    delete m_card.data();
}

QString CustomerOrderTileWidget::orderId() const
{
    return m_order.orderDetail ? m_order.orderDetail->orderId : QString();
}

QString CustomerOrderTileWidget::statusCaption() const
{
    return m_status->text();
}

QString CustomerOrderTileWidget::totalPriceText() const
{
    return m_totalPrice->text();
}

QString CustomerOrderTileWidget::totalQuantityText() const
{
    return m_totalQuantity->text();
}

QStringList CustomerOrderTileWidget::lineTexts(int line) const
{
    return m_lineTexts.value(line);
}

CustomerPanelLinkLabel *CustomerOrderTileWidget::productLink(int line) const
{
    return m_productLinks.value(line);
}

QStringList CustomerOrderTileWidget::summaryTexts() const
{
    return m_summary;
}

void CustomerOrderTileWidget::buildStatusRow(const ActionsFactory &actions)
{
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    m_statusRow = new QHBoxLayout();
    m_statusRow->setSpacing(6);
    m_status = new OrderTileStatusChip(this);
    m_statusRow->addWidget(m_status, 0, Qt::AlignVCenter);
    refreshStatusChip();
    m_actions = actions ? actions(this) : nullptr;
    if (m_actions) {
        m_actionsBox = new TileActionsBox(this);
        auto *box = new QHBoxLayout(m_actionsBox);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(m_actions);
        m_statusRow->addWidget(m_actionsBox, 1);
    } else {
        m_statusRow->addStretch(1);
    }
    // The total price and quantity keep their whole width: they go to a line of their own below
    // the status row when the row cannot hold them beside the actions.
    m_totals = new QWidget(this);
    m_totals->setObjectName(QStringLiteral("customerOrderTileTotals"));
    m_totals->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *totals = new QHBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 4, 0);
    totals->setSpacing(0);
    const QColor &text = styles().colors().textColor;
    m_totalPrice = CustomerOrderTileParts::label(CustomerOrderFigures::amountOrZero(header.grandTotal, header.currency),
                                                 text, 600, AppTypeScale::subtitle, m_totals);
    m_totalPrice->setToolTip(PlainLabel::toolTip(Tr::constantTotal() + QLatin1Char(' ') + Tr::constantPrice()));
    totals->addWidget(m_totalPrice, 0, Qt::AlignVCenter);
    QLabel *slash = CustomerOrderTileParts::label(QStringLiteral("/"), text, 400, AppTypeScale::pageTitle, m_totals);
    slash->setContentsMargins(2, 0, 2, 0);
    totals->addWidget(slash, 0, Qt::AlignVCenter);
    m_totalQuantity = CustomerOrderTileParts::label(CustomerOrderFigures::quantity(header.totalQuantity), text, 500,
                                                    AppTypeScale::control, m_totals);
    m_totalQuantity->setToolTip(PlainLabel::toolTip(Tr::constantTotal() + QLatin1Char(' ') + Tr::constantQuantity()));
    totals->addWidget(m_totalQuantity, 0, Qt::AlignVCenter);
    m_statusRow->addWidget(m_totals, 0, Qt::AlignVCenter);
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addLayout(m_statusRow);
    m_actionsRow = new QHBoxLayout();
    column->addLayout(m_actionsRow);
    m_totalsRow = new QHBoxLayout();
    m_totalsRow->addStretch(1);
    column->addLayout(m_totalsRow);
}

void CustomerOrderTileWidget::placeStatusParts()
{
    if (!m_totals)
        return;
    const int spacing = m_statusRow->spacing();
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int chip = m_status->sizeHint().width();
    const int actions = m_actions ? spacing + m_actions->minimumSizeHint().width() : 0;
    // The actions stay beside the chip while both fit; else they take a line of their own below it.
    const bool actionsBeside = chip + actions <= room;
    if (m_actionsBox && actionsBeside != (m_statusRow->indexOf(m_actionsBox) >= 0)) {
        if (actionsBeside) {
            m_actionsRow->removeWidget(m_actionsBox);
            delete m_statusRow->takeAt(1);
            m_statusRow->insertWidget(1, m_actionsBox, 1);
        } else {
            m_statusRow->removeWidget(m_actionsBox);
            m_statusRow->insertStretch(1, 1);
            m_actionsRow->addWidget(m_actionsBox, 1);
        }
    }
    const bool totalsBeside = chip + (actionsBeside ? actions : 0) + spacing + m_totals->sizeHint().width() <= room;
    if (totalsBeside == (m_statusRow->indexOf(m_totals) >= 0))
        return;
    if (totalsBeside) {
        m_totalsRow->removeWidget(m_totals);
        m_statusRow->addWidget(m_totals, 0, Qt::AlignVCenter);
    } else {
        m_statusRow->removeWidget(m_totals);
        m_totalsRow->addWidget(m_totals, 0, Qt::AlignVCenter);
    }
}

void CustomerOrderTileWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeStatusParts();
}

void CustomerOrderTileWidget::refreshStatusChip()
{
    static_cast<OrderTileStatusChip *>(m_status)->setStatus(m_order.orderDetail->orderStatus);
}

void CustomerOrderTileWidget::buildDateAndManager()
{
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(kOrderTileGap);
    auto *row = new QHBoxLayout();
    row->setSpacing(10);
    const QDateTime date = header.recordDate();
    const QString dateText =
        date.isValid() ? AppDateFormat::format(date.date(), QStringLiteral("MMM dd, yyyy")) : QStringLiteral("\u2013");
    row->addWidget(CustomerOrderTileParts::pair(Tr::constantOrderDate(), dateText, this), 2);
    if (m_order.am) {
        m_managerBlock = new QWidget(this);
        m_managerBlock->setObjectName(QStringLiteral("customerOrderTileManager"));
        auto *block = new QVBoxLayout(m_managerBlock);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(4);
        QHBoxLayout *caption = CustomerOrderTileParts::managerCaption(FixedTexts::vantorixAm(), m_managerBlock);
        caption->setSpacing(4);
        block->addLayout(caption);
        const QString name = m_order.am->name.value_or(QString()).trimmed();
        m_manager = new CustomerPanelLinkLabel(name.isEmpty() ? QStringLiteral("\u2013") : name,
                                               styles().colors().textColor, 500, AppTypeScale::control, m_managerBlock);
        if (!name.isEmpty()) {
            const QString id = header.orderBy;
            m_manager->setOnPressed([id, name] { CustomerOrderTileParts::drillDown(id, name, QStringLiteral("am")); });
        }
        block->addWidget(m_manager);
        m_managerBlock->installEventFilter(this);
        row->addWidget(m_managerBlock, 3);
    } else {
        row->addStretch(3);
    }
    column->addLayout(row);
}

void CustomerOrderTileWidget::buildLines()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(kOrderTileGap);
    column->addWidget(CustomerOrderTileParts::caption(Tr::sidebarTileProducts(), this));
    column->addSpacing(6);
    const AppColors &colors = styles().colors();
    auto *table = new QWidget(this);
    auto *grid = VDLayoutItems::tight(new QGridLayout(table));
    const AppTextStyle header{colors.mutedTextColor, 400, AppTypeScale::bodyLarge};
    const AppTextStyle value{colors.textColor, 400, AppTypeScale::bodyLarge};
    const auto cell = [&](int row, int col, QWidget *content, const QColor &fill) {
        grid->addWidget(CustomerOrderTileParts::lineCell(content, fill, table), row, col);
    };
    const auto text = [&](const QString &t, const AppTextStyle &style) {
        return CustomerOrderTileParts::cellText(t, style.color, style.weight, style.size, table);
    };
    const QStringList headings{QStringLiteral("#"),     Tr::constantProductCode(), Tr::constantQuantity(),
                               Tr::constantUnitPrice(), Tr::constantLineTotal(),   Tr::constantPending()};
    for (int c = 0; c < headings.size(); ++c)
        cell(0, c, text(headings.at(c), header), CustomerOrderTileParts::headingFill());
    const std::optional<QString> currency = m_order.orderDetail->currency;
    for (int i = 0; i < m_order.orderProductList.size(); ++i) {
        const OrderMatrixOrderProductRemoteModel &line = m_order.orderProductList.at(i);
        const QColor fill = CustomerOrderTileParts::lineFill(i);
        const QStringList texts{CaptionWordOrder::rowNumber(i + 1),
                                line.partCode,
                                CustomerOrderFigures::quantity(line.orderQty),
                                CustomerOrderFigures::amountOrZero(line.unitPrice, currency),
                                CustomerOrderFigures::lineTotal(line.orderQty, line.unitPrice, currency),
                                CustomerOrderFigures::quantity(line.pendingQty)};
        m_lineTexts.append(texts);
        const int row = i + 1;
        cell(row, 0, text(texts.at(0), value), fill);
        // The product code opens the product's order analysis; the icon tells the line's state.
        auto *code = new QWidget(table);
        auto *codeRow = new QHBoxLayout(code);
        codeRow->setContentsMargins(0, 0, 0, 0);
        codeRow->setSpacing(6);
        auto *link = new CustomerPanelLinkLabel(line.partCode, colors.textColor, 500, AppTypeScale::control, code);
        const QString partCode = line.partCode;
        if (!partCode.trimmed().isEmpty())
            link->setOnPressed(
                [partCode] { CustomerOrderTileParts::drillDown(partCode, partCode, QStringLiteral("product")); });
        m_productLinks.append(link);
        codeRow->addWidget(link);
        const OrderPaymentStatus shade =
            line.productStatus == OrderProductStatusEnum::open      ? OrderPaymentStatus::pending
            : line.productStatus == OrderProductStatusEnum::partial ? OrderPaymentStatus::partial
                                                                    : OrderPaymentStatus::received;
        const AppIcon &icon =
            line.productStatus == OrderProductStatusEnum::open ? styles().icons().info : styles().icons().tickCircle;
        auto *status = PlainLabel::make(code);
        status->setPixmap(icon.pixmap(AppTypeScale::sectionTitle, StatusColors::getOrderPaymentStatusColor(shade),
                                      devicePixelRatioF()));
        status->setToolTip(PlainLabel::toolTip(line.productStatus == OrderProductStatusEnum::open ? Tr::constantOpen()
                                               : line.productStatus == OrderProductStatusEnum::partial
                                                   ? Tr::constantPartial()
                                                   : Tr::constantCompleted()));
        codeRow->addWidget(status);
        codeRow->addStretch(1);
        cell(row, 1, code, fill);
        for (int c = 2; c < texts.size(); ++c)
            cell(row, c, text(texts.at(c), value), fill);
    }
    grid->setColumnMinimumWidth(0, 50);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 2);
    for (int c = 2; c < headings.size(); ++c)
        grid->setColumnStretch(c, 1);
    column->addWidget(table);
}

void CustomerOrderTileWidget::buildSummary()
{
    const OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(kOrderTileGap);
    const QList<QPair<QString, QString>> figures{
        {CustomerOrderTileParts::discountCaption(header.discountTitle),
         CustomerOrderFigures::amountOrDash(header.discount, header.currency)},
        {CustomerOrderFigures::vatCaption(FixedTexts::vat(), header.vat),
         CustomerOrderFigures::amountOrDash(header.vatAmount, header.currency)},
        {Tr::constantShippingAmount(), CustomerOrderFigures::amountOrDash(header.shippingPrice, header.currency)}};
    m_summary << CustomerOrderTileParts::addPairsRow(column, figures, this);
    column->addSpacing(kOrderTileGap);
    const QString billing = CustomerOrderFigures::textOrDash(header.billingAddress);
    column->addWidget(CustomerOrderTileParts::pair(Tr::constantBillingAddress(), billing, this));
    column->addSpacing(10);
    const QString remarks = CustomerOrderFigures::textOrDash(header.orderRemark);
    column->addWidget(CustomerOrderTileParts::pair(Tr::constantOrderRemarks(), remarks, this));
    column->addSpacing(10);
    m_summary << billing << remarks;
}

void CustomerOrderTileWidget::onStatusChanged(std::optional<QString> newOrderGeneralStatus,
                                              std::optional<OrderPaymentStatus> newPaymentStatus)
{
    OrderMatrixOrderDetailsRemoteModel &header = *m_order.orderDetail;
    header.status = newOrderGeneralStatus;
    if (newPaymentStatus)
        header.paymentStatus = *newPaymentStatus;
    showStatus();
    OrdersAnalysisController::instance().amendCustomerOrder(header);
    // The order matrix's cached list holds its own copy of the order: it takes the same values
    // in place and regroups.
    const QString id = header.orderId;
    QTimer::singleShot(0, qApp, [id, newOrderGeneralStatus, newPaymentStatus] {
        launchDetached(orderTileKeepMatrixInStep(id, newOrderGeneralStatus, newPaymentStatus),
                       QStringLiteral("CustomerOrderTileWidget"), QStringLiteral("status"));
    });
}

void CustomerOrderTileWidget::showStatus()
{
    refreshStatusChip();
    update();
    Q_EMIT statusShown();
}

void CustomerOrderTileWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    m_pulse->paint();
}

bool CustomerOrderTileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_managerBlock) {
        if (event->type() == QEvent::Enter)
            m_cardTimer->start();
        else if (event->type() == QEvent::Leave) {
            m_cardTimer->stop();
            hideManagerCard();
        }
    } else if (watched == m_card && event->type() == QEvent::Leave) {
        hideManagerCard();
    }
    return QFrame::eventFilter(watched, event);
}

void CustomerOrderTileWidget::showManagerCard()
{
    if (m_card || !m_order.am || !m_managerBlock || !window())
        return;
    QWidget *card = CustomerOrderTileParts::managerCard(*m_order.am, window());
    card->setLayoutDirection(layoutDirection());
    const QPoint anchor = m_managerBlock->mapTo(window(), QPoint(0, 0));
    const int x =
        layoutDirection() == Qt::RightToLeft ? anchor.x() + m_managerBlock->width() - card->width() : anchor.x();
    card->move(qBound(0, x, qMax(0, window()->width() - card->width())), anchor.y() + kOrderTileCardOffset);
    card->installEventFilter(this);
    card->show();
    card->raise();
    m_card = card;
}

void CustomerOrderTileWidget::hideManagerCard()
{
    // The pointer may go over to the card itself: it stays while the pointer is on either.
    QTimer::singleShot(0, this, [this] {
        if (!m_card)
            return;
        if (m_card->underMouse() || (m_managerBlock && m_managerBlock->underMouse()))
            return;
        m_card->deleteLater();
        m_card = nullptr;
    });
}

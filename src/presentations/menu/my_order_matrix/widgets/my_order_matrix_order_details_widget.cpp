/*
 * Loads one order and shows it as an overlay, switching a stack between loader, failure and data
 * pages. The static open functions wrap the widget in the dialog, the constructor starts the first
 * load, and retry starts further ones. Each load carries a generation number and touches the
 * widget after its wait only if the widget still exists and the number is still current. A result
 * goes to showData, which builds a new data page with its two tabs; an error goes to the failure
 * page, whose button calls retry.
 */
#include "my_order_matrix_order_details_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "my_order_matrix_order_details_dialog.h"
#include "my_order_matrix_order_details_loader_widget.h"
#include "my_order_matrix_order_details_order_data_widget.h"
#include "my_order_matrix_order_details_shipments_data_widget.h"

#include "constants/app_styles.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "core/detached_task.h"
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "presentations/menu/order_matrix/order_matrix_texts.h"
#include "l10n/text_accessors.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

QString MyOrderMatrixOrderDetailsWidget::failureMessage(const std::exception_ptr &error)
{
    return OrderMatrixTexts::orderDetailsFailure(error);
}

MyOrderMatrixOrderDetailsWidget::MyOrderMatrixOrderDetailsWidget(QString orderId, QWidget *parent)
    : QWidget(parent), m_orderId(std::move(orderId))
{
    setObjectName(QStringLiteral("MyOrderMatrixOrderDetailsWidget"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    // Added first, so it is the page the stack shows from the start.
    m_loader = new MyOrderMatrixOrderDetailsLoaderWidget(m_stack);
    m_stack->addWidget(m_loader);

    m_failure = new QWidget(m_stack);
    m_failure->setObjectName(QStringLiteral("detailsFailure"));
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *failureColumn = new QVBoxLayout(m_failure);
    failureColumn->setContentsMargins(style.failureInset, style.failureInset, style.failureInset, style.failureInset);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton(m_failure));
    failureColumn->addLayout(closeRow);
    failureColumn->addStretch(1);
    NoResultFoundWidget::Options options;
    // Only a starting text: load sets the message for the actual error before it brings this page
    // up.
    options.message = failureMessage(nullptr);
    auto *message = new NoResultFoundWidget(options, m_failure);
    message->setObjectName(QStringLiteral("detailsFailureText"));
    message->setMaximumWidth(style.failureWidth);
    m_failureText = message;
    failureColumn->addWidget(message, 0, Qt::AlignHCenter);
    failureColumn->addSpacing(style.failureGap);
    m_retry = new VDPrimaryTextButton(Tr::constantRetry(), m_failure);
    m_retry->setObjectName(QStringLiteral("detailsRetry"));
    m_retry->setOnPressed([this] { retry(); });
    failureColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    m_stack->addWidget(m_failure);

    // Comes last in the constructor, because a QCoro task runs at once up to its first suspension,
    // and load uses the stack and the loader before that point.
    launchDetached(load(++m_generation), QStringLiteral("MyOrderMatrixOrderDetailsWidget"),
                   QStringLiteral("the order"));
}

QCoro::Task<void> MyOrderMatrixOrderDetailsWidget::openAndWait(QWidget *anchor, QString orderId)
{
    // The content is created without a parent, as the dialog's constructor adopts it. The dialog
    // deletes itself on closing, so it must not be used after the wait.
    auto *dialog = new MyOrderMatrixOrderDetailsDialog(new MyOrderMatrixOrderDetailsWidget(std::move(orderId)), anchor);
    co_await dialog->openAndWait();
}

// For callers that do not wait for the overlay to close; the task runs on by itself.
void MyOrderMatrixOrderDetailsWidget::open(QWidget *anchor, QString orderId)
{
    launchDetached(openAndWait(anchor, std::move(orderId)), QStringLiteral("MyOrderMatrixOrderDetailsWidget"),
                   QStringLiteral("the overlay"));
}

void MyOrderMatrixOrderDetailsWidget::retry()
{
    // A load in progress is left alone, so repeated presses do not send a second request.
    if (m_view == View::loading)
        return;
    launchDetached(load(++m_generation), QStringLiteral("MyOrderMatrixOrderDetailsWidget"),
                   QStringLiteral("the order"));
}

QCoro::Task<void> MyOrderMatrixOrderDetailsWidget::load(quint64 generation)
{
    // Closing the overlay deletes this widget even while the request is pending. The guarded
    // pointer turns null then, which `this` would not show.
    QPointer<MyOrderMatrixOrderDetailsWidget> self(this);
    m_view = View::loading;
    m_stack->setCurrentWidget(m_loader);
    std::optional<MyOrderMatrixOrderRemoteModel> order;
    std::exception_ptr error;
    try {
        // The controller has handed any failure to the global error handler already.
        MyOrderMatrixOrderRemoteModel fetched = co_await MyOrderMatrixController::instance().getOrderDetails(m_orderId);
        order = std::move(fetched);
    } catch (...) {
        // Kept rather than handled here, so a failure passes the same check below as a result
        // before any member is touched.
        error = std::current_exception();
    }
    // The pointer is tested first, since reading m_generation needs a living widget. A load
    // numbered 1 that finds 2 there drops its outcome and leaves the page to the newer one.
    if (!self || generation != self->m_generation)
        co_return;
    if (!order) {
        // The text is set before the page is switched, so the starting message does not show up
        // first.
        m_failureText->setMessage(failureMessage(error));
        m_view = View::failed;
        m_stack->setCurrentWidget(m_failure);
        co_return;
    }
    showData(*order);
}

void MyOrderMatrixOrderDetailsWidget::showData(const MyOrderMatrixOrderRemoteModel &order)
{
    const AppColors &colors = styles().colors();
    // removeWidget only takes the old page out of the stack and does not delete it; deleteLater
    // does that once control is back in the event loop.
    if (m_data) {
        m_stack->removeWidget(m_data);
        m_data->deleteLater();
    }
    auto *data = new QWidget;
    data->setObjectName(QStringLiteral("detailsData"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(data));

    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *bar = new QWidget(data);
    bar->setFixedHeight(style.detailsBarHeight);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(style.detailsBarInsetStart, 0, style.detailsBarInsetEnd, 0);
    barRow->setSpacing(style.detailsBarGap);
    auto *title = PlainLabel::make(QStringLiteral("PO# ") + order.orderDetail.orderNo, bar);
    title->setObjectName(QStringLiteral("detailsTitle"));
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::dialogTitle}.font());
    barRow->addWidget(title);
    auto *date = PlainLabel::make(MyOrderMatrixOrderSearch::dateText(order.orderDetail.createdAt), bar);
    date->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::control}.font());
    VDKitPalette::setTextColor(date, colors.mutedTextColor);
    barRow->addWidget(date);
    barRow->addStretch(1);
    barRow->addWidget(closeButton(bar));
    column->addWidget(bar);

    m_tabs = new VDTabController(2, 0, data);
    auto *pages = new QStackedWidget(data);
    // A click moves both the controller and the page. The connection below also makes the pages
    // follow when the index is changed on the controller itself; setting the same page twice has
    // no effect.
    auto *tabBar = new AppTabBarWidget(
        m_tabs,
        [this, pages](int index) {
            m_tabs->setIndex(index);
            pages->setCurrentIndex(index);
        },
        {Tr::constantOrderDetails(), Tr::constantShipments()}, {}, data);
    tabBar->setFixedHeight(style.detailsTabBarHeight);
    column->addWidget(tabBar);
    connect(m_tabs, &VDTabController::indexChanged, pages, &QStackedWidget::setCurrentIndex);
    m_orderTab = new MyOrderMatrixOrderDetailsOrderDataWidget(order, pages);
    m_shipmentsTab = new MyOrderMatrixOrderDetailsShipmentsDataWidget(order, pages);
    // The pages go in the order of the tab captions: index 0 is the order, 1 the shipments. Both
    // are built up front, so switching tabs keeps the selected shipment.
    pages->addWidget(m_orderTab);
    pages->addWidget(m_shipmentsTab);
    column->addWidget(pages, 1);

    // The finished page is wrapped in the selection area, and that wrapper is what the stack holds
    // and what a later showData removes.
    m_data = new VDSelectionArea(data, m_stack);
    m_stack->addWidget(m_data);
    m_stack->setCurrentWidget(m_data);
    m_view = View::data;
}

// Used by the failure page and by the data page's bar, each with a button of its own.
QWidget *MyOrderMatrixOrderDetailsWidget::closeButton(QWidget *parent)
{
    auto *close = new VDTertiaryTextButton(QString(), parent);
    close->setObjectName(QStringLiteral("detailsClose"));
    close->setIconGlyph(styles().icons().closeCircle.glyph());
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    close->setIconButtonSize(style.detailsClose);
    const QColor colour = styles().colors().textColor;
    close->setColor(colour);
    // Returns the same colour for every button state, so hovering or pressing does not change the
    // icon's colour.
    close->setColorProperty([colour](const VDButtonState &) { return colour; });
    close->setTooltipText(Tr::buttonTooltipCloseWithEsc());
    close->setOnPressed([this] { closeOverlay(); });
    return close;
}

// Climbs the parents to the nearest dialog and rejects it, which ends the wait in openAndWait. It
// returns straight after, as this widget goes away with the dialog. Outside a dialog the widget
// closes itself.
void MyOrderMatrixOrderDetailsWidget::closeOverlay()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
            return;
        }
    QWidget::close();
}

void MyOrderMatrixOrderDetailsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const qreal corner = MyOrderMatrixStyle::defaults().detailsCornerRadius;
    // Only the rounded shape is filled; the corners stay unpainted and let the dialog's blurred
    // backdrop show through.
    shape.addRoundedRect(QRectF(rect()), corner, corner);
    painter.fillPath(shape, styles().colors().backgroundColor);
}

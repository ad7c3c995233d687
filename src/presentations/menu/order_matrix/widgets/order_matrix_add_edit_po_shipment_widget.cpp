#include "order_matrix_add_edit_po_shipment_widget.h"

#include "constants/app_styles.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "presentations/menu/order_matrix/order_matrix_openers.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_shipment_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_editor_texts.h"
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/shared/no_result_found_widget.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

OrderMatrixAddEditPOShipmentWidget *OrderMatrixAddEditPOShipmentWidget::open(QWidget *window, Params params)
{
    auto *editor = new OrderMatrixAddEditPOShipmentWidget(window, std::move(params));
    editor->show();
    editor->raise();
    return editor;
}

void OrderMatrixAddEditPOShipmentWidget::installOpeners()
{
    OrderMatrixOpeners &openers = OrderMatrixOpeners::instance();
    openers.createShipment = [](QWidget *context, QString orderId, std::function<void()> onSaved) {
        Params params;
        params.orderId = std::move(orderId);
        params.onDone = [onSaved](bool saved) {
            if (saved && onSaved)
                onSaved();
        };
        open(context ? context->window() : nullptr, std::move(params));
    };
    openers.editShipment = [](QWidget *context, QString orderId, QString shipmentId, std::function<void()> onSaved) {
        Params params;
        params.orderId = std::move(orderId);
        params.shipmentId = std::move(shipmentId);
        params.onDone = [onSaved](bool saved) {
            if (saved && onSaved)
                onSaved();
        };
        open(context ? context->window() : nullptr, std::move(params));
    };
}

OrderMatrixAddEditPOShipmentWidget::OrderMatrixAddEditPOShipmentWidget(QWidget *window, Params params)
    : QWidget(window), m_params(std::move(params)), m_panel(new QWidget(this))
{
    if (window) {
        m_backdrop = BackdropBlur::snapshot(window, 0.75, this);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
    m_panel->setObjectName(QStringLiteral("shipmentEditorPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setStyleSheet(QStringLiteral("#shipmentEditorPanel { background: %1; border-radius: 18px; }")
                               .arg(AppColors::toCss(styles().colors().backgroundColor)));
    auto *shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(AppColors::withOpacity(styles().colors().textColor, 0.3));
    m_panel->setGraphicsEffect(shadow);
    m_stack = new QStackedLayout(m_panel);

    m_busy = new AppLoadingScreen(this);
    m_busy->hide();
    Reactive::watch<bool>(this, [this] { return m_isLoading.value(); }, [this](const bool &busy) {
        m_busy->setGeometry(rect());
        m_busy->setVisible(busy);
        if (busy)
            m_busy->raise();
    });

    // Nothing but the order is fetched, and only when it was not given.
    if (m_params.order) {
        showForm(*m_params.order, m_params.shipment);
    } else {
        showLoader();
        launchDetached(loadOrder(), QStringLiteral("order_matrix_add_edit_po_shipment"), QStringLiteral("order"));
    }
    resizeEvent(nullptr);
}

QRect OrderMatrixAddEditPOShipmentWidget::panelRect() const
{
    const int room = std::max(0, this->width() - 120);
    const int width = std::min(room, std::clamp(static_cast<int>(this->width() * 0.85), 1100, 1400));
    const int height = static_cast<int>(this->height() * 0.9);
    return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void OrderMatrixAddEditPOShipmentWidget::resizeEvent(QResizeEvent *)
{
    m_panel->setGeometry(panelRect());
    if (m_busy)
        m_busy->setGeometry(rect());
}

bool OrderMatrixAddEditPOShipmentWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OrderMatrixAddEditPOShipmentWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
}

void OrderMatrixAddEditPOShipmentWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        tapOutside();
    event->accept();
}

void OrderMatrixAddEditPOShipmentWidget::showLoader()
{
    m_loader = new OrderMatrixAddEditPoShipmentLoader(m_panel);
    m_stack->addWidget(m_loader);
    m_stack->setCurrentWidget(m_loader);
}

QCoro::Task<void> OrderMatrixAddEditPOShipmentWidget::loadOrder()
{
    QPointer<OrderMatrixAddEditPOShipmentWidget> self(this);
    ++m_orderRequests;
    std::optional<OrderMatrixOrderRemoteModel> order;
    try {
        order = co_await OrderMatrixController::instance().getOrderDetails(m_params.orderId.value_or(QString()));
    } catch (...) {
        // The failure view stands for every failure; unexpected ones were reported.
    }
    if (!self || m_finished)
        co_return;
    if (!order) {
        showFailure();
        co_return;
    }
    std::optional<OrderMatrixShipmentRemoteModel> shipment = m_params.shipment;
    if (!shipment && m_params.shipmentId) {
        for (const OrderMatrixShipmentRemoteModel &candidate : order->orderShipmentList)
            if (candidate.orderShipmentId.value_or(candidate.orderShipmentDetail.orderShipmentId) == *m_params.shipmentId)
                shipment = candidate;
        if (!shipment) {
            showFailure();
            co_return;
        }
    }
    showForm(std::move(*order), std::move(shipment));
}

void OrderMatrixAddEditPOShipmentWidget::showForm(OrderMatrixOrderRemoteModel order,
                                                  std::optional<OrderMatrixShipmentRemoteModel> shipment)
{
    QPointer<OrderMatrixAddEditPOShipmentWidget> self(this);
    m_form = new OrderMatrixOrderShipmentAddEditPODataWidget(
        std::move(order), std::move(shipment), &m_isLoading,
        [self](bool saved) {
            if (self)
                self->finish(saved);
        },
        [self] {
            if (self)
                self->requestClose();
        },
        m_panel);
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
    m_form->setFocus();
    if (m_loader) {
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

void OrderMatrixAddEditPOShipmentWidget::showFailure()
{
    m_failedToFetch = true;
    m_failure = new QWidget(m_panel);
    auto *column = new QVBoxLayout(m_failure);
    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *close = new QToolButton(m_failure);
    close->setAutoRaise(true);
    close->setIcon(styles().icons().close.icon(28, styles().colors().textColor));
    close->setIconSize(QSize(28, 28));
    close->setToolTip(OrderMatrixPOEditorTexts::closeTooltip());
    close->setObjectName(QStringLiteral("shipmentEditorFailureClose"));
    connect(close, &QToolButton::clicked, this, [this] { finish(false); });
    top->addWidget(close);
    top->setContentsMargins(20, 20, 20, 20);
    column->addLayout(top);
    column->addStretch();
    NoResultFoundWidget::Options options;
    options.message = OrderMatrixPOEditorTexts::failedToFetchTheOrderDetails() + QStringLiteral(".\n") +
                      OrderMatrixPOEditorTexts::tip() + QStringLiteral(": ") +
                      OrderMatrixPOEditorTexts::checkConnectionIsStable() + QStringLiteral(" & ") +
                      OrderMatrixPOEditorTexts::retry() + QLatin1Char('.');
    auto *message = new NoResultFoundWidget(options, m_failure);
    message->setMaximumWidth(700);
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addSpacing(50);
    auto *retryButton = new VDPrimaryTextButton(OrderMatrixPOEditorTexts::retry(), m_failure);
    retryButton->setObjectName(QStringLiteral("shipmentEditorRetry"));
    retryButton->setOnPressed([this] { retry(); });
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch();
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_failure);
    if (m_loader) {
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

void OrderMatrixAddEditPOShipmentWidget::retry()
{
    if (!m_failedToFetch)
        return;
    m_failedToFetch = false;
    if (m_failure) {
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    showLoader();
    launchDetached(loadOrder(), QStringLiteral("order_matrix_add_edit_po_shipment"), QStringLiteral("retry"));
}

void OrderMatrixAddEditPOShipmentWidget::tapOutside()
{
    if (m_isLoading.value() || m_finished)
        return;
    if (m_failedToFetch) {
        finish(false);
        return;
    }
    launchDetached(askDiscard(), QStringLiteral("order_matrix_add_edit_po_shipment"), QStringLiteral("discard"));
}

void OrderMatrixAddEditPOShipmentWidget::requestClose()
{
    if (m_finished)
        return;
    // Closing from the title bar loses nothing unasked.
    if (m_form && m_form->hasChanges()) {
        launchDetached(askDiscard(), QStringLiteral("order_matrix_add_edit_po_shipment"), QStringLiteral("close"));
        return;
    }
    finish(false);
}

QCoro::Task<void> OrderMatrixAddEditPOShipmentWidget::askDiscard()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<OrderMatrixAddEditPOShipmentWidget> self(this);
    const QString title = OrderMatrixPOEditorTexts::sentenceCase(OrderMatrixPOShipmentEditorTexts::discardShipment() + QLatin1Char('?'));
    const QString message = OrderMatrixPOShipmentEditorTexts::areYouSureDiscardShipment() + QStringLiteral("?. ") +
                            OrderMatrixPOEditorTexts::allChangesWillBeLost() + QLatin1Char('.');
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = OrderMatrixPOEditorTexts::discardText();
    options.cancelButtonTitle = OrderMatrixPOEditorTexts::sentenceCase(OrderMatrixPOEditorTexts::goBack());
    // The question may be asked again as soon as it is answered.
    options.onCancelled = [self] {
        if (self)
            self->m_asking = false;
    };
    auto onConfirm = [self] {
        if (self)
            self->finish(false);
    };
    co_await showConfirmationDialog(this, title, message, ConfirmationDialogTypeEnum::delete_, onConfirm, options);
    if (self)
        self->m_asking = false;
}

void OrderMatrixAddEditPOShipmentWidget::finish(bool saved)
{
    if (m_finished)
        return;
    m_finished = true;
    hide();
    const std::function<void(bool)> onDone = m_params.onDone;
    deleteLater();
    if (onDone)
        onDone(saved);
}

OrderMatrixOrderShipmentAddEditPODataWidget *OrderMatrixAddEditPOShipmentWidget::form() const
{
    return m_form;
}
